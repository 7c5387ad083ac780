/*
 * Adds to the console's key bytes what the kernel knows of held modifiers. KernelShiftState makes
 * a reader that asks the kernel afresh at each call; AltInShiftState and WithConsoleModifiers work
 * on the number it gives and touch no descriptor.
 */
#include "platform/terminal/linux_console.h"

#include <linux/kd.h>
#include <linux/keyboard.h>
#include <linux/tiocl.h>
#include <sys/ioctl.h>

#include "platform/terminal/input_keys.h"

namespace varquen::terminal {
namespace {

// KG_* are bit numbers, not masks: KG_ALT is 3, so its mask is 8.
constexpr int Bit(int n) { return 1 << n; }
constexpr int kAltBits = Bit(KG_ALT) | Bit(KG_ALTGR);
constexpr int kCtrlBits = Bit(KG_CTRL) | Bit(KG_CTRLL) | Bit(KG_CTRLR);
constexpr int kShiftBits = Bit(KG_SHIFT) | Bit(KG_SHIFTL) | Bit(KG_SHIFTR);

// The keys whose bytes the console keeps with CTRL held.
constexpr FuncKey kCtrlKeys[] = {
    FuncKey::Home, FuncKey::Up,   FuncKey::PgUp, FuncKey::Left, FuncKey::Right, FuncKey::End,
    FuncKey::Down, FuncKey::PgDn, FuncKey::Ins,  FuncKey::Del,  FuncKey::F1,    FuncKey::F2,
    FuncKey::F3,   FuncKey::F4,   FuncKey::F5,   FuncKey::F6,   FuncKey::F7,    FuncKey::F8,
    FuncKey::F9,   FuncKey::F10,  FuncKey::F11,  FuncKey::F12};

}  // namespace

ShiftStateSource KernelShiftState(int fd) {
  char type = 0;
  // Serves as the test for a console. The reader keeps only the descriptor's number, so `fd` must
  // stay open as long as the reader is used.
  if (::ioctl(fd, KDGKBTYPE, &type) != 0) return {};
  return [fd]() -> std::optional<int> {
    // One byte carries the request in and the state out, so it is set anew at each call.
    char arg = TIOCL_GETSHIFTSTATE;
    if (::ioctl(fd, TIOCLINUX, &arg) != 0) return std::nullopt;
    return static_cast<unsigned char>(arg);
  };
}

bool AltInShiftState(int state) { return (state & kAltBits) != 0; }

BiosKey WithConsoleModifiers(BiosKey key, int state) {
  if (state & kCtrlBits) {
    for (FuncKey k : kCtrlKeys) {
      if (key == FuncKeyCode(k, 0)) return FuncKeyCode(k, kModCtrl);
    }
  }
  // TAB is not in kCtrlKeys, so it gets here even with CTRL held too.
  if ((state & kShiftBits) && key == CharKeyCode(9, 0)) {
    return CharKeyCode(9, kModShift).value_or(key);
  }
  return key;
}

bool ConsoleUsesUtf8(int fd) {
  int mode = 0;  // the kernel writes an int here
  return ::ioctl(fd, KDGKBMODE, &mode) == 0 && mode == K_UNICODE;
}

}  // namespace varquen::terminal
