#include <varquen/platform/file_services.h>

namespace varquen {
namespace {

std::vector<std::string> SplitNames(const std::string& path) {
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (end > start) names.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

// Applies "." and ".." lexically; false when ".." would climb above the top.
bool Walk(std::vector<std::string>& names, const std::vector<std::string>& steps) {
  bool within = true;
  for (const std::string& step : steps) {
    if (step == ".") continue;
    if (step == "..") {
      if (names.empty()) within = false;
      if (!names.empty()) names.pop_back();
      continue;
    }
    names.push_back(step);
  }
  return within;
}

bool Holds(const std::string& root, const std::string& path) {
  if (root == "/") return !path.empty() && path[0] == '/';
  return path == root || (path.starts_with(root) && path[root.size()] == '/');
}

// The names from a drive's root down to `path`, which the root holds.
std::vector<std::string> NamesBelow(const std::string& root, const std::string& path) {
  return SplitNames(root == "/" ? path : path.substr(root.size()));
}

bool Unusable(const std::string& path) {
  return path.empty() || path.find('\0') != std::string::npos;
}

bool HasWildcard(std::string_view name) { return name.find_first_of("*?") != std::string::npos; }

}  // namespace

FileServices::FileServices(std::unique_ptr<FileSystem> system, DriveMap drives)
    : owned_(std::move(system)), system_(*owned_), drives_(std::move(drives)) {}

FileServices::FileServices(FileSystem& system, DriveMap drives)
    : system_(system), drives_(std::move(drives)) {}

// At first use: the drives' roots with their links resolved, and the drive that holds the
// process's directory, which starts there; the others start at their roots. (At first use,
// so that a test can build its tree after making the services.) Later, when the process's
// directory has been changed behind the services' back, they follow it.
void FileServices::Start() {
  if (!started_) {
    started_ = true;
    if (drives_.Count() == 0) drives_ = DefaultDriveMap(system_.HomeDirectory());
    for (std::string& root : drives_.roots)
      if (!root.empty()) root = system_.Canonical(root);
    for (current_ = 0; !drives_.Mapped(current_);) ++current_;
    Follow(system_.WorkingDirectory(), false);
  } else if (const std::string here = system_.WorkingDirectory(); here != entered_) {
    Follow(here, true);
  }
}

// The process is in `here`: the drive that holds it (the current one first, when asked and it
// does) takes it as its directory and becomes current. Outside every drive nothing changes.
void FileServices::Follow(const std::string& here, bool keepDrive) {
  entered_ = here;
  int drive = DriveHolding(here);
  if (drive < 0) return;
  if (keepDrive && Holds(drives_.roots[static_cast<std::size_t>(current_)], here)) drive = current_;
  current_ = drive;
  directories_[static_cast<std::size_t>(drive)] =
      NamesBelow(drives_.roots[static_cast<std::size_t>(drive)], here);
}

int FileServices::DriveHolding(const std::string& canonical) const {
  int best = -1;
  std::size_t bestLength = 0;
  for (int d = 0; d < kMaxDrives; ++d) {
    const std::string& root = drives_.roots[static_cast<std::size_t>(d)];
    if (root.empty() || !Holds(root, canonical)) continue;
    if (best < 0 || root.size() > bestLength) best = d, bestLength = root.size();
  }
  return best;
}

std::string FileServices::HostOf(int drive, const std::vector<std::string>& names) const {
  std::string path = drives_.roots[static_cast<std::size_t>(drive)];
  for (const std::string& name : names) {
    if (path.back() != '/') path += '/';
    path += name;
  }
  return path;
}

FileServices::Location FileServices::Resolve(const std::string& path) {
  Start();
  Location where;
  if (!path.empty() && path[0] == '/') {
    std::vector<std::string> names;
    Walk(names, SplitNames(path));
    where.host = "/";
    for (std::size_t i = 0; i < names.size(); ++i) where.host += (i ? "/" : "") + names[i];
    where.drive = DriveHolding(where.host);
    if (where.drive >= 0)
      where.names = NamesBelow(drives_.roots[static_cast<std::size_t>(where.drive)], where.host);
    return where;
  }
  where.names = directories_[static_cast<std::size_t>(current_)];
  if (!Walk(where.names, SplitNames(path))) return Location{};  // above the drive's root
  where.drive = current_;
  where.host = HostOf(where.drive, where.names);
  return where;
}

bool FileServices::Enter(int drive, std::vector<std::string> names) {
  if (!system_.SetWorkingDirectory(HostOf(drive, names))) return false;
  current_ = drive;
  directories_[static_cast<std::size_t>(drive)] = std::move(names);
  entered_ = system_.WorkingDirectory();  // links resolved: the names above stay as entered
  return true;
}

int FileServices::CurrentDrive() {
  Start();
  return current_;
}

int FileServices::DriveCount() {
  Start();
  return drives_.Count();
}

bool FileServices::SelectDrive(int drive) {
  Start();
  if (!drives_.Mapped(drive)) return false;
  if (drive == current_) return true;
  std::vector<std::string> names = directories_[static_cast<std::size_t>(drive)];
  for (;;) {
    if (Enter(drive, names)) return true;
    if (names.empty()) return false;
    names.pop_back();  // that directory has gone: the nearest one above it
  }
}

bool FileServices::DriveReady(int drive) {
  Start();
  return drives_.Mapped(drive) &&
         system_.OpenDirectory(drives_.roots[static_cast<std::size_t>(drive)], {}) != nullptr;
}

std::optional<std::string> FileServices::DirectoryOf(int drive) {
  Start();
  if (!drives_.Mapped(drive)) return std::nullopt;
  std::string path = "\\";
  for (const std::string& name : directories_[static_cast<std::size_t>(drive)]) path += name + "\\";
  return path;
}

bool FileServices::ChangeDirectory(const std::string& path) {
  if (Unusable(path)) return false;
  Location where = Resolve(path);
  if (where.drive != CurrentDrive()) return false;
  return Enter(where.drive, std::move(where.names));
}

DirectorySearch FileServices::Search(const std::string& pattern, int mask) {
  const std::size_t slash = pattern.rfind('/');
  const std::string directory =
      slash == std::string::npos ? std::string() : pattern.substr(0, slash == 0 ? 1 : slash);
  const std::string name = slash == std::string::npos ? pattern : pattern.substr(slash + 1);
  if (name.empty() || pattern.find('\0') != std::string::npos) return {};
  const Location where = Resolve(directory);
  if (where.host.empty()) return {};
  if (!HasWildcard(name) && name != "." && name != "..") {
    // One name: look at it directly; a scan only finds it in another case.
    const std::string host = where.host + (where.host.back() == '/' ? "" : "/") + name;
    if (const auto info = system_.Stat(host); info && MaskAdmits(DosAttributes(name, *info), mask))
      return DirectorySearch({name, DosAttributes(name, *info)}, name, mask);
  }
  const bool atRoot = where.host == "/" || (where.drive >= 0 && where.names.empty());
  // Only the names that match are looked at: a pattern keeps a large directory quick.
  NameFilter matching = [name](const std::string& entry) { return DosNameMatches(name, entry); };
  return DirectorySearch(system_.OpenDirectory(where.host, std::move(matching)), name, mask,
                         !atRoot);
}

std::string FileServices::HostPath(const std::string& path) { return Resolve(path).host; }

std::optional<EntryInfo> FileServices::Stat(const std::string& path) {
  const std::string host = Unusable(path) ? std::string() : HostPath(path);
  if (host.empty()) return std::nullopt;
  return system_.Stat(host);
}

std::unique_ptr<ByteStream> FileServices::OpenFile(const std::string& path) {
  const std::string host = Unusable(path) ? std::string() : HostPath(path);
  if (host.empty()) return nullptr;
  return system_.OpenFile(host);
}

OpenedFile FileServices::OpenRandomAccess(const std::string& path) {
  const std::string host = Unusable(path) ? std::string() : HostPath(path);
  if (host.empty()) return {nullptr, FileOpenError::NotFound, {}};
  return system_.OpenRandomAccess(host);
}

std::unique_ptr<TextFileReader> FileServices::OpenText(const std::string& path) {
  std::unique_ptr<ByteStream> file = OpenFile(path);
  if (!file) return nullptr;
  return std::make_unique<TextFileReader>(std::move(file));
}

std::unique_ptr<FileServices> MakeRealFileServices(DriveMap drives) {
  return std::make_unique<FileServices>(MakePosixFileSystem(), std::move(drives));
}

}  // namespace varquen
