// Colours and attributes: a cell's CGA colours as the terminal pen that shows them, and the
// shortest SGR sequence from one pen to another.
#pragma once

#include <cstdint>
#include <string>

#include "platform/terminal/render_options.h"

namespace varquen::terminal {

// The terminal's graphic rendition. A colour is -1 for the terminal's default, else a palette
// index (Ansi16, Linux8, Palette256) or 0xRRGGBB (TrueColor).
struct Pen {
  int fg = -1;
  int bg = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;

  bool operator==(const Pen&) const = default;
};

// How a cell looks: the pen that shows it, whether the same look may be had with fore and
// back exchanged under reverse video, whether the glyph is invisible (drawn as a blank), and
// whether the glyph is a blank whose foreground never shows (any pen showing the pen's
// background, blink and bold will do).
struct Look {
  Pen pen;
  bool swappable = false;
  bool blank = false;
  bool anyFore = false;
};

// The VGA RGB of the 16 text colours.
int VgaRgb(int color);
// CGA colour number -> ANSI colour number (red and blue bits exchanged).
int CgaToAnsi(int color);

// The look of fore (0-15) on back (0-15), blinking or not, at a colour depth. With 16 colours
// of a palette not known to be the VGA's, a pair whose plain ANSI colours would be less
// readable than the VGA's pair is shown in the nearest pair that is as readable.
Look LookFor(ColorDepth depth, int fore, int back, bool blink, bool vgaPalette = false);

// Appends the shortest SGR sequence from `current` to a pen showing `look` (nothing when
// `current` shows it already) and returns that pen: of the look's pen and, where the look
// allows, the same colours exchanged under reverse video, the one cheaper to reach.
Pen AppendLook(ColorDepth depth, const Pen& current, const Look& look, std::string& out);

// Appends the SGR sequence that resets the rendition to `pen` whatever was in effect
// ("ESC [ m" for the plain pen) and returns it.
Pen AppendResetTo(ColorDepth depth, const Pen& pen, std::string& out);

}  // namespace varquen::terminal
