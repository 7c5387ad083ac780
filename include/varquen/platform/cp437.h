// Code page 437: every one of the 256 codes as the glyph it shows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <varquen/export.h>

VARQUEN_PUBLIC_BEGIN
namespace varquen {

// Unicode code point of the glyph of a CP437 code (0-31 and 127 as pictures; 0 as a space).
char32_t Cp437ToUnicode(std::uint8_t code);

// The CP437 code showing a Unicode character, or -1 when code page 437 has none.
// Control characters map to themselves (they are keys, not glyphs, on input).
int UnicodeToCp437(char32_t ch);

// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t ch);

// A CP437 string as UTF-8 text, every byte shown as its glyph (the reverse of Cp437).
std::string Cp437ToUtf8(std::string_view text);

// UTF-8 text (a program's own string literals) as the CP437 string the routines take:
// Cp437("Größe ─") shows as written. A character code page 437 lacks, and every broken
// byte, becomes '?'; control characters stay as they are.
std::string Cp437(std::string_view utf8);

}  // namespace varquen
VARQUEN_PUBLIC_END
