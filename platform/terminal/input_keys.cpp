/*
 * Turns characters and function keys, with their modifiers, into pairs of a character and a scan
 * code. Characters find their scan code in an ASCII table, and ALT or CTRL then picks a helper
 * that rewrites the pair; function keys take theirs from a table with one column per modifier.
 * Where several modifiers are held, ALT wins over CTRL and CTRL over SHIFT.
 */
#include "platform/terminal/input_keys.h"

#include <array>

namespace varquen::terminal {
namespace {

// Scan codes of the US keyboard's keys, by the ASCII character they type (shifted or
// not); control characters give the key they stand for.
constexpr std::array<std::uint8_t, 128> kScanOfAscii = {
    3,  30, 48, 46, 32, 18, 33, 34,
    14, 15, 36, 37, 38, 28, 49, 24,  // 0-15
    25, 16, 19, 31, 20, 22, 47, 17,
    45, 21, 44, 1,  43, 27, 7,  12,  // 16-31
    57, 2,  40, 4,  5,  6,  8,  40,
    10, 11, 9,  13, 51, 12, 52, 53,  // space ! " # $ % & ' ( ) * + , - . /
    11, 2,  3,  4,  5,  6,  7,  8,
    9,  10, 39, 39, 51, 13, 52, 53,  // 0-9 : ; < = > ?
    3,  30, 48, 46, 32, 18, 33, 34,
    35, 23, 36, 37, 38, 50, 49, 24,  // @ A-O
    25, 16, 19, 31, 20, 22, 47, 17,
    45, 21, 44, 26, 43, 27, 7,  12,  // P-Z [ \ ] ^ _
    41, 30, 48, 46, 32, 18, 33, 34,
    35, 23, 36, 37, 38, 50, 49, 24,  // ` a-o
    25, 16, 19, 31, 20, 22, 47, 17,
    45, 21, 44, 26, 43, 27, 41, 14,  // p-z { | } ~ DEL
};

// Scan codes of one key under each modifier; the rows must stay in the enum's order.
struct FuncCodes {
  std::uint8_t plain, shift, ctrl, alt;
};

// Indexed by FuncKey.
constexpr std::array<FuncCodes, 23> kFuncCodes = {{
    {59, 84, 94, 104},  {60, 85, 95, 105},  {61, 86, 96, 106},    {62, 87, 97, 107},
    {63, 88, 98, 108},  {64, 89, 99, 109},  {65, 90, 100, 110},   {66, 91, 101, 111},
    {67, 92, 102, 112}, {68, 93, 103, 113}, {133, 135, 137, 139}, {134, 136, 138, 140},
    {71, 71, 119, 151},  // Home
    {72, 72, 141, 152},  // Up
    {73, 73, 132, 153},  // PgUp
    {75, 75, 115, 155},  // Left
    {76, 76, 143, 76},   // Begin (keypad 5)
    {77, 77, 116, 157},  // Right
    {79, 79, 117, 159},  // End
    {80, 80, 145, 160},  // Down
    {81, 81, 118, 161},  // PgDn
    {82, 82, 146, 162},  // Ins
    {83, 83, 147, 163},  // Del
}};

// Setting bit 0x20 folds upper case onto lower; codes from 128 up keep their high bit and fall
// outside the range.
bool IsAsciiLetter(std::uint8_t ch) { return (ch | 0x20) >= 'a' && (ch | 0x20) <= 'z'; }

BiosKey AltCharCode(std::uint8_t ch, std::uint8_t scan) {
  if (ch >= 128) return {ch, 0};  // no PC key types it: the character, flagged as ALT
  if (ch == ' ') return {' ', 57};
  // The shifted character shares its key's scan code, so 1 and ! both give 2 + 118 = 120.
  if (scan >= 2 && scan <= 13) return {0, static_cast<std::uint8_t>(scan + 118)};  // 1-0 - =
  if (scan == 15) return {0, 165};                                                 // TAB
  return {0, scan};
}

std::optional<BiosKey> CtrlCharCode(std::uint8_t ch, std::uint8_t scan) {
  // The low five bits make the control code in either case: c and C both give 3 with scan code 46.
  if (IsAsciiLetter(ch)) return BiosKey{static_cast<std::uint8_t>(ch & 0x1F), scan};
  switch (ch) {
    // The scan code 26 tells CTRL+[ from the Escape key, which gives 27 with scan code 1.
    case '[':
    case '{': return BiosKey{27, 26};
    case '\\':
    case '|': return BiosKey{28, 43};
    case ']':
    case '}': return BiosKey{29, 27};
    case '6':
    case '^': return BiosKey{30, 7};
    case '-':
    case '_': return BiosKey{31, 12};
    case '2':
    case '@': return BiosKey{0, 3};
    case ' ': return BiosKey{' ', 57};
    case 13: return BiosKey{10, 28};
    case 8: return BiosKey{127, 14};
    case 9: return BiosKey{0, 148};
    default: break;
  }
  // Must follow the switch, where 8, 9 and 13 stand for Backspace, TAB and ENTER and get codes of
  // their own.
  if (ch < 32) return BiosKey{ch, scan};
  return std::nullopt;
}

}  // namespace

// Counts from 0, so 0 gives F1; n is not range-checked.
FuncKey FunctionKey(int n) { return static_cast<FuncKey>(static_cast<int>(FuncKey::F1) + n); }

BiosKey FuncKeyCode(FuncKey key, int mods) {
  const FuncCodes& codes = kFuncCodes[static_cast<std::size_t>(key)];
  std::uint8_t scan = codes.plain;
  if (mods & kModAlt) {
    scan = codes.alt;
  } else if (mods & kModCtrl) {
    scan = codes.ctrl;
  } else if (mods & kModShift) {
    scan = codes.shift;
  }
  return {0, scan};
}

// Only CTRL can give nothing, as with CTRL+1. SHIFT matters just for TAB, since other characters
// arrive already shifted.
std::optional<BiosKey> CharKeyCode(std::uint8_t ch, int mods) {
  const std::uint8_t scan = ch < 128 ? kScanOfAscii[ch] : 0;
  if (mods & kModAlt) return AltCharCode(ch, scan);
  if (mods & kModCtrl) return CtrlCharCode(ch, scan);
  if ((mods & kModShift) && ch == 9) return BiosKey{0, 15};
  if (ch == 0) return BiosKey{0, 3};
  return BiosKey{ch, scan};
}

std::optional<BiosKey> KeypadCharCode(std::uint8_t ch, int mods) {
  // With ALT or CTRL the main keyboard's codes apply: ALT+7 gives 8 + 118 = 126, not a code made
  // from the keypad's 71.
  if (mods & (kModAlt | kModCtrl)) return CharKeyCode(ch, mods);
  static constexpr char kChars[] = "0123456789./*-+=,";
  static constexpr std::uint8_t kScans[] = {82, 79, 80, 81, 75, 76, 77, 71, 72,
                                            73, 83, 53, 55, 74, 78, 13, 51};
  // kChars and kScans run in parallel, so an addition needs an entry in both at the same place.
  for (int i = 0; kChars[i] != '\0'; ++i) {
    if (ch == static_cast<std::uint8_t>(kChars[i])) return BiosKey{ch, kScans[i]};
  }
  return CharKeyCode(ch, mods);
}

// Characters without a shifted partner here, such as A or !, come back unchanged.
char32_t UsShifted(char32_t ch) {
  if (ch >= 'a' && ch <= 'z') return ch - 0x20;
  static constexpr char kPlain[] = "`1234567890-=[]\\;',./";
  static constexpr char kShifted[] = "~!@#$%^&*()_+{}|:\"<>?";
  for (int i = 0; kPlain[i] != '\0'; ++i) {
    if (ch == static_cast<char32_t>(kPlain[i])) return static_cast<char32_t>(kShifted[i]);
  }
  return ch;
}

}  // namespace varquen::terminal
