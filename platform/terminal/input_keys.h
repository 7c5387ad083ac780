// The PC keyboard as the keyboard buffer reports it: which {character, scan code}
// a key gives on its own and with SHIFT, CTRL or ALT held.
#pragma once

#include <cstdint>
#include <optional>

#include <varquen/platform/host.h>

namespace varquen::terminal {

// Modifier bits as the terminals encode them (their parameter is 1 + these bits).
inline constexpr int kModShift = 1;
inline constexpr int kModAlt = 2;
inline constexpr int kModCtrl = 4;

// Keys that have no character: function keys and the cursor/editing block.
enum class FuncKey : std::uint8_t {
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Home,
  Up,
  PgUp,
  Left,
  Begin,
  Right,
  End,
  Down,
  PgDn,
  Ins,
  Del,
};

// F1 + n for n = 0..11.
FuncKey FunctionKey(int n);

// The code of a function or cursor key under the modifiers (ALT before CTRL before SHIFT).
BiosKey FuncKeyCode(FuncKey key, int mods);

// The code of a CP437 character key under the modifiers, or nothing when the PC keyboard
// gives no code for that combination (CTRL+digit, ALT+a character no PC key types ...).
// Control characters stand for their keys: 8 BACKSPACE, 9 TAB, 13 ENTER, 27 ESC,
// 1-26 CTRL+letter.
std::optional<BiosKey> CharKeyCode(std::uint8_t ch, int mods);

// The code of a character key of the numeric keypad ('0'-'9' . / * - + = ,): the
// keypad's own scan code, unless ALT or CTRL make it the main keyboard's combination.
std::optional<BiosKey> KeypadCharCode(std::uint8_t ch, int mods);

// The US-layout shifted form of an ASCII character ('a' -> 'A', '1' -> '!'), else itself.
char32_t UsShifted(char32_t ch);

}  // namespace varquen::terminal
