#include "demo/help_location.h"

#include <filesystem>
#include <system_error>

#include <varquen/menu/help_globals.h>
#include <varquen/viewers/file_exists.h>

#ifndef VARQUEN_DATA_DIR
#define VARQUEN_DATA_DIR ""
#endif

namespace varquen {
namespace {

namespace fs = std::filesystem;

std::string CurrentDirectory() {
  std::error_code error;
  const fs::path here = fs::current_path(error);
  return error ? std::string() : here.string();
}

std::string ProgramDirectory() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string() : program.parent_path().string();
}

}  // namespace

std::vector<std::string> HelpSearchDirectories() {
  std::vector<std::string> directories;
  for (const std::string& dir :
       {CurrentDirectory(), ProgramDirectory(), std::string(VARQUEN_DATA_DIR)})
    if (!dir.empty()) directories.push_back(dir);
  return directories;
}

std::string FindHelpFile(const std::string& fileName, const std::vector<std::string>& directories) {
  for (const std::string& dir : directories) {
    std::error_code error;
    const fs::path candidate = fs::absolute(fs::path(dir) / fileName, error);
    if (error) continue;
    int found = 0;
    FileExists(candidate.string(), found);
    if (found) return candidate.lexically_normal().string();
  }
  return {};
}

void LocateDemoHelpFile() { helpFileName = FindHelpFile(kDemoHelpFile, HelpSearchDirectories()); }

}  // namespace varquen
