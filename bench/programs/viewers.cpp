// The viewers on the terminal host, for bench/run-viewers.
//   bench-viewers FILE                 the file viewer at once
//   bench-viewers --help-file FILE M I  waits for F1, then the help viewer on section [M/I]
// After the viewer closes the program waits for "q", so that what it still holds can be
// read from outside.
#include <cstdlib>
#include <string>
#include <vector>

#include <varquen/app/program.h>
#include <varquen/console/console.h>
#include <varquen/menu/help_globals.h>
#include <varquen/viewers/file_viewer.h>
#include <varquen/viewers/help_viewer.h>

namespace {

void WaitFor(const varquen::KeyCode& wanted) {
  for (;;) {
    const varquen::KeyCode key = varquen::ReadKey();
    if (key == wanted) return;
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace varquen;
  const std::vector<std::string> args = ProgramArguments(argc, argv);
  const bool help = args.size() == 4 && args[0] == "--help-file";
  if (!help && args.size() != 1) return 2;
  return RunTerminalProgram(argc, argv, "bench-viewers",
                            [&] {
                              if (help) {
                                helpFileName = args[1];
                                appTitle = "Bench";
                                WaitFor(ExtendedKey(scan::kF1));
                                HelpViewer(std::atoi(args[2].c_str()), std::atoi(args[3].c_str()));
                              } else {
                                FileViewer(args[0], 0);
                              }
                              WaitFor("q");
                              return 0;
                            },
                            {.ownArguments = true});
}
