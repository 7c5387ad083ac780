// How each CP437 code is written to the terminal in each glyph set.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/terminal/render_options.h"

namespace varquen::terminal {

// The G0 character set a glyph needs: either, plain ASCII, or DEC special graphics.
enum class Charset : std::uint8_t { Any, Ascii, DecGraphics };

// The bytes for one cell's glyph (at most 4 UTF-8 bytes) and the character set they need.
struct GlyphOut {
  char bytes[4] = {};
  std::uint8_t size = 0;
  Charset charset = Charset::Any;

  std::string_view Text() const { return {bytes, size}; }
};

// The printable ASCII character standing for a CP437 code on a terminal without UTF-8.
char AsciiStandIn(std::uint8_t code);

// The DEC special graphics character (the byte written while ESC ( 0 is in effect) that draws
// a CP437 code, or 0 when the set has nothing like it.
char DecGraphicsChar(std::uint8_t code);

// What to write for `code` in `set`. Never a control byte: codes 0-31 and 127 are pictures.
GlyphOut GlyphFor(GlyphSet set, std::uint8_t code);

// Identity of what a glyph shows: two codes with equal keys look the same in that set.
std::uint32_t GlyphKey(GlyphSet set, std::uint8_t code);

}  // namespace varquen::terminal
