// The renderer's output fed into libvterm: the terminal must show page 0 exactly, frame after
// frame, in every colour depth with exact colours.
#include <random>
#include <string>

#include "renderer_vterm.h"

namespace varquen::terminal {
namespace {

using testing::ExpectTerminalShows;
using testing::RenderInto;
using testing::TestPage;
using testing::VtScreen;

// A terminal with exact colours: its depth, whether it erases in the background colour and
// whether its palette is the VGA's (the colours then go out in their short forms).
struct Exact {
  ColorDepth depth;
  bool backColorErase;
  bool vgaPalette;
};

RenderOptions OptionsFor(const Exact& e) {
  RenderOptions options{e.depth, GlyphSet::Unicode, true};
  options.backColorErase = e.backColorErase;
  options.vgaPalette = e.vgaPalette;
  return options;
}

class ExactColors : public ::testing::TestWithParam<Exact> {
 protected:
  // The depth the colours arrive in, as ExpectTerminalShows checks them.
  ColorDepth Depth() const { return WrittenDepth(OptionsFor(GetParam())); }

  Renderer renderer_{OptionsFor(GetParam())};
  VtScreen vt_;
  TestPage page_;
};

// A desktop like the demo's: menu bar, framed area with a title, a pull-down with a shadow
// and a highlight bar, a status line, blinking text and all 256 glyphs.
void DrawDesktop(TestPage& page) {
  page.Fill(' ', 0x1F);
  page.Text(1, 1, "  File      Edit      View      Search    Run       Debug", 0x70);
  for (int col = 57; col <= 80; ++col) page.Put(1, col, ' ', 0x70);
  page.Put(1, 3, 'F', 0x7F);
  page.Put(2, 1, 218, 0x1F);
  for (int col = 2; col < 80; ++col) page.Put(2, col, 196, 0x1F);
  page.Put(2, 80, 191, 0x1F);
  page.Text(2, 31, " DEMONSTRATION.BAS ", 0x71);
  for (int row = 3; row <= 23; ++row) {
    page.Put(row, 1, 179, 0x1F);
    page.Put(row, 80, 177, 0x17);
  }
  page.Put(3, 80, 24, 0x71);
  page.Put(12, 80, 219, 0x17);
  for (int row = 2; row <= 10; ++row) {
    for (int col = 2; col <= 21; ++col) page.Put(row, col, ' ', 0x70);
    page.Put(row, 22, page.Char(row, 22), 0x08);
  }
  page.Text(3, 3, "New Program", 0x70);
  page.Put(3, 3, 'N', 0x7F);
  page.Text(4, 3, "Open Program...  ", 0x07);
  page.Put(4, 3, 'O', 0x0F);
  page.Put(5, 3, 249, 0x70);
  page.Text(12, 30, "Blinking!", 0xCE);
  for (int code = 0; code < 256; ++code) {
    page.Put(14 + code / 64, 10 + code % 64, static_cast<std::uint8_t>(code), code & 0x7F);
  }
  page.Text(25, 1, "F1=Help \xB3 Opens a new program", 0x30);
  for (int col = 30; col <= 80; ++col) page.Put(25, col, ' ', 0x30);
  page.frame.cursorRow = 20;
  page.frame.cursorCol = 7;
  page.frame.cursorStart = 6;
  page.frame.cursorStop = 7;
}

TEST_P(ExactColors, RealLookingScreensAndPageCopies) {
  DrawDesktop(page_);
  RenderInto(renderer_, vt_, page_);
  ExpectTerminalShows(vt_, page_, Depth());

  TestPage saved = page_;
  for (int row = 8; row <= 14; ++row) {  // a message box over it
    for (int col = 20; col <= 60; ++col) page_.Put(row, col, ' ', 0x70);
  }
  page_.Text(10, 30, "Exit to DOS ?", 0x70);
  page_.Text(13, 30, "< OK >", 0x0F);
  page_.frame.cursorVisible = false;
  RenderInto(renderer_, vt_, page_);
  ExpectTerminalShows(vt_, page_, Depth());

  saved.frame.cursorStart = 0;  // restored, in overwrite mode
  page_ = saved;
  RenderInto(renderer_, vt_, page_);
  ExpectTerminalShows(vt_, page_, Depth());
  std::string again;
  renderer_.Render(page_.Get(), {}, again);
  EXPECT_EQ(again, "") << "an unchanged frame writes nothing";
}

// Random screens and random changes of every kind through the diff path.
TEST_P(ExactColors, RandomFramesThroughTheDiffPath) {
  std::mt19937 rng(20260101u + static_cast<unsigned>(GetParam().depth));
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  auto randomCell = [&](int row, int col) {
    page_.Put(row, col, static_cast<std::uint8_t>(pick(0, 255)),
              static_cast<std::uint8_t>(pick(0, 255)));
  };
  const int shapes[][2] = {{6, 7}, {0, 7}, {12, 13}, {0, 13}, {7, 7}};
  TestPage other;
  PointerOverlay pointer;
  for (int step = 0; step < 300; ++step) {
    switch (pick(0, 9)) {
      case 0:  // a whole-screen change, as a page copy makes
        for (int row = 1; row <= 25; ++row) {
          for (int col = 1; col <= 80; ++col) randomCell(row, col);
        }
        break;
      case 1:  // the saved page back
        std::swap(page_.cells, other.cells);
        break;
      case 2: {  // a filled rectangle in one colour, often of blanks
        int top = pick(1, 25), left = pick(1, 80);
        int attr = pick(0, 255), ch = pick(0, 1) ? ' ' : pick(0, 255);
        for (int row = top; row <= std::min(25, top + pick(0, 8)); ++row) {
          for (int col = left; col <= std::min(80, left + pick(0, 30)); ++col) {
            page_.Put(row, col, static_cast<std::uint8_t>(ch), static_cast<std::uint8_t>(attr));
          }
        }
        break;
      }
      case 3: {  // the blink bit of a run
        int row = pick(1, 25), col = pick(1, 70);
        for (int c = col; c < col + 10; ++c)
          page_.Put(row, c, page_.Char(row, c), page_.Attr(row, c) ^ 0x80);
        break;
      }
      case 4:
        page_.frame.cursorRow = pick(1, 25);
        page_.frame.cursorCol = pick(1, 80);
        break;
      case 5: page_.frame.cursorVisible = !page_.frame.cursorVisible; break;
      case 6: {
        const auto& shape = shapes[pick(0, 4)];
        page_.frame.cursorStart = shape[0];
        page_.frame.cursorStop = shape[1];
        break;
      }
      case 7:
        pointer.visible = pick(0, 3) != 0;
        pointer.row = pick(1, 25);
        pointer.col = pick(1, 80);
        break;
      case 8:
        if (pick(0, 4) == 0) renderer_.Invalidate();
        break;
      default:
        for (int n = pick(1, 30); n > 0; --n) randomCell(pick(1, 25), pick(1, 80));
        break;
    }
    RenderInto(renderer_, vt_, page_, pointer);
    ExpectTerminalShows(vt_, page_, Depth(), pointer);
    if (HasFailure()) {
      ADD_FAILURE() << "at step " << step;
      return;
    }
  }
}

TEST_P(ExactColors, PointerInvertsOneCellAndMovingItRepaintsTwo) {
  DrawDesktop(page_);
  page_.frame.cursorVisible = false;
  PointerOverlay pointer{true, 12, 30};  // on a blinking cell: 14 on 4 becomes 4 on 14
  RenderInto(renderer_, vt_, page_, pointer);
  ExpectTerminalShows(vt_, page_, Depth(), pointer);
  ASSERT_EQ(page_.Attr(12, 30), 0xCE) << "the page keeps the cell as it is";

  pointer.col = 31;
  std::string moved = RenderInto(renderer_, vt_, page_, pointer);
  ExpectTerminalShows(vt_, page_, Depth(), pointer);
  EXPECT_LE(moved.size(), 100u) << "two cells, not a repaint";
  pointer.visible = false;
  RenderInto(renderer_, vt_, page_, pointer);
  ExpectTerminalShows(vt_, page_, Depth());
}

INSTANTIATE_TEST_SUITE_P(Depths, ExactColors,
                         ::testing::Values(Exact{ColorDepth::TrueColor, false, false},
                                           Exact{ColorDepth::Palette256, false, false},
                                           Exact{ColorDepth::Ansi16, false, true},
                                           Exact{ColorDepth::TrueColor, true, false},
                                           Exact{ColorDepth::Palette256, true, false},
                                           Exact{ColorDepth::Ansi16, true, true},
                                           Exact{ColorDepth::Palette256, true, true}),
                         [](const auto& info) {
                           const Exact& e = info.param;
                           std::string name = e.depth == ColorDepth::TrueColor    ? "TrueColor"
                                              : e.depth == ColorDepth::Palette256 ? "Palette256"
                                                                                  : "Ansi16";
                           if (e.backColorErase) name += "Erasing";
                           if (e.vgaPalette) name += "VgaPalette";
                           return name;
                         });

// Page bytes that are control codes or escape sequences are shown as pictures, never obeyed.
TEST(RendererGlyphs, ControlCodesInPageAreShownNotObeyed) {
  Renderer renderer;
  VtScreen vt;
  TestPage page;
  page.Text(5, 1, "\x1b[2J\x1b]0;pwned\x07\r\n\b\t\x7f", 0x07);
  for (int code = 0; code < 32; ++code) page.Put(7, 1 + code, static_cast<std::uint8_t>(code), 7);
  std::string out = RenderInto(renderer, vt, page);
  for (unsigned char byte : out) {
    // The renderer's own moves: ESC sequences, CR, LF and backspace.
    bool allowed =
        byte >= 0x20 ? byte != 0x7F : byte == 0x1B || byte == '\r' || byte == '\n' || byte == '\b';
    ASSERT_TRUE(allowed) << "raw byte " << int(byte);
  }
  EXPECT_EQ(vt.RowText(5, 1, 8), "\u2190[2J\u2190]0;");
  EXPECT_EQ(vt.RowText(5, 14, 7), "\u2022\u266a\u25d9\u25d8\u25cb\u2302 ");
  EXPECT_EQ(vt.RowText(7, 1, 4), " \u263a\u263b\u2665");
  ExpectTerminalShows(vt, page, ColorDepth::TrueColor);
}

// Without UTF-8: only ASCII bytes and the two character-set switches; the box codes are
// line drawing in DEC graphics and plain ASCII stand-ins otherwise.
TEST(RendererGlyphs, FallbackSetsWriteOnlyAsciiAndDrawBoxes) {
  const std::uint8_t box[] = {218, 196, 191, 179, 192, 217, 195, 180, 194, 193, 197};
  const char32_t lines[] = {U'┌', U'─', U'┐', U'│', U'└', U'┘', U'├', U'┤', U'┬', U'┴', U'┼'};
  const char ascii[] = "+-+|+++++++";
  for (GlyphSet set : {GlyphSet::DecGraphics, GlyphSet::Ascii}) {
    SCOPED_TRACE(set == GlyphSet::Ascii ? "ascii" : "dec");
    Renderer renderer(RenderOptions{ColorDepth::Ansi16, set, true});
    VtScreen vt;
    TestPage page;
    for (int code = 0; code < 256; ++code) {
      page.Put(1 + code / 80, 1 + code % 80, static_cast<std::uint8_t>(code), 0x1E);
    }
    for (int i = 0; i < 11; ++i) page.Put(10, 1 + i, box[i], 0x1F);
    page.Text(10, 20, "plain text {|}~_`abc", 0x1F);
    page.Put(25, 80, 217, 0x1F);  // the frame's last cell is a line piece
    std::string out = RenderInto(renderer, vt, page);
    std::string unescaped;
    for (std::size_t i = 0; i < out.size(); ++i) {
      auto byte = static_cast<unsigned char>(out[i]);
      ASSERT_LT(byte, 0x80) << "non-ASCII byte at " << i;
      if (byte == 0x1B && out[i + 1] == '(') {
        ASSERT_TRUE(out[i + 2] == 'B' || (out[i + 2] == '0' && set == GlyphSet::DecGraphics))
            << out.substr(i, 3);
      } else if (byte == 0x1B) {
        ASSERT_EQ(out[i + 1], '[') << "only CSI and charset designations";
      }
    }
    for (int i = 0; i < 11; ++i) {
      char32_t want = set == GlyphSet::DecGraphics ? lines[i] : char32_t(ascii[i]);
      EXPECT_EQ(vt.Char(10, 1 + i), want) << "box code " << int(box[i]);
    }
    EXPECT_EQ(vt.RowText(10, 20, 20), "plain text {|}~_`abc");
    for (int code = 0; code < 256; ++code) {
      char32_t shown = vt.Char(1 + code / 80, 1 + code % 80);
      if (code >= 32 && code < 127) {
        EXPECT_EQ(shown, char32_t(code));
      } else if (set == GlyphSet::Ascii) {
        EXPECT_TRUE(shown >= 32 && shown < 127) << "code " << code << " shows " << int(shown);
      }
    }
    vt.Feed("q");  // the frame leaves G0 as ASCII: later plain text stays plain
    EXPECT_EQ(vt.Char(vt.CursorRow(), vt.CursorCol() - 1), U'q');
  }
}

// The Linux console's DEC set also turns + , - . 0 into arrows and a block: text beside
// line pieces must leave that set for them.
TEST(RendererGlyphs, TextBesideLinePiecesIsWrittenInAscii) {
  for (char c : std::string("+,-.0")) {
    Renderer renderer(RenderOptions{ColorDepth::Ansi16, GlyphSet::DecGraphics, true});
    VtScreen vt;
    TestPage page;
    page.Text(1, 1, "a", 0x1F);
    page.Put(1, 2, 196, 0x1F);
    page.Put(1, 3, static_cast<std::uint8_t>(c), 0x1F);
    page.Put(1, 4, 196, 0x1F);
    const std::string out = RenderInto(renderer, vt, page);
    EXPECT_NE(out.find(std::string("\x1b(B") + c + "\x1b(0q"), std::string::npos)
        << c << " in " << out;
    EXPECT_EQ(vt.RowText(1, 1, 4), std::string("a─") + c + "─");
  }
}

TEST(RendererGlyphs, EveryCodeShowsItsUnicodeGlyphInOneCell) {
  Renderer renderer;
  VtScreen vt;
  TestPage page;
  for (int code = 0; code < 256; ++code) {
    page.Put(1 + code / 64, 1 + code % 64, static_cast<std::uint8_t>(code), 0x07);
    page.Put(10 + code / 64, 1 + code % 64, static_cast<std::uint8_t>(code), 0x1E);
    page.Put(10 + code / 64, 65, '|', 0x1E);  // shifted columns would move this
  }
  RenderInto(renderer, vt, page);
  ExpectTerminalShows(vt, page, ColorDepth::TrueColor);
  EXPECT_EQ(vt.Char(1, 2), U'☺');
  EXPECT_EQ(vt.Char(3, 1 + 179 - 128), U'│');
  EXPECT_EQ(vt.Char(4, 1 + 249 - 192), U'∙');
}

// Attributes only: the monochrome and Linux console renditions.
TEST(RendererColors, MonochromeAndConsoleRenditions) {
  struct Case {
    ColorDepth depth;
    std::uint8_t attr;
    bool reverse, bold, blink;
    int fg, bg;  // ANSI index shown, -1 = the terminal's default colour
    bool blank;  // the glyph is not shown
  } cases[] = {
      {ColorDepth::Monochrome, 0x07, false, false, false, -1, -1, false},
      {ColorDepth::Monochrome, 0x70, true, false, false, -1, -1, false},
      {ColorDepth::Monochrome, 0x0F, false, true, false, -1, -1, false},
      {ColorDepth::Monochrome, 0x7F, false, true, false, -1, -1, false},
      {ColorDepth::Monochrome, 0x87, false, false, true, -1, -1, false},
      {ColorDepth::Monochrome, 0x00, false, false, false, -1, -1, true},
      {ColorDepth::Monochrome, 0x77, true, false, false, -1, -1, true},
      {ColorDepth::Linux8, 0x1F, false, true, false, 7, 4, false},
      {ColorDepth::Linux8, 0x34, false, false, false, 1, 6, false},
      {ColorDepth::Linux8, 0x9E, false, true, true, 3, 4, false},
      {ColorDepth::Linux8, 0x60, false, false, false, 0, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("attr " + std::to_string(c.attr));
    Renderer renderer(RenderOptions{c.depth, GlyphSet::Unicode, false});
    VtScreen vt;
    TestPage page;
    page.Put(3, 3, 'X', c.attr);
    RenderInto(renderer, vt, page);
    VTermScreenCell cell = vt.Cell(3, 3);
    EXPECT_EQ(cell.attrs.reverse, c.reverse);
    EXPECT_EQ(cell.attrs.bold, c.bold);
    EXPECT_EQ(cell.attrs.blink, c.blink);
    EXPECT_EQ(vt.Char(3, 3), c.blank ? U' ' : U'X');
    auto index = [](VTermColor color) {
      return VTERM_COLOR_IS_INDEXED(&color) ? int(color.indexed.idx) : -1;
    };
    EXPECT_EQ(index(cell.fg), c.fg);
    EXPECT_EQ(index(cell.bg), c.bg);
  }
}

// What a person sees in a cell: its character, the colours after reverse video (a blank's
// foreground never shows) and blink.
std::string SeenCell(const VtScreen& vt, int row, int col) {
  const VTermScreenCell cell = vt.Cell(row, col);
  const testing::ShownColors shown = testing::Shown(cell);
  const auto rgb = [&](VTermColor c) {
    if (VTERM_COLOR_IS_DEFAULT_BG(&c) || VTERM_COLOR_IS_DEFAULT_FG(&c))
      return std::string("default");
    const VTermColor v = vt.ToRgb(c);
    return std::to_string(v.rgb.red << 16 | v.rgb.green << 8 | v.rgb.blue);
  };
  std::string seen;
  AppendUtf8(seen, vt.Char(row, col));
  if (vt.Char(row, col) != U' ') seen += " on " + rgb(shown.fg) + (cell.attrs.bold ? " bold" : "");
  return seen + " in " + rgb(shown.bg) + (cell.attrs.blink ? " blinking" : "");
}

// Frames drawn by a renderer that erases blanks and by one that writes them look the same on
// a terminal that erases in the background colour, in every depth, through the diff path too.
TEST(RendererColors, ErasedBlanksLookAsWrittenOnes) {
  for (ColorDepth depth : {ColorDepth::Monochrome, ColorDepth::Linux8, ColorDepth::Ansi16,
                           ColorDepth::Palette256, ColorDepth::TrueColor}) {
    SCOPED_TRACE("depth " + std::to_string(static_cast<int>(depth)));
    RenderOptions erasing{depth, GlyphSet::Unicode, true};
    erasing.backColorErase = true;
    Renderer eraser(erasing), writer(RenderOptions{depth, GlyphSet::Unicode, true});
    VtScreen erased, written;
    TestPage page;
    page.frame.cursorVisible = false;
    const std::uint8_t backs[] = {0x1F, 0x70, 0x07, 0xC4, 0x00, 0x9E, 0x77, 0x08};
    for (int frame = 0; frame < 8; ++frame) {
      for (int row = 1; row <= 25; ++row) {  // blank runs of every look between words
        const std::uint8_t attr = backs[(row + frame) % 8];
        for (int col = 1; col <= 80; ++col) page.Put(row, col, ' ', attr);
        page.Text(row, 5 + (row * 7 + frame * 3) % 50, "word", backs[(row + frame + 3) % 8]);
      }
      std::string a, b;
      eraser.Render(page.Get(), {}, a);
      writer.Render(page.Get(), {}, b);
      erased.Feed(a);
      written.Feed(b);
      if (frame == 0 && depth != ColorDepth::Monochrome) {  // there both erase in the default
        EXPECT_LT(a.size(), b.size()) << "the eraser erased";
      }
      for (int row = 1; row <= 25; ++row) {
        for (int col = 1; col <= 80; ++col) {
          ASSERT_EQ(SeenCell(erased, row, col), SeenCell(written, row, col))
              << "frame " << frame << ", cell " << row << "," << col;
        }
      }
    }
  }
}

// Every terminal cell outside the screen's 80x25 at (top, left) is blank in the default colours.
void ExpectMarginBlank(const VtScreen& vt, int rows, int cols, int top, int left) {
  for (int row = 1; row <= rows; ++row) {
    for (int col = 1; col <= cols; ++col) {
      if (row > top && row <= top + 25 && col > left && col <= left + 80) continue;
      VTermScreenCell cell = vt.Cell(row, col);
      ASSERT_EQ(vt.Char(row, col), U' ') << row << "," << col;
      ASSERT_TRUE(VTERM_COLOR_IS_DEFAULT_BG(&cell.bg)) << row << "," << col;
    }
  }
}

// A larger window: the screen in its middle (or, kept so, its top-left corner), leftovers
// around it cleared, the cursor and later changes placed with the same offset.
TEST(RendererSize, LargerTerminalShowsTheScreenCentredOrTopLeft) {
  struct Case {
    bool centred;
    int rows, cols, top, left;
    bool erasing = false;  // the margins keep the default colours all the same
  };
  for (const Case c : {Case{true, 30, 100, 2, 10}, Case{true, 43, 132, 9, 26},
                       Case{true, 26, 81, 0, 0}, Case{false, 30, 100, 0, 0},
                       Case{true, 30, 100, 2, 10, true}, Case{false, 26, 81, 0, 0, true}}) {
    SCOPED_TRACE(std::to_string(c.cols) + "x" + std::to_string(c.rows) +
                 (c.erasing ? ", erasing" : ""));
    RenderOptions options;
    options.centred = c.centred;
    options.backColorErase = c.erasing;
    Renderer renderer(options);
    VtScreen vt(c.rows, c.cols);
    for (int row = 1; row <= c.rows; ++row) {  // leftovers to be cleared, on a blue background
      vt.Feed("\x1b[44m\x1b[" + std::to_string(row) + "H" + std::string(c.cols, '#'));
    }
    renderer.SetSize(c.cols, c.rows);
    EXPECT_EQ(renderer.ScreenOrigin().top, c.top);
    EXPECT_EQ(renderer.ScreenOrigin().left, c.left);
    TestPage page;
    DrawDesktop(page);
    page.frame.cursorRow = 1;  // first column: a move that must not be a bare CR
    page.frame.cursorCol = 1;
    RenderInto(renderer, vt, page);
    ExpectTerminalShows(vt, page, ColorDepth::TrueColor, {}, 25, 80, c.top, c.left);
    ExpectMarginBlank(vt, c.rows, c.cols, c.top, c.left);
    page.Put(25, 80, 'Z', 0x4E);  // the bottom-right cell, next to the margin
    page.Put(7, 1, 'A', 0x1E);
    page.frame.cursorRow = 7;
    page.frame.cursorCol = 2;
    RenderInto(renderer, vt, page);
    ExpectTerminalShows(vt, page, ColorDepth::TrueColor, {}, 25, 80, c.top, c.left);
    ExpectMarginBlank(vt, c.rows, c.cols, c.top, c.left);
  }
}

TEST(RendererSize, SmallerTerminalShowsWhatFitsAndANotice) {
  Renderer renderer;
  VtScreen vt(20, 60);
  renderer.SetSize(60, 20);
  TestPage page;
  DrawDesktop(page);
  page.frame.cursorRow = 22;  // below what is shown: hidden
  RenderInto(renderer, vt, page);
  ExpectTerminalShows(vt, page, ColorDepth::TrueColor, {}, 19, 60);
  std::string notice = " Make this window at least 80x25: it is 60x20 ";
  EXPECT_EQ(SmallTerminalNotice(60, 20), notice);
  EXPECT_EQ(vt.RowText(20, 1, static_cast<int>(notice.size())), notice);
  EXPECT_TRUE(vt.Cell(20, 1).attrs.reverse);
  EXPECT_FALSE(vt.cursorVisible);

  page.Text(5, 40, "still drawn", 0x4F);
  page.Text(21, 1, "not shown", 0x4F);
  page.frame.cursorRow = 5;
  RenderInto(renderer, vt, page);
  ExpectTerminalShows(vt, page, ColorDepth::TrueColor, {}, 19, 60);
  EXPECT_EQ(vt.RowText(20, 1, 10), " Make this") << "the notice stays";

  std::string tiny;
  renderer.SetSize(12, 3);
  renderer.Render(page.Get(), {}, tiny);
  VtScreen small(3, 12);
  small.Feed(tiny);
  EXPECT_EQ(small.RowText(3, 1, 12), " Make this w");
  EXPECT_EQ(small.RowText(1, 1, 12), vt.RowText(1, 1, 12));

  // Wider but too low: the columns centred, the notice under the screen's first column.
  Renderer wide;
  VtScreen low(20, 100);
  wide.SetSize(100, 20);
  RenderInto(wide, low, page);
  ExpectTerminalShows(low, page, ColorDepth::TrueColor, {}, 19, 80, 0, 10);
  const std::string lowNotice = SmallTerminalNotice(100, 20);
  EXPECT_EQ(low.RowText(20, 11, static_cast<int>(lowNotice.size())), lowNotice);
}

TEST(RendererSize, ResizeRepaintsInFull) {
  Renderer renderer;
  VtScreen vt;
  TestPage page;
  DrawDesktop(page);
  RenderInto(renderer, vt, page);
  VtScreen fresh;  // a terminal that lost everything: the next frame must redraw it all
  renderer.SetSize(80, 25);
  RenderInto(renderer, fresh, page);
  ExpectTerminalShows(fresh, page, ColorDepth::TrueColor);
}

}  // namespace
}  // namespace varquen::terminal
