#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <deque>
#include <functional>
#include <optional>
#include <system_error>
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

// What the directory entry's own type tells: the kind of anything but a link (which is
// followed) or an entry of a type the file system does not tell. The permission bits are
// left unknown: they take a look-up, made only for entries that need them.
std::optional<EntryInfo> InfoFromType(unsigned char type) {
  switch (type) {
    case DT_DIR: return EntryInfo{EntryKind::Directory, true, false};
    case DT_REG: return EntryInfo{EntryKind::File, true, false};
    case DT_FIFO:
    case DT_SOCK:
    case DT_CHR:
    case DT_BLK: return EntryInfo{EntryKind::Other, true, false};
    default: return std::nullopt;
  }
}

bool IsDotOrDotDot(const char* name) {
  return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0));
}

// Entries are read in chunks, delivered in the order read. Their kinds come from the entries'
// own types; links and entries of unknown type are looked up, by a thread of the chunk's own
// while the next ones are read when there are many (a file system that tells no types).
class PosixDirectory : public DirectoryStream {
 public:
  PosixDirectory(DIR* dir, NameFilter wanted) : dir_(dir), wanted_(std::move(wanted)) {}
  ~PosixDirectory() override {
    for (Chunk& chunk : chunks_)
      if (chunk.looker.joinable()) chunk.looker.join();
    closedir(dir_);
  }
  PosixDirectory(const PosixDirectory&) = delete;
  PosixDirectory& operator=(const PosixDirectory&) = delete;

  std::size_t SizeHint() const override {
    // A directory's size is at least about 8 bytes per entry on the usual file systems.
    struct stat st {};
    if (fstat(dirfd(dir_), &st) != 0 || st.st_size <= 0) return 0;
    return std::min<std::size_t>(static_cast<std::size_t>(st.st_size) / 8, kMostHinted);
  }

  bool Next(DirectoryEntry& entry) override {
    for (;;) {
      ReadAhead();
      if (chunks_.empty()) return false;
      Chunk& chunk = chunks_.front();
      if (chunk.looker.joinable()) chunk.looker.join();
      if (next_ == chunk.names.size()) {
        chunks_.pop_front();
        next_ = 0;
        continue;
      }
      const std::size_t i = next_++;
      if (!chunk.infos[i]) continue;  // gone since it was read
      entry.name.swap(chunk.names[i]);
      entry.info = *chunk.infos[i];
      return true;
    }
  }

 private:
  static constexpr std::size_t kChunk = 4096;
  static constexpr std::size_t kInFlight = 8;  // chunks read ahead of the one delivered
  static constexpr std::size_t kSmall = 512;   // so few look-ups are made in place
  static constexpr std::size_t kMostHinted = std::size_t{1} << 22;

  struct Chunk {
    std::vector<std::string> names;
    std::vector<std::optional<EntryInfo>> infos;
    std::vector<std::size_t> lookUps;  // the entries whose type did not tell their kind
    std::thread looker;
  };

  void ReadAhead() {
    // Read ahead only while entries are being looked up: otherwise one chunk at a time.
    while (!ended_ && chunks_.size() < kInFlight &&
           (chunks_.empty() || chunks_.back().looker.joinable())) {
      Chunk& chunk = chunks_.emplace_back();  // a deque: earlier chunks stay where they are
      while (chunk.names.size() < kChunk) {
        const dirent* d = readdir(dir_);
        if (!d) {
          ended_ = true;
          break;
        }
        if (IsDotOrDotDot(d->d_name)) continue;
        chunk.names.emplace_back(d->d_name);
        if (wanted_ && !wanted_(chunk.names.back())) {
          chunk.names.pop_back();
          continue;
        }
        chunk.infos.push_back(InfoFromType(d->d_type));
        if (!chunk.infos.back()) chunk.lookUps.push_back(chunk.names.size() - 1);
      }
      if (chunk.lookUps.empty()) continue;
      if (chunk.lookUps.size() < kSmall || !StartLooker(chunk)) LookAt(dirfd(dir_), chunk);
    }
  }

  // False when no thread can be had (a limit on threads): the chunk is then looked at here.
  bool StartLooker(Chunk& chunk) {
    try {
      chunk.looker = std::thread(&PosixDirectory::LookAt, dirfd(dir_), std::ref(chunk));
      return true;
    } catch (const std::system_error&) {
      return false;
    }
  }

  static void LookAt(int dirFd, Chunk& chunk) {
    for (const std::size_t i : chunk.lookUps)
      chunk.infos[i] = InfoAt(dirFd, chunk.names[i].c_str());
  }

  DIR* dir_;
  NameFilter wanted_;
  std::deque<Chunk> chunks_;
  std::size_t next_ = 0;  // in the front chunk
  bool ended_ = false;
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
  std::unique_ptr<DirectoryStream> OpenDirectory(const std::string& path,
                                                 NameFilter wanted) override {
    DIR* dir = opendir(path.c_str());
    if (!dir) return nullptr;
    return std::make_unique<PosixDirectory>(dir, std::move(wanted));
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
