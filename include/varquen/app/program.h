// The entry point of a program on the terminal host.
#pragma once

#include <functional>

namespace varquen {

// Parses the settings (printing --help or --version and returning 0, or a message and 2 on
// a bad setting, before the terminal is touched), opens the terminal host, binds it for the
// console routines, runs `body`, presents the last frame, restores the terminal and returns
// body's exit code. An exception out of `body` restores the terminal first, then goes to
// stderr with exit code 1; so does a terminal that cannot be opened.
int RunTerminalProgram(int argc, char** argv, const char* name, std::function<int()> body);

}  // namespace varquen
