// FileExists: does a directory search for a name find an ordinary file?
#pragma once

#include <string>

#include <varquen/export.h>

VARQUEN_PUBLIC_BEGIN
namespace varquen {

// `result` becomes 1 when `name` (a path, its last part possibly holding the wildcards "*"
// and "?", letters matched without regard to case, as any directory search does) names an
// existing regular file that is not hidden (its name does not start with "."), otherwise 0.
// Directories never match. Found through the host's file services.
void FileExists(const std::string& name, int& result);

}  // namespace varquen
VARQUEN_PUBLIC_END
