// The directory list, the drive and directory routines, over the host's file services.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <varquen/console/based_array.h>
#include <varquen/export.h>

VARQUEN_PUBLIC_BEGIN
namespace varquen {

// The attribute values of the list, read and written as a BasedArray<int> is. An entry's
// read-only bit, which only a look-up of that entry tells, is looked up when its value is
// first read, so a listing looks up only the entries that are shown or asked about.
class DirectoryAttributes {
 public:
  int& operator()(int i);
  int First() const { return values_.First(); }
  int Last() const { return values_.Last(); }
  int Size() const { return values_.Size(); }
  bool Contains(int i) const { return values_.Contains(i); }
  void Resize(int first, int last) {
    values_.Resize(first, last);
    directory_.clear();
  }
  // The values from index 1 on; those marked kReadOnlyPending are completed from the entry
  // of the same index in dirNames, found in host `directory`.
  void Assign(std::vector<int> values, std::string directory) {
    values_.Assign(1, std::move(values));
    directory_ = std::move(directory);
  }
  static constexpr int kReadOnlyPending = 1 << 12;

 private:
  BasedArray<int> values_;
  std::string directory_;
};

// The list ListDirectory builds (indexes 1 to N): names as shown, and their kinds.
inline BasedArray<std::string> dirNames;
inline DirectoryAttributes dirAttrs;

// dirAttrs values beside the DOS attribute byte (0-255) of a found entry.
constexpr int kDriveEntry = 256;    // "[-C-]"
constexpr int kNoFilesEntry = 257;  // "No Files"

// The entries matching `pattern` whose attributes `attributes` admits (hidden 2, system 4,
// directory 16), in directory order, then one entry per logical drive; "No Files" first
// when nothing matched.
void ListDirectory(const std::string& pattern, int attributes);
// The current drive (0 = A).
void GetDrive(int& drive);
// Makes `drive` current (a drive that cannot be entered leaves the current one) and sets
// `drive` to the number of logical drives.
void SetDrive(int& drive);
// The current directory of `drive` (0 = A): "\" at its root, "\NAME\" below it, "" when
// the drive does not exist.
void GetDirectory(int drive, std::string& path);
// The current drive and its directory: "C:\" or "C:\home\me\" ("C:" when the directory
// cannot be told).
std::string CurrentPath();

}  // namespace varquen
VARQUEN_PUBLIC_END
