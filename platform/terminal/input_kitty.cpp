#include "platform/terminal/input_kitty.h"

#include <optional>

#include "platform/terminal/input_events.h"
#include "platform/terminal/input_keys.h"

namespace varquen::terminal {
namespace {

constexpr int kModCapsLock = 64;

// Key numbers of the protocol's private-use area.
constexpr int kFirstPrivateKey = 57344;
constexpr int kLastPrivateKey = 63743;
constexpr int kKeypad0 = 57399;  // KP_0 .. KP_9, then the keypad's other keys
constexpr int kKeypadEnter = 57414;
constexpr int kKeypadLeft = 57417;  // KP_LEFT .. KP_BEGIN
constexpr int kKeypadBegin = 57427;
constexpr int kLeftAlt = 57443;
constexpr int kRightAlt = 57449;

// Characters of KP_0 .. KP_SEPARATOR (KP_ENTER is handled on its own).
constexpr char kKeypadChars[] = "0123456789./*-+\r=,";

// KP_LEFT .. KP_BEGIN in protocol order.
constexpr FuncKey kKeypadFuncKeys[] = {
    FuncKey::Left, FuncKey::Right, FuncKey::Up,  FuncKey::Down, FuncKey::PgUp,  FuncKey::PgDn,
    FuncKey::Home, FuncKey::End,   FuncKey::Ins, FuncKey::Del,  FuncKey::Begin,
};

bool IsLatin1Lower(char32_t cp) { return cp >= 0xE0 && cp <= 0xFE && cp != 0xF7; }
bool IsLatin1Upper(char32_t cp) { return cp >= 0xC0 && cp <= 0xDE && cp != 0xD7; }

char32_t Shifted(char32_t cp) {
  if (cp < 0x80) return UsShifted(cp);
  return IsLatin1Lower(cp) ? cp - 0x20 : cp;
}

char32_t WithCapsLock(char32_t cp) {
  if ((cp >= 'a' && cp <= 'z') || IsLatin1Lower(cp)) return cp - 0x20;
  if ((cp >= 'A' && cp <= 'Z') || IsLatin1Upper(cp)) return cp + 0x20;
  return cp;
}

// A key given by its character, with the modifiers (SHIFT already applied to `cp`).
bool AppendCodeKey(char32_t cp, int mods, std::vector<InputEvent>& out) {
  switch (cp) {
    case 8:
    case 127: AppendCharKey(out, 8, mods); return true;
    case 9:
    case 13:
    case 27: AppendCharKey(out, static_cast<std::uint8_t>(cp), mods); return true;
    default: break;
  }
  std::optional<std::uint8_t> ch;
  if (mods & (kModAlt | kModCtrl)) {
    ch = cp < 0x80 ? std::optional<std::uint8_t>(static_cast<std::uint8_t>(cp)) : TypedCharCode(cp);
  } else {
    ch = TypedCharCode(cp);
  }
  if (!ch) return false;
  const std::size_t before = out.size();
  AppendCharKey(out, *ch, mods & (kModAlt | kModCtrl));
  return out.size() > before;
}

// Keypad and other private-use keys; true when `code` is one of them.
bool AppendPrivateKey(int code, int mods, std::vector<InputEvent>& out) {
  if (code < kFirstPrivateKey || code > kLastPrivateKey) return false;
  if (code == kKeypadEnter) {
    AppendCharKey(out, 13, mods);
  } else if (code >= kKeypad0 && code < kKeypadLeft) {
    const auto ch = static_cast<std::uint8_t>(kKeypadChars[code - kKeypad0]);
    if (auto key = KeypadCharCode(ch, mods)) AppendKey(out, *key, mods);
  } else if (code >= kKeypadLeft && code <= kKeypadBegin) {
    AppendFuncKey(out, kKeypadFuncKeys[code - kKeypadLeft], mods);
  }
  return true;  // other private keys (media, lock and modifier keys) have no PC code
}

// The text field: what the key types, as code points.
void AppendTextField(const ControlSequence& seq, std::vector<InputEvent>& out) {
  for (int sub = 0; sub < kMaxSubfields; ++sub) {
    const int cp = seq.Get(2, sub, -1);
    if (cp < 0) break;
    AppendCodeKey(static_cast<char32_t>(cp), 0, out);
  }
}

// A key that types a character: ALT and CTRL combine with the key itself (or its
// place in the US layout); otherwise it types its text, its shifted key or itself.
void AppendTextKey(const ControlSequence& seq, int code, int bits, std::vector<InputEvent>& out) {
  const int mods = bits & (kModShift | kModAlt | kModCtrl);
  if (mods & (kModAlt | kModCtrl)) {
    if (code > 0 && AppendCodeKey(static_cast<char32_t>(code), mods, out)) return;
    const int base = seq.Get(0, 2, -1);
    if (base > 0) AppendCodeKey(static_cast<char32_t>(base), mods, out);
    return;
  }
  if (seq.Get(2, 0, -1) >= 0) {
    AppendTextField(seq, out);
    return;
  }
  if (code <= 0) return;
  auto cp = static_cast<char32_t>(code);
  if (mods & kModShift) {
    const int shifted = seq.Get(0, 1, -1);
    cp = shifted > 0 ? static_cast<char32_t>(shifted) : Shifted(cp);
  }
  if (bits & kModCapsLock) cp = WithCapsLock(cp);
  AppendCodeKey(cp, mods, out);
}

}  // namespace

KeyModifiers ReadKeyModifiers(const ControlSequence& seq, int field) {
  const int raw = seq.Get(field, 0, 1);
  return {raw >= 1 ? (raw - 1) & 0xFF : 0, seq.Get(field, 1, kEventPress)};
}

void AppendKittyKey(const ControlSequence& seq, int extraMods, std::vector<InputEvent>& out) {
  const int code = seq.Get(0, 0, 0);
  const KeyModifiers m = ReadKeyModifiers(seq, 1);
  if (code == kLeftAlt || code == kRightAlt) {
    AppendSimple(
        out, m.event == kEventRelease ? InputEvent::Kind::AltRelease : InputEvent::Kind::AltPress);
    return;
  }
  if (m.event == kEventRelease) return;
  const int bits = m.bits | extraMods;
  if (AppendPrivateKey(code, bits & (kModShift | kModAlt | kModCtrl), out)) return;
  AppendTextKey(seq, code, bits, out);
}

void AppendModifiedOtherKey(const ControlSequence& seq, int extraMods,
                            std::vector<InputEvent>& out) {
  const KeyModifiers m = ReadKeyModifiers(seq, 1);
  const int code = seq.Get(2, 0, -1);
  if (code < 0 || m.event == kEventRelease) return;
  const int mods = (m.bits | extraMods) & (kModShift | kModAlt | kModCtrl);
  AppendCodeKey(static_cast<char32_t>(code), mods, out);
}

}  // namespace varquen::terminal
