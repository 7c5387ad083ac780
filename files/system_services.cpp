/*
 * Reads a directory search into dirNames and dirAttrs, which pair up by index, and gets or changes
 * the current drive through the active host. ListDirectory marks entries whose read-only state the
 * search did not know. DirectoryAttributes::operator() looks that state up when such an entry is
 * read.
 */
#include <utility>
#include <vector>

#include <varquen/console/host_binding.h>
#include <varquen/files/system_services.h>
#include <varquen/platform/file_services.h>
#include <varquen/platform/host.h>

#include "files/directory_listing.h"

namespace varquen {
namespace {

FileServices& Files() { return ActiveHost().Files(); }

int LogicalDrives() {
  int drive = 0;
  GetDrive(drive);
  SetDrive(drive);  // re-selects the current drive and gives the count
  return drive;
}

}  // namespace

// The matches are read once, into arrays sized by the directory's own hint, which the lists
// then take over without a copy.
void ListDirectory(const std::string& pattern, int attributes) {
  ListDirectory(pattern, attributes, {});
}

void ListDirectory(const std::string& pattern, int attributes,
                   const std::function<void()>& progress) {
  constexpr std::size_t kEntriesPerProgress = 1024;
  DirectorySearch search = Files().Search(pattern, attributes);
  std::vector<std::string> names;
  std::vector<int> values;
  const std::size_t room = search.SizeHint() + 2 + kMaxDrives;
  names.reserve(room);
  values.reserve(room);
  for (FoundEntry entry; search.Next(entry);) {
    // Runs before entries 0, 1024, 2048 and so on are added, so a search that finds nothing never
    // calls it.
    if (progress && names.size() % kEntriesPerProgress == 0) progress();
    names.push_back(std::move(entry.name));
    values.push_back((entry.attributes & 255) |
                     (entry.readOnlyKnown ? 0 : DirectoryAttributes::kReadOnlyPending));
  }
  if (names.empty()) {
    names.emplace_back("No Files");
    values.push_back(kNoFilesEntry);
  }
  const int drives = LogicalDrives();
  for (int k = 1; k <= drives; ++k) {
    // Three drives give [-A-], [-B-] and [-C-].
    names.push_back(std::string("[-") + static_cast<char>('A' + k - 1) + "-]");
    values.push_back(kDriveEntry);
  }
  dirNames.Assign(1, std::move(names));
  // The directory is kept because a later lookup has only the bare name from dirNames.
  dirAttrs.Assign(std::move(values), search.Directory());
}

int& DirectoryAttributes::operator()(int i) {
  int& value = values_(i);
  if ((value & kReadOnlyPending) != 0 && dirNames.Contains(i)) {
    // Cleared first, so the value handed to Attributes does not carry the mark.
    value &= ~kReadOnlyPending;
    value = Files().Attributes(directory_, {dirNames(i), value, false});
  }
  return value;
}

void GetDrive(int& drive) { drive = Files().CurrentDrive(); }

// The drive number goes in and the drive count comes back in the same variable, so callers lose
// the number.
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
  // Drive 0 is A, so 2 gives "C:", with nothing after it when the directory is unavailable.
  return std::string(1, static_cast<char>('A' + drive)) + ":" + path;
}

}  // namespace varquen
