// Code page 437: every one of the 256 codes as the glyph it shows.
#pragma once

#include <cstdint>
#include <string>

namespace varquen {

// Unicode code point of the glyph of a CP437 code (0-31 and 127 as pictures; 0 as a space).
char32_t Cp437ToUnicode(std::uint8_t code);

// The CP437 code showing a Unicode character, or -1 when code page 437 has none.
// Control characters map to themselves (they are keys, not glyphs, on input).
int UnicodeToCp437(char32_t ch);

// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t ch);

// A CP437 string as UTF-8 text, every byte shown as its glyph.
std::string Cp437ToUtf8(const std::string& text);

}  // namespace varquen
