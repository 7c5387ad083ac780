// Framed boxes: a frame of line-drawing characters around a blank interior, an
// optional title in the top border and an optional drop shadow.
#pragma once

#include <string>

#include <varquen/dialogs/text_encoding.h>
#include <varquen/export.h>

VARQUEN_PUBLIC_BEGIN
namespace varquen {

// FrameStyle: 0 blank frame, 1 single line, 2 double line, any other value no frame.
// ShadowSide: 0 none, 1 left, 2 right, any other value none.
//
// Draws from the cursor, which the caller puts on the box's top-left corner. The
// frame spans width + 2 columns. Side walls are drawn on `height` rows below the top
// border; the bottom border replaces the last of them unless the shadow is on the
// left (and the box not in column 1), in which case it goes below them. Afterwards
// the cursor stands, hidden, in the first interior cell and the colours are boxFore
// on boxBack.
void DrawBox(int height, int width, int style, int shadow, const std::string& title);
// The same with the title in the given encoding (UTF-8 shown as PrintUtf8 shows it).
void DrawBox(int height, int width, int style, int shadow, const std::string& title,
             TextEncoding encoding);

// Shadows the cell under the cursor: its glyph in dark grey on black, or a space for
// glyphs 0-32. The cursor moves on as printing moves it; the colours end at boxFore
// on boxBack.
void ShadowCell();

// `count` copies of the CP437 glyph `code` (none for a count below 1), for PrintText.
std::string Glyphs(int code, int count = 1);

// A separator line across a box, ├ then `width` × ─ then ┤, from column `left` of `row`, in
// the current colours.
void DrawSeparator(int row, int left, int width);

}  // namespace varquen
VARQUEN_PUBLIC_END
