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

bool IsHostPath(const std::string& path) { return !path.empty() && path[0] == '/'; }

bool HasDriveLetter(const std::string& path) {
  const char c = path.size() >= 2 && path[1] == ':' ? path[0] : '\0';
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

// A name in the toolkit's own form: "C:\dir\name", "dir/name", "\dir", "C:name".
struct FileServices::DosName {
  int drive = -1;  // -1: the current drive
  bool fromRoot = false;
  std::vector<std::string> steps;
};

FileServices::DosName FileServices::ParseDosName(const std::string& path) {
  DosName parsed;
  std::size_t start = 0;
  if (HasDriveLetter(path)) {
    parsed.drive = (path[0] & ~0x20) - 'A';
    start = 2;
  }
  parsed.fromRoot = start < path.size() && (path[start] == '\\' || path[start] == '/');
  while (start <= path.size()) {
    std::size_t end = path.find_first_of("/\\", start);
    if (end == std::string::npos) end = path.size();
    if (end > start) parsed.steps.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parsed;
}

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
// does) takes it as its directory and becomes current. Outside every drive, the next free
// letter is given to `here` itself, so that names always resolve against one directory.
void FileServices::Follow(const std::string& here, bool keepDrive) {
  entered_ = here;
  int drive = DriveHolding(here);
  if (drive < 0) drive = AddDriveFor(here);
  if (drive < 0) {
    // No drive can stand for it: the process goes where the current drive says it is.
    Enter(current_, directories_[static_cast<std::size_t>(current_)]);
    return;
  }
  if (keepDrive && Holds(drives_.roots[static_cast<std::size_t>(current_)], here)) drive = current_;
  current_ = drive;
  directories_[static_cast<std::size_t>(drive)] =
      NamesBelow(drives_.roots[static_cast<std::size_t>(drive)], here);
}

// The letter after the highest mapped one (or else the first free from C:) for `root`; -1
// when every letter is taken or `root` is no directory that can be told.
int FileServices::AddDriveFor(const std::string& root) {
  if (!IsHostPath(root)) return -1;
  int drive = drives_.Count();
  for (int d = 2; drive >= kMaxDrives && d < kMaxDrives; ++d)
    if (!drives_.Mapped(d)) drive = d;
  if (drive >= kMaxDrives) return -1;
  drives_.roots[static_cast<std::size_t>(drive)] = root;
  directories_[static_cast<std::size_t>(drive)].clear();
  return drive;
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
  if (IsHostPath(path)) return ResolveHost(path);
  if (TakenWhole(path)) return ResolveDos(DosName{-1, false, {path}});
  return ResolveDos(ParseDosName(path));
}

// An absolute host path: on the current drive when that holds it, else on the drive that
// holds it most closely.
FileServices::Location FileServices::ResolveHost(const std::string& path) const {
  Location where;
  std::vector<std::string> names;
  Walk(names, SplitNames(path));
  where.host = "/";
  for (std::size_t i = 0; i < names.size(); ++i) where.host += (i ? "/" : "") + names[i];
  where.drive = Holds(drives_.roots[static_cast<std::size_t>(current_)], where.host)
                    ? current_
                    : DriveHolding(where.host);
  if (where.drive >= 0)
    where.names = NamesBelow(drives_.roots[static_cast<std::size_t>(where.drive)], where.host);
  return where;
}

// A DOS name, on its drive and from its root or that drive's current directory.
FileServices::Location FileServices::ResolveDos(const DosName& parsed) const {
  const int drive = parsed.drive < 0 ? current_ : parsed.drive;
  if (!drives_.Mapped(drive)) return {};
  Location where;
  if (!parsed.fromRoot) where.names = directories_[static_cast<std::size_t>(drive)];
  if (!Walk(where.names, parsed.steps)) return {};  // above the drive's root
  where.drive = drive;
  where.host = HostOf(drive, where.names);
  return where;
}

// A name of the current directory that truly holds a backslash is taken whole, when no entry
// is named by the DOS reading of it and the whole name names one.
bool FileServices::TakenWhole(const std::string& path) {
  if (path.find('\\') == std::string::npos || path.find('/') != std::string::npos ||
      HasDriveLetter(path))
    return false;
  const Location dos = ResolveDos(ParseDosName(path));
  if (!dos.host.empty() && system_.Stat(dos.host)) return false;
  std::vector<std::string> names = directories_[static_cast<std::size_t>(current_)];
  names.push_back(path);
  return system_.Stat(HostOf(current_, names)).has_value();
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
  if (where.drive < 0) return false;
  if (where.drive == current_) return Enter(where.drive, std::move(where.names));
  // "D:\dir" changes drive D:'s directory, as DOS does, without making D: current.
  if (IsHostPath(path)) return false;
  const auto info = system_.Stat(where.host);
  if (!info || info->kind != EntryKind::Directory) return false;
  directories_[static_cast<std::size_t>(where.drive)] = std::move(where.names);
  return true;
}

// The directory part of a search pattern and the name part after its last separator.
void FileServices::SplitPattern(const std::string& pattern, std::string& directory,
                                std::string& name) {
  std::size_t prefix = 0, last = std::string::npos;
  if (IsHostPath(pattern)) {
    last = pattern.rfind('/');
  } else if (!TakenWhole(pattern)) {
    prefix = HasDriveLetter(pattern) ? 2 : 0;
    last = pattern.find_last_of("/\\");
  }
  if (last == std::string::npos || last < prefix) {
    directory = pattern.substr(0, prefix);
    name = pattern.substr(prefix);
    return;
  }
  directory = pattern.substr(0, last == prefix ? last + 1 : last);  // "\" or "C:\": the root
  name = pattern.substr(last + 1);
}

DirectorySearch FileServices::Search(const std::string& pattern, int mask) {
  if (pattern.find('\0') != std::string::npos) return {};
  Start();
  std::string directory, name;
  SplitPattern(pattern, directory, name);
  if (name.empty()) return {};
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
  DirectorySearch search(system_.OpenDirectory(where.host, std::move(matching)), name, mask,
                         !atRoot);
  search.SetDirectory(where.host);
  return search;
}

int FileServices::Attributes(const std::string& directory, const FoundEntry& entry) {
  if (entry.readOnlyKnown || directory.empty() || entry.name == "." || entry.name == "..")
    return entry.attributes;
  const auto info = system_.Stat(directory + (directory.back() == '/' ? "" : "/") + entry.name);
  return info && !info->writable ? entry.attributes | dos_attr::kReadOnly : entry.attributes;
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
