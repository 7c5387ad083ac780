#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <thread>
#include <vector>

#include <varquen/platform/file_system.h>

namespace varquen {
namespace {

EntryInfo InfoFromMode(mode_t mode) {
  EntryInfo info;
  if (S_ISDIR(mode))
    info.kind = EntryKind::Directory;
  else if (S_ISREG(mode))
    info.kind = EntryKind::File;
  else
    info.kind = EntryKind::Other;
  info.writable = (mode & S_IWUSR) != 0;
  return info;
}

// What `name` in the open directory is: links followed, a broken link is Other.
std::optional<EntryInfo> InfoAt(int dirFd, const char* name) {
  struct stat st {};
  if (fstatat(dirFd, name, &st, 0) == 0) return InfoFromMode(st.st_mode);
  if (fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) == 0) return EntryInfo{EntryKind::Other, true};
  return std::nullopt;  // gone since it was read
}

bool IsDotOrDotDot(const char* name) {
  return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0));
}

// Entries are read in batches; a large batch is looked at by a few threads at once, since
// one lookup per entry is most of the cost of listing a large directory.
class PosixDirectory : public DirectoryStream {
 public:
  explicit PosixDirectory(DIR* dir) : dir_(dir) {}
  ~PosixDirectory() override { closedir(dir_); }
  PosixDirectory(const PosixDirectory&) = delete;
  PosixDirectory& operator=(const PosixDirectory&) = delete;

  bool Next(DirectoryEntry& entry) override {
    while (next_ == names_.size()) {
      if (!Fill()) return false;
    }
    const std::size_t i = next_++;
    if (!infos_[i]) return Next(entry);  // gone since it was read
    entry.name.swap(names_[i]);
    entry.info = *infos_[i];
    return true;
  }

 private:
  static constexpr std::size_t kBatch = std::size_t{1} << 16;
  static constexpr std::size_t kPerThread = 2048;  // below this, one thread looks

  bool Fill() {
    names_.clear();
    next_ = 0;
    while (names_.size() < kBatch) {
      const dirent* d = readdir(dir_);
      if (!d) break;
      if (!IsDotOrDotDot(d->d_name)) names_.emplace_back(d->d_name);
    }
    infos_.assign(names_.size(), std::nullopt);
    LookAtAll();
    return !names_.empty();
  }

  void LookAt(std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) infos_[i] = InfoAt(dirfd(dir_), names_[i].c_str());
  }

  void LookAtAll() {
    const std::size_t threads =
        std::min<std::size_t>({names_.size() / kPerThread, 4, std::thread::hardware_concurrency()});
    if (threads < 2) return LookAt(0, names_.size());
    std::vector<std::thread> helpers;
    const std::size_t share = (names_.size() + threads - 1) / threads;
    for (std::size_t t = 1; t < threads; ++t)
      helpers.emplace_back(&PosixDirectory::LookAt, this, t * share,
                           std::min(names_.size(), (t + 1) * share));
    LookAt(0, share);
    for (std::thread& helper : helpers) helper.join();
  }

  DIR* dir_;
  std::vector<std::string> names_;
  std::vector<std::optional<EntryInfo>> infos_;
  std::size_t next_ = 0;
};

class PosixFile : public ByteStream {
 public:
  explicit PosixFile(int fd) : fd_(fd) {}
  ~PosixFile() override { close(fd_); }
  PosixFile(const PosixFile&) = delete;
  PosixFile& operator=(const PosixFile&) = delete;

  std::size_t Read(char* buffer, std::size_t size) override {
    for (;;) {
      const ssize_t n = read(fd_, buffer, size);
      if (n >= 0) return static_cast<std::size_t>(n);
      if (errno != EINTR) return 0;
    }
  }
  bool Seek(std::uint64_t offset) override {
    if (offset > static_cast<std::uint64_t>(LLONG_MAX)) return false;
    return lseek(fd_, static_cast<off_t>(offset), SEEK_SET) != static_cast<off_t>(-1);
  }

 private:
  int fd_;
};

class PosixFileSystem : public FileSystem {
 public:
  std::unique_ptr<DirectoryStream> OpenDirectory(const std::string& path) override {
    DIR* dir = opendir(path.c_str());
    if (!dir) return nullptr;
    return std::make_unique<PosixDirectory>(dir);
  }

  std::optional<EntryInfo> Stat(const std::string& path) override {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return std::nullopt;
    return InfoFromMode(st.st_mode);
  }

  std::unique_ptr<ByteStream> OpenFile(const std::string& path) override {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
      close(fd);
      return nullptr;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return std::make_unique<PosixFile>(fd);
  }

  OpenedFile OpenRandomAccess(const std::string& path) override {
    return OpenRandomAccessFile(path);
  }

  std::string WorkingDirectory() override {
    std::vector<char> buffer(PATH_MAX);
    return getcwd(buffer.data(), buffer.size()) ? std::string(buffer.data()) : std::string();
  }

  bool SetWorkingDirectory(const std::string& path) override { return chdir(path.c_str()) == 0; }

  std::string HomeDirectory() override {
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
    const passwd* pw = getpwuid(getuid());
    return pw && pw->pw_dir && pw->pw_dir[0] == '/' ? std::string(pw->pw_dir) : std::string();
  }

  std::string Canonical(const std::string& path) override {
    char* resolved = realpath(path.c_str(), nullptr);
    if (!resolved) return path;
    std::string result(resolved);
    std::free(resolved);
    return result;
  }
};

}  // namespace

std::unique_ptr<FileSystem> MakePosixFileSystem() { return std::make_unique<PosixFileSystem>(); }

}  // namespace varquen
