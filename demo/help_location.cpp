#include "demo/help_location.h"

#include <varquen/console/host_binding.h>
#include <varquen/menu/help_globals.h>
#include <varquen/platform/file_services.h>
#include <varquen/platform/host.h>
#include <varquen/viewers/file_exists.h>

#ifndef VARQUEN_DATA_DIR
#define VARQUEN_DATA_DIR ""
#endif

namespace varquen {
namespace {

FileServices& Files() { return ActiveHost().Files(); }

std::string ProgramDirectory() {
  const std::string program = Files().System().Canonical("/proc/self/exe");
  const std::size_t slash = program.rfind('/');
  if (program.empty() || program[0] != '/' || slash == std::string::npos) return {};
  return slash == 0 ? "/" : program.substr(0, slash);
}

}  // namespace

std::vector<std::string> HelpSearchDirectories() {
  std::vector<std::string> directories;
  for (const std::string& dir :
       {Files().HostPath("."), ProgramDirectory(), std::string(VARQUEN_DATA_DIR)})
    if (!dir.empty()) directories.push_back(dir);
  return directories;
}

std::string FindHelpFile(const std::string& fileName, const std::vector<std::string>& directories) {
  for (const std::string& dir : directories) {
    if (dir.empty()) continue;
    const std::string candidate = Files().HostPath(dir + "/" + fileName);
    if (candidate.empty()) continue;
    int found = 0;
    FileExists(candidate, found);
    if (found) return candidate;
  }
  return {};
}

void LocateDemoHelpFile() { helpFileName = FindHelpFile(kDemoHelpFile, HelpSearchDirectories()); }

}  // namespace varquen
