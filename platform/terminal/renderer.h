// The terminal renderer: page 0 and the cursor in, the bytes that bring the terminal
// from what it shows to that frame out. No I/O inside.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/host.h"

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
};

// The optional DOS-style pointer: an inverted cell drawn over the frame, never stored.
struct PointerOverlay {
  bool visible = false;
  int row = 1, col = 1;
};

class Renderer {
 public:
  explicit Renderer(RenderOptions options = {});

  // The terminal's size in cells; the next frame is a full repaint.
  void SetSize(int cols, int rows);
  // Forget what the terminal shows (after a resume or an unknown state): full repaint.
  void Invalidate();

  // Appends to `out` the bytes that make the terminal show `frame` (and the pointer);
  // appends nothing when nothing visible changed.
  void Render(const Frame& frame, const PointerOverlay& pointer, std::string& out);

  const RenderOptions& Options() const { return options_; }

 private:
  RenderOptions options_;
  int cols_ = 80, rows_ = 25;
  bool valid_ = false;  // `shown_` matches the terminal
  std::array<std::uint8_t, 4000> shown_{};
  Frame shownCursor_{};
  PointerOverlay shownPointer_{};
};

}  // namespace varquen::terminal
