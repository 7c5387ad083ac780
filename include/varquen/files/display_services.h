// Display wrappers: a screen filled with one pattern, the 8x8 font and banner letters.
#pragma once

#include <cstdint>
#include <string>

#include <varquen/export.h>

VARQUEN_PUBLIC_BEGIN
namespace varquen {

// Fills all 2000 cells: 0 blanks the screen to black; 1, 2, 3 the shades ░ ▒ ▓ and 4 or
// more the full block █ in patternFore on patternBack. The cursor goes to row 1, column 1.
void FillScreen(int pattern);

// The font the display service reports for `selector`: 3 is the 8x8 font (its first 128
// glyphs, as on the PC, the rest follows), 4 its upper half. charHeight is the scan lines
// of the current font, lastRow the last text row counted from 0; fontSeg:fontOff the
// font's address (0:0 for a font that is not held).
void GetFontInfo(int selector, int& charHeight, int& lastRow, std::int32_t& fontSeg,
                 std::int32_t& fontOff);
// The byte of display memory at fontSeg:fontOff (0 outside the fonts held).
int FontByte(std::int32_t fontSeg, std::int32_t fontOff);

// The first character of `ch` eight times enlarged, as 8 x 8 cells from the cursor: `pixel`
// where the glyph has a pixel, a space where not. Only what fits on the screen is drawn. The
// cursor ends where it started, hidden.
void BigChar(const std::string& ch, const std::string& pixel);
// A banner of enlarged characters on the 8 rows from the cursor row, from column 1; the
// cursor then goes 8 rows down when another banner line fits below, and to column 1.
void BigText(const std::string& text, const std::string& pixel);

}  // namespace varquen
VARQUEN_PUBLIC_END
