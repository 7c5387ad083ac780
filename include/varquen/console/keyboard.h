// Keyboard: KeyCode, ReadKey, the ALT state.
#pragma once

#include <string>

#include <varquen/export.h>

VARQUEN_PUBLIC_BEGIN
namespace varquen {

// Empty: no key. One byte: an ordinary key. Two bytes: 0 and the scan code.
using KeyCode = std::string;

inline KeyCode ExtendedKey(int scan) { return KeyCode{'\0', static_cast<char>(scan)}; }
inline bool IsExtended(const KeyCode& key) { return key.size() == 2 && key[0] == '\0'; }
inline int ScanCode(const KeyCode& key) {
  return IsExtended(key) ? static_cast<unsigned char>(key[1]) : 0;
}

// Scan codes of the extended keys the toolkit handles.
namespace scan {
constexpr int kShiftTab = 15;
constexpr int kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64, kF7 = 65, kF8 = 66,
              kF9 = 67, kF10 = 68, kF11 = 133, kF12 = 134;
constexpr int kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79, kDown = 80,
              kPgDn = 81, kIns = 82, kDel = 83;
constexpr int kCtrlLeft = 115, kCtrlRight = 116, kCtrlEnd = 117, kCtrlPgDn = 118, kCtrlHome = 119,
              kCtrlPgUp = 132;
}  // namespace scan

// Removes and returns the next key, or "" when none is waiting. Never waits.
KeyCode ReadKey();
// 1 while either ALT key is held, else 0.
int AltKeyDown();
// Whether ALT held and released alone is seen; otherwise F10 stands in for the lone ALT. As far
// as the terminal has told so far: its answer to the start-up query may still turn it true.
bool LoneAltSeen();
// Reads keys until none is left, so that keys typed ahead never answer a dialog.
void DrainKeyboard();

}  // namespace varquen
VARQUEN_PUBLIC_END
