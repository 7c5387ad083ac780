/*
 * Opens a file by name for reading and hands it out only if it proves to be a regular one. Both
 * the type test and the first stamp come from one fstat on the open descriptor, so they describe
 * the file that will really be read, even if the name is moved to another file meanwhile. A
 * failure comes back as an error code in the result, with no file set, and can be turned into
 * words for display.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <varquen/platform/random_access_file.h>

namespace varquen {
namespace {

FileStamp StampOf(const struct stat& s) {
  // The seconds are widened to 64 bits before the multiplication, which would overflow a 32-bit
  // type. A time of 2 s and 5 ns becomes 2'000'000'005.
  return FileStamp{static_cast<std::uint64_t>(s.st_size),
                   std::int64_t{s.st_mtim.tv_sec} * 1'000'000'000 + s.st_mtim.tv_nsec};
}

FileOpenError ErrorOfOpen(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG: return FileOpenError::NotFound;
    case ELOOP: return FileOpenError::SymbolicLinkLoop;
    case EACCES:
    case EPERM: return FileOpenError::AccessDenied;
    case EISDIR: return FileOpenError::IsDirectory;
    default: return FileOpenError::Unreadable;
  }
}

FileOpenError ErrorOfKind(const struct stat& s) {
  if (S_ISDIR(s.st_mode)) return FileOpenError::IsDirectory;
  if (!S_ISREG(s.st_mode)) return FileOpenError::NotRegularFile;
  return FileOpenError::None;
}

// Owns the descriptor; reads with pread, so reads at different offsets share no position.
class PosixFile final : public RandomAccessFile {
 public:
  PosixFile(int fd, FileStamp stamp) : fd_(fd), stamp_(stamp) {}
  ~PosixFile() override { ::close(fd_); }
  PosixFile(const PosixFile&) = delete;
  PosixFile& operator=(const PosixFile&) = delete;

  FileStamp Stamp() override {
    struct stat s {};
    // If fstat fails, the last known stamp is kept and returned.
    if (::fstat(fd_, &s) == 0) stamp_ = StampOf(s);
    return stamp_;
  }

  std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size) override {
    std::size_t done = 0;
    // One pread may deliver less than asked, so the loop goes on until the buffer is full, the
    // file ends or an error comes. Asking for 8 bytes at offset 6 of a 10-byte file reads 4, then
    // 0, and returns 4; a short count does not tell end of file from an error.
    while (done < size) {
      const ssize_t n = ::pread(fd_, buffer + done, size - done, static_cast<off_t>(offset + done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    return done;
  }

 private:
  int fd_;
  FileStamp stamp_;
};

}  // namespace

const char* FileOpenErrorText(FileOpenError error) {
  switch (error) {
    case FileOpenError::None: return "";
    case FileOpenError::NotFound: return "File not found";
    case FileOpenError::AccessDenied: return "Access denied";
    case FileOpenError::IsDirectory: return "Is a directory";
    case FileOpenError::NotRegularFile: return "Not a regular file";
    case FileOpenError::SymbolicLinkLoop: return "Symbolic link loop";
    case FileOpenError::Unreadable: break;
  }
  return "File cannot be read";
}

OpenedFile OpenRandomAccessFile(const std::string& name) {
  OpenedFile opened;
  // c_str() ends at the first NUL, so a name with one inside would open some other, shorter name.
  if (name.empty() || name.find('\0') != std::string::npos) {
    opened.error = FileOpenError::NotFound;
    return opened;
  }
  // O_NONBLOCK: a FIFO opens at once (and is then refused) instead of waiting for a writer.
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    opened.error = ErrorOfOpen(errno);
    return opened;
  }
  struct stat s {};
  opened.error = ::fstat(fd, &s) == 0 ? ErrorOfKind(s) : FileOpenError::Unreadable;
  if (opened.error != FileOpenError::None) {
    ::close(fd);
    return opened;
  }
  opened.stamp = StampOf(s);
  // From here the PosixFile closes the descriptor; the error path above has to do so itself.
  opened.file = std::make_unique<PosixFile>(fd, opened.stamp);
  return opened;
}

}  // namespace varquen
