// The terminal as the renderer last left it (pen, character set, cursor) and the primitives
// that write to it while keeping that record true.
#pragma once

#include <string>
#include <string_view>

#include "platform/terminal/render_glyphs.h"
#include "platform/terminal/render_style.h"

namespace varquen::terminal {

// Rows and columns are the screen's (1-based); the screen's top-left cell is the terminal's
// (top + 1, left + 1), so a centred screen is addressed as the top-left one.
struct TermState {
  ColorDepth depth = ColorDepth::TrueColor;
  int cols = 80;  // the terminal's width from the screen's first column: the cursor never
                  // passes its last column
  int top = 0;    // terminal rows above the screen
  int left = 0;   // terminal columns left of the screen
  Pen pen;        // the rendition in effect
  Charset charset = Charset::Ascii;  // what G0 holds
  int row = 0;                       // the terminal cursor, 1-based; 0 = not known
  int col = 0;
};

// The shortest sequence (CUP, CHA, CR, CUF, CUB, BS, CUU, CUD) that moves the cursor from
// where `term` has it to (row, col).
std::string MoveSequence(const TermState& term, int row, int col);

// Appends that movement and records the new position.
void AppendMove(TermState& term, int row, int col, std::string& out);

// Appends one glyph at the cursor in `look`: SGR and character set switched as needed, the
// cursor advanced (after the last column of the terminal its column is no longer known).
void AppendCell(TermState& term, const GlyphOut& glyph, const Look& look, std::string& out);

// Appends one character given as UTF-8 (with its combining mark) that takes `columns` cells,
// in `look`, with G0 as ASCII; the cursor advanced past its cells.
void AppendText(TermState& term, std::string_view utf8, int columns, const Look& look,
                std::string& out);

// Puts G0 back to ASCII if DEC graphics is in effect.
void AppendAsciiCharset(TermState& term, std::string& out);

}  // namespace varquen::terminal
