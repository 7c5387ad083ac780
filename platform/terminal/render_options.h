// What the renderer may use on a terminal: colour depth, glyph set, synchronized updates.
#pragma once

namespace varquen::terminal {

enum class ColorDepth {
  Monochrome,  // no colour at all: attributes only (bold, reverse, blink)
  Linux8,      // the Linux console: 8 colours, bold for bright fore, blink for bright back
  Ansi16,      // the 16 ANSI colours (CGA -> ANSI swaps the red and blue bits)
  Palette256,  // nearest of the xterm 256-colour palette
  TrueColor,   // exact VGA RGB (brown is #AA5500)
};

enum class GlyphSet {
  Unicode,      // the CP437 -> Unicode table, as UTF-8
  DecGraphics,  // ASCII plus the DEC special graphics set for lines (no UTF-8 locale)
  Ascii,        // plain ASCII only
};

struct RenderOptions {
  ColorDepth depth = ColorDepth::TrueColor;
  GlyphSet glyphs = GlyphSet::Unicode;
  bool synchronized = true;  // wrap each frame in DEC 2026 begin/end
  // Set the cursor's colour (OSC 12) to the foreground of the cell under it, as a PC's
  // hardware cursor shows, and give the terminal's own back at exit (OSC 112).
  bool cursorColour = false;
  // The terminal's 16 palette colours are the VGA's (it answered them so, or the host set
  // them with OSC 4 for the run): the 16 ANSI colour numbers show the VGA colours exactly.
  bool vgaPalette = false;
  // In a window larger than 80x25 the screen sits in its middle; false: the top-left corner.
  bool centred = true;
  // The terminal erases (EL, ECH, ED) in the pen's background colour (terminfo's bce), so a
  // run of blanks in any background can be erased rather than written.
  bool backColorErase = false;
  // Give the cursor the frame's shape (DECSCUSR, the Linux console's own sequence) and the
  // terminal's own back at exit; false: the terminal's shape is never touched.
  bool cursorShape = true;
};

// The depth the renderer writes colours in: the short ANSI forms wherever the palette is
// known to be the VGA's, otherwise the detected depth.
ColorDepth WrittenDepth(const RenderOptions& options);

}  // namespace varquen::terminal
