#include "platform/terminal/input_win32.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/terminal/input_events.h"
#include "platform/terminal/input_keys.h"

namespace varquen::terminal {
namespace {

// Windows virtual keys and control-key state bits.
constexpr int kVkMenu = 0x12;  // either ALT
constexpr int kRightAlt = 0x01, kLeftAlt = 0x02, kRightCtrl = 0x04, kLeftCtrl = 0x08;
constexpr int kShift = 0x10;
// A held key's record may stand for many presses; more than this at once is a flood.
constexpr int kMaxRepeat = 32;

std::optional<FuncKey> FuncKeyOfVk(int vk) {
  switch (vk) {
    case 0x0C: return FuncKey::Begin;  // VK_CLEAR: keypad 5 without NumLock
    case 0x21: return FuncKey::PgUp;
    case 0x22: return FuncKey::PgDn;
    case 0x23: return FuncKey::End;
    case 0x24: return FuncKey::Home;
    case 0x25: return FuncKey::Left;
    case 0x26: return FuncKey::Up;
    case 0x27: return FuncKey::Right;
    case 0x28: return FuncKey::Down;
    case 0x2D: return FuncKey::Ins;
    case 0x2E: return FuncKey::Del;
    default: break;
  }
  if (vk >= 0x70 && vk <= 0x7B) return FunctionKey(vk - 0x70);  // VK_F1 .. VK_F12
  return std::nullopt;
}

// SHIFT, CTRL, ALT, the Windows keys and the locks, which type nothing themselves.
bool IsModifierVk(int vk) {
  return (vk >= 0x10 && vk <= 0x12) || vk == 0x14 || vk == 0x5B || vk == 0x5C || vk == 0x90 ||
         vk == 0x91 || (vk >= 0xA0 && vk <= 0xA5);
}

int ModifiersOf(int state, int ch) {
  // AltGr is reported as right ALT with left CTRL: a character typed with it is plain.
  const bool altGr = (state & kRightAlt) && (state & kLeftCtrl) && ch >= 0x20;
  int mods = 0;
  if (state & kShift) mods |= kModShift;
  if (!altGr && (state & (kLeftAlt | kRightAlt))) mods |= kModAlt;
  if (!altGr && (state & (kLeftCtrl | kRightCtrl))) mods |= kModCtrl;
  return mods;
}

// The character a key types: the record's own, or, where CTRL and ALT left it none, the
// letter or digit of its virtual key.
int CharacterOf(int vk, int uc) {
  if (uc != 0) return uc;
  if (vk >= 0x41 && vk <= 0x5A) return 'a' + vk - 0x41;
  if (vk >= 0x30 && vk <= 0x39) return vk;
  return 0;
}

std::optional<BiosKey> KeyOf(int vk, int scan, int uc, int state) {
  const int ch = CharacterOf(vk, uc);
  const int mods = ModifiersOf(state, ch);
  if (const auto key = FuncKeyOfVk(vk); key && uc == 0) return FuncKeyCode(*key, mods);
  if (ch == 0) return std::nullopt;
  std::optional<std::uint8_t> code;
  if (ch < 0x20 || ch == 0x7F) {
    code = static_cast<std::uint8_t>(ch == 0x7F ? 8 : ch);  // control characters are their keys
  } else {
    code = TypedCharCode(static_cast<char32_t>(ch));
  }
  if (!code) return std::nullopt;
  std::optional<BiosKey> key = CharKeyCode(*code, mods);
  // A character typed without CTRL or ALT carries the key's own scan code, as a BIOS does.
  if (key && (mods & (kModCtrl | kModAlt)) == 0 && key->ascii != 0 && scan > 0 && scan < 0x80)
    key->scan = static_cast<std::uint8_t>(scan);
  return key;
}

}  // namespace

bool IsWin32KeyRecord(const ControlSequence& seq) {
  return seq.final == '_' && seq.marker == 0 && seq.intermediate == 0 && !seq.malformed &&
         seq.fields <= 6;
}

void AppendWin32KeyRecord(const ControlSequence& seq, std::vector<InputEvent>& out) {
  const int vk = seq.Get(0, 0, 0), scan = seq.Get(1, 0, 0), uc = seq.Get(2, 0, 0);
  const bool down = seq.Get(3, 0, 0) == 1;
  const int state = seq.Get(4, 0, 0);
  const int repeat = std::clamp(seq.Get(5, 0, 1), 1, kMaxRepeat);
  const std::size_t first = out.size();
  if (vk == kVkMenu) {
    AppendSimple(out, down ? InputEvent::Kind::AltPress : InputEvent::Kind::AltRelease);
  } else if (down && !IsModifierVk(vk)) {
    if (const auto key = KeyOf(vk, scan, uc, state)) {
      const int mods = ModifiersOf(state, CharacterOf(vk, uc));
      for (int i = 0; i < repeat; ++i) AppendKey(out, *key, mods);
    }
  }
  // Marked, so that the host knows the terminal speaks in records.
  for (std::size_t i = first; i < out.size(); ++i) out[i].keyRecord = true;
}

}  // namespace varquen::terminal
