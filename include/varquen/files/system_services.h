// The directory list, the drive and directory routines, over the host's file services.
#pragma once

#include <string>

#include <varquen/console/based_array.h>

namespace varquen {

// The list ListDirectory builds (indexes 1 to N): names as shown, and their kinds.
inline BasedArray<std::string> dirNames;
inline BasedArray<int> dirAttrs;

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
