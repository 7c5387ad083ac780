// pty-play: runs a program in an 80x25 pseudo-terminal with its standard error going to a
// file, waits until its screen settles, types the given keys one after another and prints the
// program's exit status.
//
//   pty-play ERRFILE PROGRAM [KEY...] -- [ARG...]
//
// Each KEY is typed, then the screen is given 0.25 s; \e, \r, \t, \n and \\ stand for ESC,
// ENTER, TAB, newline and a backslash. Exit status: 0, or 2 when the command did not end.
#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "pty_harness.h"

namespace {

std::string Unescape(const char* key) {
  std::string bytes;
  for (const char* c = key; *c; ++c) {
    if (*c != '\\' || !c[1]) {
      bytes += *c;
      continue;
    }
    switch (*++c) {
      case 'e': bytes += '\x1b'; break;
      case 'r': bytes += '\r'; break;
      case 't': bytes += '\t'; break;
      case 'n': bytes += '\n'; break;
      default: bytes += *c; break;
    }
  }
  return bytes;
}

// Waits until a box's frame shows (or the program has ended, as on a bad argument), then
// until nothing more comes for 0.3 s: keys typed before the box is up could be lost.
void Settle(varquen::e2e::PtyProgram& p) {
  for (int round = 0; round < 100; ++round) {
    const std::string screen = p.ScreenText();
    if (screen.find("┌") != std::string::npos || screen.find("╔") != std::string::npos) break;
    if (p.WaitExit(0.1)) return;
  }
  for (int round = 0; round < 16; ++round) {
    const std::size_t before = p.Output().size();
    p.Drain(0.3);
    if (p.Output().size() == before) return;
  }
}

}  // namespace

int main(int argc, char** argv) {
  int dashes = 3;
  while (dashes < argc && std::strcmp(argv[dashes], "--") != 0) ++dashes;
  if (dashes >= argc) {
    std::fputs("usage: pty-play ERRFILE PROGRAM [KEY...] -- [ARG...]\n", stderr);
    return 2;
  }
  std::vector<std::string> command = {"/bin/sh", "-c",    "f=$1; shift; exec \"$@\" 2>\"$f\"",
                                      "sh",      argv[1], argv[2]};
  command.insert(command.end(), argv + dashes + 1, argv + argc);
  varquen::e2e::PtyProgram p(command, varquen::e2e::TestEnvironment());
  Settle(p);
  for (int i = 3; i < dashes; ++i) {
    p.Send(Unescape(argv[i]));
    p.Drain(0.25);
  }
  const auto status = p.WaitExit(10.0);
  if (!status) {
    std::fputs("pty-play: the command did not end\n", stderr);
    return 2;
  }
  std::printf("%d\n", WIFEXITED(*status) ? WEXITSTATUS(*status) : 128 + WTERMSIG(*status));
  return 0;
}
