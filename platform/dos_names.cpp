// The DOS meaning of names: the drive map's text form, wildcard matching, attribute bytes.
#include <varquen/platform/file_services.h>

namespace varquen {
namespace {

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// One part of a name against one part of a pattern: "*" any run, "?" any one character, and
// "?"s at the pattern's end also stand for nothing (the blanks that pad a DOS name); letters
// without regard to case.
bool PartMatches(std::string_view pattern, std::string_view name) {
  std::size_t p = 0, n = 0;
  std::size_t star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || Upper(pattern[p]) == Upper(name[n]))) {
      ++p, ++n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  return pattern.find_first_not_of("*?", p) == std::string_view::npos;
}

// A name as DOS sees it: the part before its last dot and the extension after it. "." and
// "..", and a name whose only dot leads it (".profile"), have no extension.
struct NameParts {
  std::string_view name, extension;
};

NameParts SplitAtLastDot(std::string_view text) {
  const std::size_t dot = text.rfind('.');
  if (text == "." || text == ".." || dot == std::string_view::npos || dot == 0) return {text, {}};
  return {text.substr(0, dot), text.substr(dot + 1)};
}

// "/a/./b//" -> "/a/b"; false for a relative path or one that climbs above the root.
bool NormalizeRoot(std::string_view path, std::string& out) {
  if (path.empty() || path[0] != '/') return false;
  out.clear();
  std::size_t start = 1;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view name = path.substr(start, end - start);
    if (name == "..") return false;
    if (!name.empty() && name != ".") (out += '/') += name;
    start = end + 1;
  }
  if (out.empty()) out = "/";
  return true;
}

// One "L=PATH" item into the map; returns an error message, or "" when all is well.
std::string AddDrive(std::string_view item, DriveMap& map) {
  const std::string shown = "\"" + std::string(item) + "\"";
  if (item.size() < 2 || item[1] != '=')
    return "each drive is a letter, \"=\" and a directory, not " + shown;
  const char letter = Upper(item[0]);
  if (letter < 'A' || letter > 'Z') return "a drive letter runs from A to Z, not " + shown;
  std::string& root = map.roots[static_cast<std::size_t>(letter - 'A')];
  if (!root.empty()) return "drive " + std::string(1, letter) + ": is given twice";
  if (!NormalizeRoot(item.substr(2), root))
    return "the directory of drive " + std::string(1, letter) +
           ": must be an absolute path without \"..\", not " + shown;
  return {};
}

}  // namespace

int DriveMap::Count() const {
  for (int d = kMaxDrives; d > 0; --d)
    if (!roots[static_cast<std::size_t>(d - 1)].empty()) return d;
  return 0;
}

bool DriveMap::Mapped(int drive) const {
  return drive >= 0 && drive < kMaxDrives && !roots[static_cast<std::size_t>(drive)].empty();
}

std::optional<DriveMap> ParseDriveMap(std::string_view text, std::string& error) {
  DriveMap map;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(',', start);
    if (end == std::string_view::npos) end = text.size();
    if (std::string message = AddDrive(text.substr(start, end - start), map); !message.empty()) {
      error = std::move(message);
      return std::nullopt;
    }
    start = end + 1;
  }
  return map;
}

DriveMap DefaultDriveMap(const std::string& home) {
  DriveMap map;
  map.roots[2] = "/";
  std::string root;
  if (NormalizeRoot(home, root) && root != "/") map.roots[3] = root;
  return map;
}

bool DosNameMatches(std::string_view pattern, std::string_view name) {
  const NameParts p = SplitAtLastDot(pattern), n = SplitAtLastDot(name);
  return PartMatches(p.name, n.name) && PartMatches(p.extension, n.extension);
}

int DosAttributes(std::string_view name, const EntryInfo& info) {
  int attributes = 0;
  switch (info.kind) {
    case EntryKind::Directory: attributes = dos_attr::kDirectory; break;
    case EntryKind::File: attributes = dos_attr::kArchive; break;
    case EntryKind::Other: attributes = dos_attr::kSystem; break;
  }
  if (info.writableKnown && !info.writable) attributes |= dos_attr::kReadOnly;
  if (name.starts_with('.') && name != "." && name != "..") attributes |= dos_attr::kHidden;
  return attributes;
}

DirectorySearch::DirectorySearch(std::unique_ptr<DirectoryStream> stream, std::string pattern,
                                 int mask, bool withDots)
    : stream_(std::move(stream)), pattern_(std::move(pattern)), mask_(mask) {
  if (withDots && stream_) first_ = {{".", dos_attr::kDirectory}, {"..", dos_attr::kDirectory}};
}

DirectorySearch::DirectorySearch(FoundEntry only, std::string pattern, int mask)
    : first_{std::move(only)}, pattern_(std::move(pattern)), mask_(mask) {}

bool DirectorySearch::Admits(const FoundEntry& entry) const {
  return MaskAdmits(entry.attributes, mask_) && DosNameMatches(pattern_, entry.name);
}

bool DirectorySearch::Next(FoundEntry& entry) {
  while (nextFirst_ < first_.size()) {
    entry = first_[nextFirst_++];
    if (Admits(entry)) return true;
  }
  while (stream_ && stream_->Next(raw_)) {
    // The mask and the name are tested before the entry is copied out.
    const int attributes = DosAttributes(raw_.name, raw_.info);
    if (!MaskAdmits(attributes, mask_) || !DosNameMatches(pattern_, raw_.name)) continue;
    entry.name.swap(raw_.name);
    entry.attributes = attributes;
    entry.readOnlyKnown = raw_.info.writableKnown;
    return true;
  }
  return false;
}

}  // namespace varquen
