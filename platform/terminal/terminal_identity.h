// Which terminal the program runs in, by its own answers (XTVERSION, secondary device
// attributes) rather than by TERM, and what it said of its cursor and palette at start.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/terminal/render_options.h"

namespace varquen::terminal {

enum class TerminalKind {
  Unknown,
  Xterm,
  Vte,
  Kitty,
  Foot,
  WezTerm,
  Konsole,
  Urxvt,
  Tmux,
  Screen,
  Mintty,
  Iterm2,
};

// What the terminal answered to the start-up queries.
struct TerminalAnswers {
  std::string version;               // XTVERSION's text ("XTerm(390)"); empty: no answer
  std::optional<int> secondaryKind;  // DA2's first number (41 xterm, 65 VTE, 85 urxvt ...)
  int secondaryVersion = 0;          // DA2's second number
  std::optional<int> cursorShape;    // the DECSCUSR number DECRQSS answered
  std::string cursorColour;          // OSC 12's answer as given ("rgb:ffff/ffff/ffff")
  std::array<int, 16> palette{-1, -1, -1, -1, -1, -1, -1, -1,
                              -1, -1, -1, -1, -1, -1, -1, -1};  // 0xRRGGBB; -1: not answered

  bool PaletteAnswered() const;
  // Every one of the 16 colours was answered and is the VGA's.
  bool PaletteIsVga() const;
};

// Takes one string reply (its introducer 'P' or ']' and body, as the decoder gives it) into
// `answers`; false when it answers none of the queries.
bool TakeStringAnswer(std::string_view reply, TerminalAnswers& answers);

// The queries, in the order they are answered: XTVERSION, DA2, then with `cursorShape` the
// cursor's shape (DECRQSS), with `cursorColour` the cursor's colour and with `palette` the 16
// palette colours. Sent before the DA1 query, whose answer ends them all, and only where the
// terminal reads string sequences safely.
std::string IdentityQueries(bool cursorShape, bool cursorColour, bool palette);

TerminalKind IdentifyTerminal(const TerminalAnswers& answers);
std::string_view TerminalName(TerminalKind kind);

// What a known terminal has and does, whatever its TERM says.
struct TerminalTraits {
  std::optional<ColorDepth> depth;  // the colours it shows
  bool cursorColourReset = true;    // it honours OSC 112 (urxvt does not)
  bool backColorErase = false;      // it erases in the pen's background (screen, tmux: not so)
};
TerminalTraits TraitsOf(TerminalKind kind);

// The colour depth once the terminal is known: a TERM-based 16 or 256 colours rise to what
// the terminal has; no colours, the Linux console and true colour stay as they are.
ColorDepth DepthAfterAnswers(ColorDepth detected, const TerminalTraits& traits);

// OSC 4 setting the 16 ANSI colours to the VGA's (ANSI 4 is CGA blue ...), and OSC 104,
// which gives the terminal's own palette back.
std::string VgaPaletteSequence();
inline constexpr std::string_view kPaletteReset = "\x1b]104\x1b\\";

// OSC 12 setting the cursor colour to the colour the terminal answered (rgb:.../.../...).
std::string CursorColourSetting(std::string_view spec);

}  // namespace varquen::terminal
