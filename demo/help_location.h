// Where the demo finds its help file, wherever it is started from.
#pragma once

#include <string>
#include <vector>

namespace varquen {

constexpr const char kDemoHelpFile[] = "demohelp.hlp";

// The directories searched for the help file, in order: the current directory, the
// directory of the running program, the installed data directory. All absolute.
std::vector<std::string> HelpSearchDirectories();

// The absolute path of the first `directory/fileName` that is an ordinary file, or "".
std::string FindHelpFile(const std::string& fileName, const std::vector<std::string>& directories);

// Sets helpFileName to the demo's help file as found, or to "" (help off) when none is.
void LocateDemoHelpFile();

}  // namespace varquen
