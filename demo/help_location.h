// Where the demo finds its help file, wherever it is started from.
#pragma once

#include <string>
#include <vector>

namespace varquen {

constexpr const char kDemoHelpFile[] = "demohelp.hlp";

// The directories searched for the help file, in order: the current directory, the
// program's directory, then <program's directory>/../share/varquen, where an install puts
// its data whatever the prefix (and wherever the prefix has moved). Empty ones are left out.
std::vector<std::string> HelpSearchDirectories(const std::string& currentDirectory,
                                               const std::string& programDirectory);
// The absolute directory of the running program, or "" when it cannot be told.
std::string ProgramDirectory();

// The absolute path of the first `directory/fileName` that is an ordinary file, or "".
std::string FindHelpFile(const std::string& fileName, const std::vector<std::string>& directories);

// Sets helpFileName to the demo's help file as found, or to "" (help off) when none is.
void LocateDemoHelpFile();

}  // namespace varquen
