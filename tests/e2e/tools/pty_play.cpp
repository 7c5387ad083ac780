// pty-play: runs a program in an 80x25 pseudo-terminal with its standard error going to a
// file, waits until its screen settles, types the given keys one after another and prints the
// program's exit status.
//
//   pty-play ERRFILE PROGRAM [KEY...] -- [ARG...]
//
// Each KEY is typed, then the screen is given 0.25 s; \e, \r, \t, \n and \\ stand for ESC,
// ENTER, TAB, newline and a backslash. A KEY "=screen" types nothing: the screen's text as it
// is then (a line a row, each cell's character) is added to the file named by
// $PTY_PLAY_SCREEN; "=screen:R1,R2,C1,C2" adds rows R1..R2, columns C1..C2 of it.
// Exit status: 0, or 2 when the command did not end or a screen could not be written.
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <varquen/platform/cp437.h>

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

struct Region {
  int firstRow, lastRow, firstCol, lastCol;
};

// The region a "=screen" key names (the whole screen for "=screen"), or nothing when the key
// is not one.
std::optional<Region> ScreenKey(const char* key, const varquen::e2e::PtyProgram& p) {
  Region r{1, p.Rows(), 1, p.Cols()};
  if (std::strcmp(key, "=screen") == 0) return r;
  if (std::sscanf(key, "=screen:%d,%d,%d,%d", &r.firstRow, &r.lastRow, &r.firstCol, &r.lastCol) ==
      4)
    return r;
  return std::nullopt;
}

// The region's text, a line a row: each cell's character (nothing for the right half of a
// wide one).
std::string RegionText(const varquen::e2e::PtyProgram& p, const Region& r) {
  std::string text;
  for (int row = std::max(r.firstRow, 1); row <= std::min(r.lastRow, p.Rows()); ++row) {
    for (int col = std::max(r.firstCol, 1); col <= std::min(r.lastCol, p.Cols()); ++col) {
      const char32_t ch = p.Cell(row, col).ch;
      if (ch <= 0x10FFFF) varquen::AppendUtf8(text, ch);
    }
    text += '\n';
  }
  return text;
}

// Adds the text to the file $PTY_PLAY_SCREEN names; false when it cannot.
bool AppendScreen(const std::string& text) {
  const char* path = std::getenv("PTY_PLAY_SCREEN");
  if (path == nullptr) return false;
  std::FILE* file = std::fopen(path, "a");
  if (file == nullptr) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && written;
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
    if (const std::optional<Region> region = ScreenKey(argv[i], p)) {
      if (!AppendScreen(RegionText(p, *region))) {
        std::fputs("pty-play: the screen could not be written to $PTY_PLAY_SCREEN\n", stderr);
        return 2;
      }
      continue;
    }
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
