// Detection of the render options from the environment.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/terminal/terminal_caps.h"

namespace varquen::terminal {
namespace {

// Each test passes DetectRenderOptions a lookup over a fixed map in place of the process
// environment, plus a terminfo colour count, and checks one field of the result. Env builds that
// lookup, which holds its own copy of the map and so outlives the temporary it was made from. A
// name missing from the map gives nullopt, but one set to "" gives an empty string, so the tables
// can check that an empty variable counts as unset. The tests share no state and can run in any
// order.
EnvLookup Env(std::map<std::string, std::string> vars) {
  return [vars](const char* name) -> std::optional<std::string> {
    auto it = vars.find(name);
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}

// A non-empty NO_COLOR beats everything, then a COLORTERM that names true colour, in either letter
// case, beats TERM and the terminfo count. COLORTERM "yes" names no depth, so TERM "linux" decides
// and gives Linux8.
TEST(TerminalCaps, ColourDepthInOrderOfPrecedence) {
  struct Case {
    std::map<std::string, std::string> env;
    int terminfoColors;
    ColorDepth expect;
  } cases[] = {
      {{{"NO_COLOR", "1"}, {"COLORTERM", "truecolor"}, {"TERM", "xterm-256color"}},
       256,
       ColorDepth::Monochrome},
      {{{"NO_COLOR", ""}, {"COLORTERM", "truecolor"}}, -1, ColorDepth::TrueColor},
      {{{"COLORTERM", "24bit"}, {"TERM", "linux"}}, 8, ColorDepth::TrueColor},
      {{{"COLORTERM", "TrueColor"}}, -1, ColorDepth::TrueColor},
      {{{"COLORTERM", "yes"}, {"TERM", "linux"}}, 8, ColorDepth::Linux8},
      {{{"TERM", "linux"}}, -1, ColorDepth::Linux8},
      {{{"TERM", "xterm-256color"}}, -1, ColorDepth::Palette256},
      {{{"TERM", "screen.xterm-256color"}}, 8, ColorDepth::Palette256},
      {{{"TERM", "xterm"}}, 256, ColorDepth::Palette256},
      {{{"TERM", "xterm-direct"}}, 1 << 24, ColorDepth::TrueColor},
      {{{"TERM", "xterm"}}, 8, ColorDepth::Ansi16},
      {{{"TERM", "xterm"}, {"XTERM_VERSION", "XTerm(379)"}}, 8, ColorDepth::Palette256},
      {{{"TERM", "screen"}, {"XTERM_VERSION", "XTerm(379)"}}, 8, ColorDepth::Ansi16},
      {{{"TERM", "xterm"}, {"XTERM_VERSION", "XTerm(379)"}, {"NO_COLOR", "1"}},
       8,
       ColorDepth::Monochrome},
      {{{"TERM", "rxvt"}}, 16, ColorDepth::Ansi16},
      {{{"TERM", "dumb"}}, -1, ColorDepth::Ansi16},
      {{}, -1, ColorDepth::Ansi16},
  };
  int n = 0;
  for (const Case& c : cases) {
    // The index counts from 0, so "case 4" is the row with COLORTERM "yes".
    EXPECT_EQ(DetectRenderOptions(Env(c.env), c.terminfoColors).depth, c.expect) << "case " << n;
    ++n;
  }
}

// The first non-empty one of LC_ALL, LC_CTYPE and LANG decides alone: with LC_ALL empty and
// LC_CTYPE "POSIX", the UTF-8 in LANG is not considered.
TEST(TerminalCaps, GlyphsFollowTheLocaleInPrecedence) {
  struct Case {
    std::map<std::string, std::string> env;
    GlyphSet expect;
  } cases[] = {
      {{{"LANG", "en_US.UTF-8"}}, GlyphSet::Unicode},
      {{{"LANG", "de_DE.utf8"}}, GlyphSet::Unicode},
      {{{"LC_CTYPE", "C.UTF-8"}, {"LANG", "C"}}, GlyphSet::Unicode},
      {{{"LC_ALL", "C"}, {"LANG", "en_US.UTF-8"}}, GlyphSet::DecGraphics},
      {{{"LC_ALL", ""}, {"LC_CTYPE", "POSIX"}, {"LANG", "en_US.UTF-8"}}, GlyphSet::DecGraphics},
      {{{"LANG", "en_US.ISO-8859-1"}}, GlyphSet::DecGraphics},
      {{{"TERM", "linux"}, {"LANG", "C"}}, GlyphSet::DecGraphics},
      {{}, GlyphSet::DecGraphics},
  };
  int n = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(DetectRenderOptions(Env(c.env), -1).glyphs, c.expect) << "case " << n;
    ++n;
  }
}

TEST(TerminalCaps, SynchronizedUpdatesUnlessSwitchedOffOrOnTheConsole) {
  EXPECT_TRUE(DetectRenderOptions(Env({{"TERM", "xterm"}}), -1).synchronized);
  EXPECT_FALSE(
      DetectRenderOptions(Env({{"TERM", "xterm"}, {"VARQUEN_SYNC", "0"}}), -1).synchronized);
  EXPECT_FALSE(DetectRenderOptions(Env({{"TERM", "linux"}}), -1).synchronized);
  // The variable overrides the terminal's default in both directions, so "1" turns updates on even
  // for the console.
  EXPECT_TRUE(
      DetectRenderOptions(Env({{"TERM", "linux"}, {"VARQUEN_SYNC", "1"}}), -1).synchronized);
}

TEST(TerminalCaps, CursorColourWhereverThereAreColoursButOnTheConsole) {
  EXPECT_TRUE(DetectRenderOptions(Env({{"TERM", "xterm-256color"}}), -1).cursorColour);
  EXPECT_TRUE(DetectRenderOptions(Env({{"TERM", "xterm-kitty"}, {"COLORTERM", "truecolor"}}), -1)
                  .cursorColour);
  EXPECT_FALSE(DetectRenderOptions(Env({{"TERM", "xterm"}, {"NO_COLOR", "1"}}), -1).cursorColour);
  // The console does have colours, Linux8 in the first table, so the depth alone cannot decide
  // this field.
  EXPECT_FALSE(DetectRenderOptions(Env({{"TERM", "linux"}}), -1).cursorColour)
      << "the console would print the sequence's text";
}

}  // namespace
}  // namespace varquen::terminal
