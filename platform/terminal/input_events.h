// Building the decoder's events from keys: the shared last step of every key form.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <varquen/platform/cp437.h>

#include "platform/terminal/input_decoder.h"
#include "platform/terminal/input_keys.h"

namespace varquen::terminal {

inline void AppendKey(std::vector<InputEvent>& out, BiosKey key, int mods) {
  InputEvent event;
  event.kind = InputEvent::Kind::Key;
  event.key = key;
  event.alt = (mods & kModAlt) != 0;
  out.push_back(event);
}

inline void AppendFuncKey(std::vector<InputEvent>& out, FuncKey key, int mods) {
  AppendKey(out, FuncKeyCode(key, mods), mods);
}

// A character key (CP437 code, or a control code standing for its key).
inline void AppendCharKey(std::vector<InputEvent>& out, std::uint8_t ch, int mods) {
  if (auto key = CharKeyCode(ch, mods)) AppendKey(out, *key, mods);
}

// The CP437 code under which a typed character is a key, or nothing: characters code
// page 437 lacks, and those whose code would be a control code (the arrows, the
// card suits ...), since typing a glyph must never act as CTRL+letter.
inline std::optional<std::uint8_t> TypedCharCode(char32_t cp) {
  if (cp < 0x20 || cp == 0x7F) return std::nullopt;
  const int code = UnicodeToCp437(cp);
  if (code < 0x20) return std::nullopt;
  return static_cast<std::uint8_t>(code);
}

inline void AppendSimple(std::vector<InputEvent>& out, InputEvent::Kind kind, int value = 0) {
  InputEvent event;
  event.kind = kind;
  event.value = value;
  out.push_back(event);
}

}  // namespace varquen::terminal
