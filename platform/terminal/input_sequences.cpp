#include "platform/terminal/input_sequences.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/terminal/input_csi.h"
#include "platform/terminal/input_events.h"
#include "platform/terminal/input_keys.h"
#include "platform/terminal/input_kitty.h"
#include "platform/terminal/input_reports.h"
#include "platform/terminal/input_utf8.h"
#include "platform/terminal/input_win32.h"

namespace varquen::terminal {
namespace {

using Status = ItemStep::Status;
using Kind = InputEvent::Kind;

constexpr char kEsc = '\x1b';
constexpr int kPasteStart = 200;
constexpr int kModifyOtherKeys = 27;
constexpr int kKittyKeypadBegin = 57427;

constexpr int kKeyMods = kModShift | kModAlt | kModCtrl;

using Opens = ItemStep::Opens;

ItemStep Done(std::size_t length, Opens opens = Opens::Nothing) {
  return {Status::Done, length, opens};
}
ItemStep NeedMore() { return {Status::NeedMore, 0, Opens::Nothing}; }

// The step of an item that began `offset` bytes earlier.
ItemStep After(std::size_t offset, ItemStep step) {
  if (step.status != Status::NeedMore) step.length += offset;
  return step;
}

// ----- typed bytes and characters -----

// A character of U+0080-U+00FF keeps its code point: it may be an 8-bit ALT+key (xterm's
// eightBitInput) that the host can tell by ALT being held.
void AppendTypedChar(std::vector<InputEvent>& out, char32_t cp, int mods) {
  const std::size_t before = out.size();
  if (auto code = TypedCharCode(cp)) AppendCharKey(out, *code, mods);
  if (cp < 0x80 || cp > 0xFF || mods != 0) return;
  if (out.size() == before) AppendKey(out, BiosKey{0, 0}, 0);
  out.back().value = static_cast<int>(cp);
}

ItemStep ReadTyped(std::string_view bytes, int mods, std::vector<InputEvent>& out) {
  const auto b = static_cast<std::uint8_t>(bytes[0]);
  if (b < 0x80) {
    AppendCharKey(out, b == 0x7F ? 8 : b, mods);  // DEL is the BACKSPACE key
    return Done(1);
  }
  const Utf8Char c = DecodeUtf8(bytes);
  if (c.status == Utf8Char::Status::NeedMore) return NeedMore();
  if (c.status == Utf8Char::Status::Char) AppendTypedChar(out, c.cp, mods);
  return Done(c.length);
}

// ----- keys of the CSI and SS3 forms -----

struct TildeKey {
  FuncKey key;
  int mods;
};

// CSI n ~ of VT220, xterm, rxvt, tmux/screen and the Linux console.
std::optional<TildeKey> TildeKeyOf(int n) {
  switch (n) {
    case 1:
    case 7: return TildeKey{FuncKey::Home, 0};
    case 2: return TildeKey{FuncKey::Ins, 0};
    case 3: return TildeKey{FuncKey::Del, 0};
    case 4:
    case 8: return TildeKey{FuncKey::End, 0};
    case 5: return TildeKey{FuncKey::PgUp, 0};
    case 6: return TildeKey{FuncKey::PgDn, 0};
    case 23: return TildeKey{FuncKey::F11, 0};
    case 24: return TildeKey{FuncKey::F12, 0};
    // F13-F20 at 25-34: what rxvt and the Linux console send for SHIFT+F3 .. SHIFT+F10
    case 25: return TildeKey{FuncKey::F3, kModShift};
    case 26: return TildeKey{FuncKey::F4, kModShift};
    case 28: return TildeKey{FuncKey::F5, kModShift};
    case 29: return TildeKey{FuncKey::F6, kModShift};
    case 31: return TildeKey{FuncKey::F7, kModShift};
    case 32: return TildeKey{FuncKey::F8, kModShift};
    case 33: return TildeKey{FuncKey::F9, kModShift};
    case 34: return TildeKey{FuncKey::F10, kModShift};
    case kKittyKeypadBegin: return TildeKey{FuncKey::Begin, 0};
    default: break;
  }
  if (n >= 11 && n <= 15) return TildeKey{FunctionKey(n - 11), 0};
  if (n >= 17 && n <= 21) return TildeKey{FunctionKey(n - 12), 0};
  return std::nullopt;
}

// CSI n ; modifiers[:event] ~; true for the paste opener.
bool DispatchTilde(const ControlSequence& seq, int extraMods, std::vector<InputEvent>& out) {
  const int n = seq.Get(0, 0, -1);
  if (n == kPasteStart) return true;
  if (n == kModifyOtherKeys && seq.fields >= 3) {
    AppendModifiedOtherKey(seq, extraMods, out);
    return false;
  }
  const KeyModifiers m = ReadKeyModifiers(seq, 1);
  const auto key = TildeKeyOf(n);
  if (key && m.event != kEventRelease) {
    AppendFuncKey(out, key->key, (m.bits & kKeyMods) | key->mods | extraMods);
  }
  return false;
}

// rxvt's CSI n $ (SHIFT), CSI n ^ (CTRL), CSI n @ (CTRL+SHIFT).
void DispatchRxvtTilde(const ControlSequence& seq, int extraMods, std::vector<InputEvent>& out) {
  const int mods = seq.final == '$'   ? kModShift
                   : seq.final == '^' ? kModCtrl
                                      : kModCtrl | kModShift;
  if (const auto key = TildeKeyOf(seq.Get(0, 0, -1))) {
    AppendFuncKey(out, key->key, mods | key->mods | extraMods);
  }
}

// rxvt's SHIFT form that nothing followed: ESC [ n $, with another ESC first for ALT.
void ReadLastRxvtShiftKey(std::string_view bytes, std::vector<InputEvent>& out) {
  int extraMods = 0;
  if (bytes.starts_with("\x1b\x1b")) {
    extraMods = kModAlt;
    bytes.remove_prefix(1);
  }
  if (!bytes.starts_with("\x1b[")) return;
  const std::string_view body = bytes.substr(2);
  // The parameters before the '$', which the scan holds while it waits for the next byte.
  SequenceScan scan = ScanControlSequence(body, true);
  if (scan.status != SequenceScan::Status::NeedMore || scan.seq.malformed) return;
  if (scan.seq.marker != 0 || scan.seq.intermediate != 0 || scan.seq.fields == 0) return;
  scan.seq.final = '$';
  DispatchRxvtTilde(scan.seq, extraMods, out);
}

// The keys whose final byte names them: cursor keys, Home/End, F1-F4, keypad 5.
std::optional<FuncKey> LetterKeyOf(char final) {
  switch (final) {
    case 'A': return FuncKey::Up;
    case 'B': return FuncKey::Down;
    case 'C': return FuncKey::Right;
    case 'D': return FuncKey::Left;
    case 'H': return FuncKey::Home;
    case 'F': return FuncKey::End;
    case 'E':
    case 'G': return FuncKey::Begin;
    case 'P': return FuncKey::F1;
    case 'Q': return FuncKey::F2;
    case 'R': return FuncKey::F3;
    case 'S': return FuncKey::F4;
    default: return std::nullopt;
  }
}

// rxvt's SHIFT+cursor keys CSI a..d (SS3 a..d with CTRL): Up, Down, Right, Left.
std::optional<FuncKey> RxvtArrowOf(char final) {
  switch (final) {
    case 'a': return FuncKey::Up;
    case 'b': return FuncKey::Down;
    case 'c': return FuncKey::Right;
    case 'd': return FuncKey::Left;
    default: return std::nullopt;
  }
}

void DispatchLetterKey(const ControlSequence& seq, int extraMods, std::vector<InputEvent>& out) {
  const KeyModifiers m = ReadKeyModifiers(seq, 1);
  // The key forms carry 1 (or nothing) before the modifiers; anything else is no key.
  if (m.event == kEventRelease || seq.Get(0, 0, 1) != 1) return;
  const int mods = (m.bits & kKeyMods) | extraMods;
  if (seq.final == 'Z') {
    AppendCharKey(out, 9, mods | kModShift);
  } else if (auto arrow = RxvtArrowOf(seq.final)) {
    AppendFuncKey(out, *arrow, mods | kModShift);
  } else if (seq.final == 'R') {
    // A cursor-position reply, CSI row ; col R, always carries both numbers and never an
    // event type. So F3 is a bare CSI R (the kitty protocol's), CSI 1 ; m R with a
    // modifier, or CSI 1 ; m : event R (foot).
    const bool hasEvent = seq.fields >= 2 && seq.value[1][1] >= 0;
    if (seq.fields == 0 || (seq.fields >= 2 && (m.bits != 0 || hasEvent))) {
      AppendFuncKey(out, FuncKey::F3, mods);
    }
  } else if (auto key = LetterKeyOf(seq.final)) {
    AppendFuncKey(out, *key, mods);
  }
}

// ----- CSI -----

void DispatchPrivateCsi(const ControlSequence& seq, int extraMods, std::vector<InputEvent>& out) {
  if (seq.marker == '<' && (seq.final == 'M' || seq.final == 'm') && seq.fields == 3) {
    AppendMouseReport(seq.Get(0, 0, -1), seq.Get(1, 0, 0), seq.Get(2, 0, 0), seq.final == 'm',
                      extraMods, out);
  } else if (seq.marker == '?' && seq.final == 'u') {
    AppendSimple(out, Kind::KittyFlags, seq.Get(0, 0, 0));
  } else if (seq.marker == '?' && seq.final == 'c') {
    AppendSimple(out, Kind::DeviceAttributes);
  } else if (seq.marker == '>' && seq.final == 'c') {
    AppendSimple(out, Kind::SecondaryAttributes, seq.Get(0, 0, 0));
    out.back().detail = seq.Get(1, 0, 0);
  }
  // Everything else with a marker is a reply nobody asked this decoder about.
}

// What a whole CSI sequence means; true for the paste opener.
bool DispatchCsi(const ControlSequence& seq, int extraMods, std::vector<InputEvent>& out) {
  if (seq.malformed || seq.intermediate != 0) return false;
  if (seq.marker != 0) {
    DispatchPrivateCsi(seq, extraMods, out);
    return false;
  }
  switch (seq.final) {
    case '~': return DispatchTilde(seq, extraMods, out);
    case '$':
    case '^':
    case '@': DispatchRxvtTilde(seq, extraMods, out); return false;
    case 'u': AppendKittyKey(seq, extraMods, out); return false;
    case '_':
      if (IsWin32KeyRecord(seq)) AppendWin32KeyRecord(seq, out);
      return false;
    case 'I':
    case 'O':
      if (seq.fields == 0) AppendSimple(out, seq.final == 'I' ? Kind::FocusIn : Kind::FocusOut);
      return false;
    case 'M':  // urxvt's decimal mouse report CSI b ; x ; y M (b + 32)
      if (seq.fields == 3) {
        AppendMouseReport(seq.Get(0, 0, 0) - 32, seq.Get(1, 0, 0), seq.Get(2, 0, 0), false,
                          extraMods, out);
      }
      return false;
    default: DispatchLetterKey(seq, extraMods, out); return false;
  }
}

// X10 mouse report: CSI M and three raw bytes, each 32 + value.
ItemStep ReadX10Mouse(std::string_view rest, int extraMods, std::vector<InputEvent>& out) {
  for (std::size_t k = 0; k < 3; ++k) {
    if (k >= rest.size()) return NeedMore();
    if (static_cast<std::uint8_t>(rest[k]) < 0x20) return Done(k);  // broken: keep that byte
  }
  AppendMouseReport(static_cast<std::uint8_t>(rest[0]) - 32,
                    static_cast<std::uint8_t>(rest[1]) - 32,
                    static_cast<std::uint8_t>(rest[2]) - 32, false, extraMods, out);
  return Done(3);
}

// The Linux console's F1-F5: CSI [ A .. CSI [ E. `body` starts at the second '['.
ItemStep ReadLinuxFunctionKey(std::string_view body, int extraMods, std::vector<InputEvent>& out) {
  if (body.size() < 2) return NeedMore();
  const auto b = static_cast<std::uint8_t>(body[1]);
  if (b >= 'A' && b <= 'E') {
    AppendFuncKey(out, FunctionKey(b - 'A'), extraMods);
    return Done(2);
  }
  return b >= 0x40 && b <= 0x7E ? Done(2) : Done(1);
}

// `body` follows ESC [.
ItemStep ReadCsi(std::string_view body, int extraMods, std::vector<InputEvent>& out) {
  if (body.empty()) return NeedMore();
  if (body[0] == '[') return ReadLinuxFunctionKey(body, extraMods, out);
  const SequenceScan scan = ScanControlSequence(body, true);
  switch (scan.status) {
    case SequenceScan::Status::NeedMore: return NeedMore();
    case SequenceScan::Status::Broken: return Done(scan.length);
    case SequenceScan::Status::Overlong: return {Status::Overlong, scan.length, Opens::Nothing};
    case SequenceScan::Status::Complete: break;
  }
  const ControlSequence& seq = scan.seq;
  if (seq.final == 'M' && seq.fields == 0 && seq.marker == 0 && seq.intermediate == 0) {
    return After(scan.length, ReadX10Mouse(body.substr(scan.length), extraMods, out));
  }
  const bool paste = DispatchCsi(seq, extraMods, out);
  return Done(scan.length, paste ? Opens::Paste : Opens::Nothing);
}

// ----- SS3 -----

void DispatchSs3(const ControlSequence& seq, int extraMods, std::vector<InputEvent>& out) {
  if (seq.malformed || seq.intermediate != 0 || seq.marker != 0) return;
  // Some terminals put the modifier right after SS3 (ESC O 5 D), others as CSI does.
  const KeyModifiers m = ReadKeyModifiers(seq, seq.fields >= 2 ? 1 : 0);
  const int mods = (m.bits & kKeyMods) | extraMods;
  const char f = seq.final;
  if (f == 'M') {
    AppendCharKey(out, 13, mods);  // keypad ENTER
  } else if (f >= 'j' && f <= 'y') {
    const auto ch = static_cast<std::uint8_t>("*+,-./0123456789"[f - 'j']);
    if (auto key = KeypadCharCode(ch, mods)) AppendKey(out, *key, mods);
  } else if (f == 'X') {
    if (auto key = KeypadCharCode('=', mods)) AppendKey(out, *key, mods);
  } else if (auto arrow = RxvtArrowOf(f)) {
    AppendFuncKey(out, *arrow, mods | kModCtrl);
  } else if (auto key = LetterKeyOf(f)) {
    AppendFuncKey(out, *key, mods);
  }
}

// `body` follows ESC O.
ItemStep ReadSs3(std::string_view body, int extraMods, std::vector<InputEvent>& out) {
  if (body.empty()) return NeedMore();
  const SequenceScan scan = ScanControlSequence(body, false);
  switch (scan.status) {
    case SequenceScan::Status::NeedMore: return NeedMore();
    case SequenceScan::Status::Broken: return Done(scan.length);
    case SequenceScan::Status::Overlong: return {Status::Overlong, scan.length, Opens::Nothing};
    case SequenceScan::Status::Complete: break;
  }
  DispatchSs3(scan.seq, extraMods, out);
  return Done(scan.length);
}

// ----- ESC -----

// ESC [ or ESC O sequences; `extraMods` is ALT when another ESC came first.
ItemStep ReadIntroducedSequence(std::string_view bytes, int extraMods,
                                std::vector<InputEvent>& out) {
  if (bytes[1] == '[') return After(2, ReadCsi(bytes.substr(2), extraMods, out));
  return After(2, ReadSs3(bytes.substr(2), extraMods, out));
}

// ESC ESC: ALT + the sequence that follows, or ESC twice.
ItemStep ReadDoubleEscape(std::string_view bytes, std::vector<InputEvent>& out) {
  if (bytes.size() < 3) return NeedMore();
  if (bytes[2] == '[' || bytes[2] == 'O') {
    return After(1, ReadIntroducedSequence(bytes.substr(1), kModAlt, out));
  }
  AppendCharKey(out, 27, 0);
  return Done(1);
}

// ESC + a typed key: that key with ALT. ESC before a broken byte is the ESC key.
ItemStep ReadAltKey(std::string_view bytes, std::vector<InputEvent>& out) {
  const std::string_view rest = bytes.substr(1);
  if (static_cast<std::uint8_t>(rest[0]) >= 0x80 &&
      DecodeUtf8(rest).status == Utf8Char::Status::Invalid) {
    AppendCharKey(out, 27, 0);
    return Done(1);
  }
  return After(1, ReadTyped(rest, kModAlt, out));
}

ItemStep ReadEscape(std::string_view bytes, std::vector<InputEvent>& out) {
  if (bytes.size() < 2) return NeedMore();
  const char b = bytes[1];
  if (b == '[' || b == 'O') return ReadIntroducedSequence(bytes, 0, out);
  if (b == kEsc) return ReadDoubleEscape(bytes, out);
  if (IsStringIntroducer(b)) {
    // Alone, as a terminal sends ALT+] or ALT+P, it is that key once the ESC wait is over.
    if (bytes.size() < 3) return NeedMore();
    return Done(2, Opens::String);
  }
  return ReadAltKey(bytes, out);
}

}  // namespace

bool IsMouseReport(const ControlSequence& seq) {
  if (seq.malformed || seq.intermediate != 0) return false;
  if (seq.marker == '<') return (seq.final == 'M' || seq.final == 'm') && seq.fields == 3;
  return seq.marker == 0 && seq.final == 'M' && (seq.fields == 0 || seq.fields == 3);
}

bool IsStringIntroducer(char b) { return b == ']' || b == 'P' || b == '_' || b == '^' || b == 'X'; }

void ReadTimedOutItem(std::string_view bytes, std::vector<InputEvent>& out) {
  if (std::all_of(bytes.begin(), bytes.end(), [](char b) { return b == kEsc; })) {
    for (std::size_t i = 0; i < bytes.size(); ++i) AppendCharKey(out, 27, 0);
    return;
  }
  const bool introducer = bytes.size() == 2 && bytes[0] == kEsc &&
                          (bytes[1] == '[' || bytes[1] == 'O' || IsStringIntroducer(bytes[1]));
  if (introducer) {
    AppendCharKey(out, static_cast<std::uint8_t>(bytes[1]), kModAlt);
  } else if (!bytes.empty() && bytes.back() == '$') {
    ReadLastRxvtShiftKey(bytes, out);
  }
}

ItemStep ReadInputItem(std::string_view bytes, std::vector<InputEvent>& out) {
  if (bytes[0] == kEsc) return ReadEscape(bytes, out);
  return ReadTyped(bytes, 0, out);
}

}  // namespace varquen::terminal
