// The file system as the file services see it: directories read in their own order, what
// an entry is, files read as bytes, and the working directory. Realised over POSIX for the
// real machine and in memory for tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <varquen/export.h>
#include <varquen/platform/random_access_file.h>

VARQUEN_PUBLIC_BEGIN
namespace varquen {

enum class EntryKind { File, Directory, Other };  // Other: sockets, devices, FIFOs, broken links

struct EntryInfo {
  EntryKind kind = EntryKind::File;
  bool writable = true;       // the owner's write permission bit
  bool writableKnown = true;  // false: the kind came from the directory, the bit is not known
};

struct DirectoryEntry {
  std::string name;
  EntryInfo info;
};

// The entries of one directory in the order it holds them, without "." and "..". An entry's
// kind is what the directory tells where it tells it (a link is followed); its permission
// bits may be left unknown.
class DirectoryStream {
 public:
  virtual ~DirectoryStream() = default;
  // False once every entry has been delivered (or the directory could no longer be read).
  virtual bool Next(DirectoryEntry& entry) = 0;
  // About how many entries there may be at most, for reserving room (0: not known).
  virtual std::size_t SizeHint() const { return 0; }
};

// A file opened for reading.
class ByteStream {
 public:
  virtual ~ByteStream() = default;
  // Up to `size` bytes into `buffer`; 0 at the end of the file or on an error.
  virtual std::size_t Read(char* buffer, std::size_t size) = 0;
  // Moves to byte `offset` from the start; false when that is not possible.
  virtual bool Seek(std::uint64_t offset) = 0;
};

// Which names a directory stream delivers (all, when empty). Entries whose names it refuses
// are passed over without being looked at.
using NameFilter = std::function<bool(const std::string& name)>;

// Paths are host paths: absolute, with "/" between the names.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // nullptr when the directory cannot be read.
  virtual std::unique_ptr<DirectoryStream> OpenDirectory(const std::string& path,
                                                         NameFilter wanted) = 0;
  // What the path names, following links; nothing when it names nothing.
  virtual std::optional<EntryInfo> Stat(const std::string& path) = 0;
  // nullptr when the file cannot be opened for reading.
  virtual std::unique_ptr<ByteStream> OpenFile(const std::string& path) = 0;
  // A regular file for reads at any offset, or why it cannot be opened.
  virtual OpenedFile OpenRandomAccess(const std::string& path) = 0;
  // The working directory of the process, absolute ("" when it cannot be told).
  virtual std::string WorkingDirectory() = 0;
  // Makes `path` the working directory; false when it cannot be entered.
  virtual bool SetWorkingDirectory(const std::string& path) = 0;
  // The user's home directory, or "".
  virtual std::string HomeDirectory() = 0;
  // The path with its links resolved where they can be (the path itself otherwise).
  virtual std::string Canonical(const std::string& path) = 0;
};

// The machine's own file system.
std::unique_ptr<FileSystem> MakePosixFileSystem();

}  // namespace varquen
VARQUEN_PUBLIC_END
