#include <fnmatch.h>

#include <filesystem>
#include <system_error>

#include <varquen/viewers/file_exists.h>

namespace varquen {
namespace {

namespace fs = std::filesystem;

bool HasWildcard(const std::string& name) { return name.find_first_of("*?") != std::string::npos; }

bool IsHiddenName(const std::string& name) { return name.empty() || name.front() == '.'; }

bool IsRegularFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);  // follows links; false on any error
}

// Only "*" and "?" are wildcards: brackets and backslashes match themselves.
std::string EscapedPattern(const std::string& pattern) {
  std::string escaped;
  for (char c : pattern) {
    if (c == '[' || c == ']' || c == '\\') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

bool DirectoryHoldsMatch(const fs::path& directory, const std::string& pattern) {
  const std::string escaped = EscapedPattern(pattern);
  std::error_code error;
  const fs::path where = directory.empty() ? fs::path(".") : directory;
  for (fs::directory_iterator it(where, error); !error && it != fs::directory_iterator();
       it.increment(error)) {
    const std::string entryName = it->path().filename().string();
    if (IsHiddenName(entryName)) continue;
    if (fnmatch(escaped.c_str(), entryName.c_str(), 0) != 0) continue;
    if (IsRegularFile(it->path())) return true;
  }
  return false;
}

bool OrdinaryFileFound(const std::string& name) {
  if (name.empty() || name.find('\0') != std::string::npos) return false;
  const fs::path path(name);
  const std::string last = path.filename().string();
  if (IsHiddenName(last)) return false;  // also a name ending in "/"
  if (!HasWildcard(last)) return IsRegularFile(path);
  return DirectoryHoldsMatch(path.parent_path(), last);
}

}  // namespace

void FileExists(const std::string& name, int& result) { result = OrdinaryFileFound(name) ? 1 : 0; }

}  // namespace varquen
