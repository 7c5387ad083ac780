// The terminal renderer: page 0 and the cursor in, the bytes that bring the terminal
// from what it shows to that frame out. No I/O inside.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include <varquen/platform/host.h>

#include "platform/terminal/render_options.h"
#include "platform/terminal/render_writer.h"

namespace varquen::terminal {

// The optional DOS-style pointer: an inverted cell drawn over the frame, never stored.
struct PointerOverlay {
  bool visible = false;
  int row = 1, col = 1;
};

// The line shown on the terminal's last row when it is smaller than 80x25.
std::string SmallTerminalNotice(int cols, int rows);

class Renderer {
 public:
  explicit Renderer(RenderOptions options = {});

  // The terminal's size in cells; the next frame is a full repaint. A larger terminal shows
  // the screen in its middle unless the options keep it in the top-left corner; the margin
  // is erased in the terminal's own background.
  void SetSize(int cols, int rows);
  // Where the screen's top-left cell is: the terminal rows above it and columns left of it.
  struct Origin {
    int top = 0, left = 0;
  };
  Origin ScreenOrigin() const { return {top_, left_}; }
  // Forget what the terminal shows (after a resume or an unknown state): full repaint.
  void Invalidate();
  // The terminal has just blanked the screen of its own (the alternate screen entered): the
  // next frame shows nothing torn, only not yet whole, while it arrives.
  void ScreenBlanked() { blankScreen_ = true; }
  // New options (the terminal's answers came): a full repaint where the looks change. A
  // palette learnt to be the VGA's while the screen shows exact or nearest colours changes
  // only how colours are written: that waits for the next full repaint (false).
  bool SetOptions(const RenderOptions& options);
  const RenderOptions& Options() const { return options_; }
  // What the terminal said of its cursor at start, given back on the way out in place of the
  // defaults: its DECSCUSR shape, and a colour to set after OSC 112 (for terminals that do
  // not honour OSC 112); empty: none.
  void SetCursorToGiveBack(std::optional<int> shape, std::string colourSetting);

  // Appends to `out` the bytes that make the terminal show `frame` (and the pointer);
  // appends nothing when nothing visible changed. The terminal must have autowrap off.
  // Between frames the last SGR rendition stays in effect (the host resets it at exit);
  // G0 is always left as ASCII. True when the bytes begin a synchronized update (which they
  // also end).
  bool Render(const Frame& frame, const PointerOverlay& pointer, std::string& out);
  // The last frame before the way out (no cells: nothing new to show). Where the terminal has
  // synchronized updates, its bytes always begin one and never end it, so that the way out
  // ends it once, with the modes undone in the same update; true when one was begun.
  bool RenderLast(const Frame& frame, const PointerOverlay& pointer, std::string& out);

  // What gives the terminal back its own rendition, G0 set, cursor shape (in the terminal's
  // own dialect) and colour, and a visible cursor, for the way out and a suspend.
  std::string RestoreSequence() const;

 private:
  static constexpr int kRows = 25, kCols = 80, kCells = kRows * kCols;
  static constexpr std::uint16_t kUnknownLook = 0xFFFF;
  static constexpr int kLooks = 1024;  // colours | blink << 8 | blank glyph << 9

  // What a cell shows: its glyph's identity and its look (an index into looks_).
  struct ShownCell {
    std::uint32_t glyph = 0;
    char32_t mark = 0;  // a combining mark over the glyph
    std::uint16_t look = kUnknownLook;
    bool operator==(const ShownCell&) const = default;
  };
  enum class CursorState { Unknown, Hidden, Shown };
  // How each wanted cell is written: its byte's glyph, the character it was written with
  // (one cell or the left of two), or nothing (the right cell of a wide character).
  enum class CellKind : std::uint8_t { Byte, Text, Wide, RightHalf };

  bool Compose(const Frame& frame, const PointerOverlay& pointer, bool last, std::string& out);
  void BuildTables();
  void ComposeWanted(const Frame& frame, const PointerOverlay& pointer);
  void StartFullRepaint(std::string& body);
  void DrawNotice(std::string& body);
  CellKind KindOf(const Frame& frame, int index) const;
  void PaintRow(int row, std::string& body);
  bool Erasable(int index) const;
  bool SameBackground(int index, int otherIndex) const;
  static bool ErasesIn(const Pen& pen, int background);
  int EraseBlanks(int row, int col, std::string& body);
  Pen AppendErasePen(int background, std::string& out) const;
  void ClearInBackground(std::string& body);
  int MostCommonErasable() const;
  void ReachCell(int row, int col, std::string& body);
  void WriteWanted(int row, int col, std::string& body);
  void AppendWanted(TermState& term, int index, std::string& out) const;
  const Look& LookToWrite(const TermState& term, int index) const;
  void PlaceCursor(const Frame& frame, std::string& tail);
  void ColourCursor(const Frame& frame, std::string& tail);
  bool NoticeNeeded() const { return cols_ < kCols || rows_ < kRows; }
  int VisibleRows() const;
  int VisibleCols() const;

  RenderOptions options_;
  ColorDepth depth_;  // the depth colours are written in
  int cols_ = 80, rows_ = 25;
  int top_ = 0, left_ = 0;     // the screen's offset in the terminal
  bool valid_ = false;         // `shown_` and `term_` match the terminal
  bool formsWaiting_ = false;  // `depth_` and the tables follow `options_` at the next repaint
  bool blankScreen_ = false;   // the terminal blanked its screen since the last frame

  // Per CP437 code: what to write and what it shows.
  std::array<GlyphOut, 256> glyphs_{};
  std::array<std::uint32_t, 256> glyphKeys_{};
  // Per look index: its look, and the first index looking the same.
  std::array<Look, kLooks> looks_{};
  std::array<std::uint16_t, kLooks> sameLook_{};

  std::array<ShownCell, kCells> shown_{};
  std::array<ShownCell, kCells> wanted_{};
  std::array<std::uint8_t, kCells> wantedCode_{};
  std::array<CellKind, kCells> kinds_{};
  TermState term_;
  CursorState cursor_ = CursorState::Unknown;
  int cursorShape_ = 0;    // the shape sequence's number in effect; 0 = not known
  int cursorColour_ = -1;  // the colour (0-15) the cursor was given; -1 = not known
  std::string body_;
  std::optional<int> givenShape_;  // the terminal's own cursor shape, when it told it
  std::string givenColour_;        // sets the terminal's own cursor colour back
};

}  // namespace varquen::terminal
