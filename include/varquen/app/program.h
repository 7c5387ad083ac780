// The entry point of a program on the terminal host.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include <varquen/export.h>

VARQUEN_PUBLIC_BEGIN
namespace varquen {

struct ProgramOptions {
  // The program takes arguments of its own: RunTerminalProgram takes only the toolkit's
  // settings (--mono, --no-mouse, --no-alt, --pointer, --sound=...) and leaves every other
  // argument, --help and --version included, to the program (see ProgramArguments).
  bool ownArguments = false;
  // Draw on the terminal's main screen instead of the alternate one, so that the last frame
  // stays on it after the program ends (the shell goes on below it).
  bool keepScreen = false;
  // The keys the type-ahead holds: 15, as a PC's BIOS (keys beyond are dropped with a beep);
  // a program that scripts and pasted bursts feed takes more.
  std::size_t typeAhead = 15;
  // The program reads ALT+key combinations (menus' hotkeys); false: the terminal is not asked
  // to send them as ESC + key, and keeps the user's own setting for it.
  bool altKeys = true;
  // The cursor keeps the terminal's own shape and colour, as at a shell prompt: the shapes
  // the program sets are not shown, and neither is asked of the terminal.
  bool terminalCursor = false;
};

// Parses the settings (printing --help or --version and returning 0, or a message and 2 on
// a bad setting, before the terminal is touched), opens the terminal host, binds it for the
// console routines, runs `body`, presents the last frame, restores the terminal and returns
// body's exit code. An exception out of `body` restores the terminal first, then goes to
// stderr with exit code 1; so does a terminal that cannot be opened.
int RunTerminalProgram(int argc, char** argv, const char* name, std::function<int()> body,
                       ProgramOptions options = {});

// The arguments (argv[1..]) that are not the toolkit's settings, in order; everything after
// "--" is the program's. Touches nothing, so a program can check its own arguments before
// the terminal is opened.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// The toolkit's options and environment, as --help describes them, for a program's own help.
std::string ToolkitOptionsHelp();

}  // namespace varquen
VARQUEN_PUBLIC_END
