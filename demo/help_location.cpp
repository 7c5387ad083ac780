/*
 * Works out where the demo's help file lies and records it in helpFileName. The candidate
 * directories come from the current directory and the program's own location, and the first one
 * that holds the file wins.
 */
#include "demo/help_location.h"

#include <varquen/console/host_binding.h>
#include <varquen/menu/help_globals.h>
#include <varquen/platform/file_services.h>
#include <varquen/platform/host.h>
#include <varquen/viewers/file_exists.h>

namespace varquen {
namespace {

FileServices& Files() { return ActiveHost().Files(); }

}  // namespace

std::string ProgramDirectory() {
  // On Linux this link leads to the running executable, so a start through PATH or a symbolic link
  // still yields the real directory.
  const std::string program = Files().System().Canonical("/proc/self/exe");
  const std::size_t slash = program.rfind('/');
  if (program.empty() || program[0] != '/' || slash == std::string::npos) return {};
  return slash == 0 ? "/" : program.substr(0, slash);
}

std::vector<std::string> HelpSearchDirectories(const std::string& currentDirectory,
                                               const std::string& programDirectory) {
  std::vector<std::string> directories;
  for (const std::string& dir : {currentDirectory, programDirectory})
    if (!dir.empty()) directories.push_back(dir);
  if (!programDirectory.empty()) {
    // Starting at the last but one character skips a trailing slash, so /opt/v/bin and /opt/v/bin/
    // both give /opt/v. For "/" the position wraps round to the largest value, the slash at 0 is
    // found, and the result is /share/varquen.
    const std::size_t slash = programDirectory.find_last_of('/', programDirectory.size() - 2);
    const std::string parent = slash == std::string::npos ? "." : programDirectory.substr(0, slash);
    directories.push_back(parent + "/share/varquen");
  }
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

void LocateDemoHelpFile() {
  helpFileName =
      FindHelpFile(kDemoHelpFile, HelpSearchDirectories(Files().HostPath("."), ProgramDirectory()));
}

}  // namespace varquen
