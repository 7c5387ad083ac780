#include <utility>
#include <vector>

#include <varquen/console/host_binding.h>
#include <varquen/files/system_services.h>
#include <varquen/platform/file_services.h>
#include <varquen/platform/host.h>

namespace varquen {
namespace {

FileServices& Files() { return ActiveHost().Files(); }

// The matches, read once: the count and the fill come from the same pass.
void CollectMatches(const std::string& pattern, int attributes, std::vector<FoundEntry>& found) {
  DirectorySearch search = Files().Search(pattern, attributes);
  FoundEntry entry;
  while (search.Next(entry)) found.push_back(std::move(entry));
}

int LogicalDrives() {
  int drive = 0;
  GetDrive(drive);
  SetDrive(drive);  // re-selects the current drive and gives the count
  return drive;
}

}  // namespace

void ListDirectory(const std::string& pattern, int attributes) {
  std::vector<FoundEntry> found;
  CollectMatches(pattern, attributes, found);
  const int drives = LogicalDrives();
  const int matches = found.empty() ? 1 : static_cast<int>(found.size());
  dirNames.Resize(1, matches + drives);
  dirAttrs.Resize(1, matches + drives);
  if (found.empty()) {
    dirNames(1) = "No Files";
    dirAttrs(1) = kNoFilesEntry;
  }
  for (int i = 1; i <= static_cast<int>(found.size()); ++i) {
    FoundEntry& entry = found[static_cast<std::size_t>(i - 1)];
    dirNames(i).swap(entry.name);
    dirAttrs(i) = entry.attributes & 255;
  }
  for (int k = 1; k <= drives; ++k) {
    dirNames(matches + k) = std::string("[-") + static_cast<char>('A' + k - 1) + "-]";
    dirAttrs(matches + k) = kDriveEntry;
  }
}

void GetDrive(int& drive) { drive = Files().CurrentDrive(); }

void SetDrive(int& drive) {
  Files().SelectDrive(drive);
  drive = Files().DriveCount();
}

void GetDirectory(int drive, std::string& path) { path = Files().DirectoryOf(drive).value_or(""); }

std::string CurrentPath() {
  int drive = 0;
  GetDrive(drive);
  std::string path;
  GetDirectory(drive, path);
  return std::string(1, static_cast<char>('A' + drive)) + ":" + path;
}

}  // namespace varquen
