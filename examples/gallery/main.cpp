// gallery [TEXTFILE]: the toolkit's routines, one menu item each. TEXTFILE is what the
// viewers show (by default the gallery's help file, which sits beside the program).
#include <cstdio>
#include <string>

#include <varquen/varquen.h>

#include "gallery.h"

namespace {

std::string Beside(const std::string& argv0, const std::string& name) {
  const auto slash = argv0.rfind('/');
  return slash == std::string::npos ? name : argv0.substr(0, slash + 1) + name;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args = varquen::ProgramArguments(argc, argv);
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    std::printf("Usage: gallery [options] [TEXTFILE]\n\n%s", varquen::ToolkitOptionsHelp().c_str());
    return 0;
  }
  if (args.size() > 1 || (!args.empty() && args[0].starts_with("-"))) {
    std::fprintf(stderr, "gallery: unknown argument \"%s\" (try --help)\n",
                 varquen::MessageText(args.back()).c_str());
    return 2;
  }
  varquen::helpFileName = Beside(argv[0], "gallery.hlp");
  gallery::sampleFile = args.empty() ? varquen::helpFileName : args[0];
  return varquen::RunTerminalProgram(argc, argv, "gallery", gallery::RunGallery,
                                     {.ownArguments = true});
}
