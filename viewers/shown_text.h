// Bytes of a file as the viewers show them: code page 437 glyphs, or UTF-8 mapped to them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varquen {

// `bytes` as CP437 characters. When they are valid UTF-8 holding a non-ASCII character
// (a character cut off at the end of `bytes` is allowed and dropped), each character
// becomes its CP437 code, or "?" where code page 437 has none; otherwise every byte stays
// the glyph it is.
std::string ShownText(std::string_view bytes);

// The same bytes as UTF-8 to print as themselves (PrintUtf8) where they are valid UTF-8 holding
// a non-ASCII character, a character cut off at their end left out; nullopt for the others,
// which show as glyphs.
std::optional<std::string> ShownUtf8(std::string_view bytes);

}  // namespace varquen
