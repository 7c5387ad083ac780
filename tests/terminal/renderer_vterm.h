// Test helpers for the renderer: a libvterm terminal that the output is fed into, a page
// builder, and the comparison of what the terminal shows with what page 0 holds.
#pragma once

#include <gtest/gtest.h>
#include <vterm.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include <varquen/platform/cp437.h>

#include "platform/terminal/renderer.h"

namespace varquen::terminal::testing {

// The VGA colours, the xterm-256 entries nearest to them and the ANSI numbers of the CGA
// colours, written out by hand.
inline constexpr std::array<int, 16> kVgaHex = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
inline constexpr std::array<int, 16> kXterm256 = {16,  19, 34, 37, 124, 127, 130, 248,
                                                  240, 63, 83, 87, 203, 207, 227, 231};
inline constexpr std::array<int, 16> kAnsiOfCga = {0, 4,  2,  6,  1, 5,  3,  7,
                                                   8, 12, 10, 14, 9, 13, 11, 15};

// A 4000-byte page 0 with the cursor: what a test hands to the renderer.
struct TestPage {
  std::array<std::uint8_t, 4000> cells{};
  Frame frame;

  TestPage() { Fill(' ', 0x07); }
  void Put(int row, int col, std::uint8_t ch, std::uint8_t attr) {
    int i = ((row - 1) * 80 + col - 1) * 2;
    cells[i] = ch;
    cells[i + 1] = attr;
  }
  void Text(int row, int col, const std::string& text, std::uint8_t attr) {
    for (char c : text) Put(row, col++, static_cast<std::uint8_t>(c), attr);
  }
  void Fill(std::uint8_t ch, std::uint8_t attr) {
    for (int row = 1; row <= 25; ++row) {
      for (int col = 1; col <= 80; ++col) Put(row, col, ch, attr);
    }
  }
  std::uint8_t Char(int row, int col) const { return cells[((row - 1) * 80 + col - 1) * 2]; }
  std::uint8_t Attr(int row, int col) const { return cells[((row - 1) * 80 + col - 1) * 2 + 1]; }
  const Frame& Get() {
    frame.cells = cells.data();
    return frame;
  }
};

// A libvterm screen with autowrap off, as the terminal host sets up the real one.
class VtScreen {
 public:
  explicit VtScreen(int rows = 25, int cols = 80) : vt_(vterm_new(rows, cols), &vterm_free) {
    vterm_set_utf8(vt_.get(), 1);
    screen_ = vterm_obtain_screen(vt_.get());
    callbacks_.settermprop = &VtScreen::SetTermProp;
    vterm_screen_set_callbacks(screen_, &callbacks_, this);
    vterm_screen_reset(screen_, 1);
    Feed("\x1b[?7l");
  }

  void Feed(const std::string& bytes) { vterm_input_write(vt_.get(), bytes.data(), bytes.size()); }
  void Resize(int rows, int cols) { vterm_set_size(vt_.get(), rows, cols); }

  // 1-based cell.
  VTermScreenCell Cell(int row, int col) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, col - 1}, &cell);
    return cell;
  }
  char32_t Char(int row, int col) const {
    std::uint32_t ch = Cell(row, col).chars[0];
    return ch == 0 ? U' ' : ch;
  }
  std::string RowText(int row, int firstCol, int count) const {
    std::string text;
    for (int col = firstCol; col < firstCol + count; ++col) AppendUtf8(text, Char(row, col));
    return text;
  }
  int CursorRow() const { return CursorPos().row + 1; }
  int CursorCol() const { return CursorPos().col + 1; }
  VTermColor ToRgb(VTermColor color) const {
    vterm_screen_convert_color_to_rgb(screen_, &color);
    return color;
  }

  bool cursorVisible = true;
  bool cursorBlink = true;
  int cursorShape = VTERM_PROP_CURSORSHAPE_BLOCK;

 private:
  VTermPos CursorPos() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_.get()), &pos);
    return pos;
  }
  static int SetTermProp(VTermProp prop, VTermValue* val, void* user) {
    auto* self = static_cast<VtScreen*>(user);
    if (prop == VTERM_PROP_CURSORVISIBLE) self->cursorVisible = val->boolean;
    if (prop == VTERM_PROP_CURSORBLINK) self->cursorBlink = val->boolean;
    if (prop == VTERM_PROP_CURSORSHAPE) self->cursorShape = val->number;
    return 1;
  }

  std::unique_ptr<VTerm, decltype(&vterm_free)> vt_;
  VTermScreen* screen_ = nullptr;
  VTermScreenCallbacks callbacks_{};
};

// The colours a cell shows, after reverse video.
struct ShownColors {
  VTermColor fg, bg;
};
inline ShownColors Shown(const VTermScreenCell& cell) {
  return cell.attrs.reverse ? ShownColors{cell.bg, cell.fg} : ShownColors{cell.fg, cell.bg};
}

// Describes how a libvterm colour differs from the expected CGA colour at a depth; empty
// when it matches.
inline std::string ColorMismatch(const VtScreen& vt, ColorDepth depth, VTermColor got, int cga) {
  if (depth == ColorDepth::TrueColor) {
    VTermColor rgb = vt.ToRgb(got);
    int value = rgb.rgb.red << 16 | rgb.rgb.green << 8 | rgb.rgb.blue;
    if (VTERM_COLOR_IS_RGB(&got) && value == kVgaHex[cga]) return {};
    return "rgb " + std::to_string(value) + " for colour " + std::to_string(cga);
  }
  int want = depth == ColorDepth::Palette256 ? kXterm256[cga] : kAnsiOfCga[cga];
  if (VTERM_COLOR_IS_INDEXED(&got) && got.indexed.idx == want) return {};
  return "index " + std::to_string(VTERM_COLOR_IS_INDEXED(&got) ? got.indexed.idx : -1) +
         " for colour " + std::to_string(cga);
}

// Checks every shown cell of the 80x25 screen (glyph, colours, blink) and the cursor against
// the page, in a colour depth with exact colours; the pointer cell is inverted. The screen's
// cell (row, col) is the terminal's (row + top, col + left). A blank's foreground never shows
// and is not checked. Stops after a few failures.
inline void ExpectTerminalShows(const VtScreen& vt, const TestPage& page, ColorDepth depth,
                                const PointerOverlay& pointer = {}, int rows = 25, int cols = 80,
                                int top = 0, int left = 0) {
  int failures = 0;
  for (int row = 1; row <= rows && failures < 5; ++row) {
    for (int col = 1; col <= cols && failures < 5; ++col) {
      std::uint8_t attr = page.Attr(row, col);
      int fore = attr & 15, back = (attr >> 4) & 7;
      if (pointer.visible && pointer.row == row && pointer.col == col) std::swap(fore, back);
      VTermScreenCell cell = vt.Cell(row + top, col + left);
      ShownColors shown = Shown(cell);
      std::string problem;
      if (vt.Char(row + top, col + left) != Cp437ToUnicode(page.Char(row, col))) problem += " glyph";
      if (cell.width != 1) problem += " width";
      if (cell.attrs.blink != ((attr & 0x80) != 0)) problem += " blink";
      if (cell.attrs.bold) problem += " bold";
      const bool blank = Cp437ToUnicode(page.Char(row, col)) == U' ';
      std::string fg = blank ? "" : ColorMismatch(vt, depth, shown.fg, fore);
      std::string bg = ColorMismatch(vt, depth, shown.bg, back);
      if (!fg.empty()) problem += " fore: " + fg;
      if (!bg.empty()) problem += " back: " + bg;
      if (!problem.empty()) {
        ++failures;
        ADD_FAILURE() << "cell " << row << "," << col << " (char " << int(page.Char(row, col))
                      << ", attr " << int(attr) << "):" << problem;
      }
    }
  }
  const Frame& f = page.frame;
  bool cursorShown =
      f.cursorVisible && f.cursorStart < 32 && f.cursorRow <= rows && f.cursorCol <= cols;
  EXPECT_EQ(vt.cursorVisible, cursorShown);
  if (cursorShown) {
    EXPECT_EQ(vt.CursorRow(), f.cursorRow + top);
    EXPECT_EQ(vt.CursorCol(), f.cursorCol + left);
    EXPECT_FALSE(vt.cursorBlink);
    EXPECT_EQ(vt.cursorShape,
              f.cursorStart == 0 ? VTERM_PROP_CURSORSHAPE_BLOCK : VTERM_PROP_CURSORSHAPE_UNDERLINE);
  }
}

// Renders a frame and feeds it to the terminal; returns the bytes written.
inline std::string RenderInto(Renderer& renderer, VtScreen& vt, TestPage& page,
                              const PointerOverlay& pointer = {}) {
  std::string out;
  renderer.Render(page.Get(), pointer, out);
  vt.Feed(out);
  return out;
}

}  // namespace varquen::terminal::testing
