// A file opened for reading at any offset: positioned reads and a stamp of its size and time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <varquen/export.h>

VARQUEN_PUBLIC_BEGIN
namespace varquen {

// Why a file could not be opened for reading.
enum class FileOpenError {
  None,
  NotFound,
  AccessDenied,
  IsDirectory,
  NotRegularFile,
  SymbolicLinkLoop,
  Unreadable
};

// The reason in words, as every program of the toolkit says it ("File not found" ...).
const char* FileOpenErrorText(FileOpenError error);

// The size and modification time of a file: when either differs from the one taken at
// opening, the file has changed since.
struct FileStamp {
  std::uint64_t size = 0;
  std::int64_t modifiedNanoseconds = 0;
  bool operator==(const FileStamp&) const = default;
};

class RandomAccessFile {
 public:
  virtual ~RandomAccessFile() = default;
  // The stamp as the file is now (the last one told, when it can no longer be told).
  virtual FileStamp Stamp() = 0;
  // Up to `size` bytes from byte `offset` into `buffer`; fewer only at the end of the file,
  // 0 past it or on a read error.
  virtual std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size) = 0;
};

struct OpenedFile {
  std::unique_ptr<RandomAccessFile> file;  // nullptr when it could not be opened
  FileOpenError error = FileOpenError::None;
  FileStamp stamp;  // as the file was when it was opened
};

// Opens a regular file for reading. Directories, FIFOs, sockets and devices are refused
// (opening never waits for a FIFO's writer or a device).
OpenedFile OpenRandomAccessFile(const std::string& name);

}  // namespace varquen
VARQUEN_PUBLIC_END
