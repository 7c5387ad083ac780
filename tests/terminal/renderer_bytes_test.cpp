// What the renderer writes: frame wrapping, cursor sequences, nothing for nothing, and the
// byte counts of typical updates (checked for correctness through libvterm as well).
#include <iostream>
#include <string>

#include "renderer_vterm.h"

namespace varquen::terminal {
namespace {

using testing::ExpectTerminalShows;
using testing::RenderInto;
using testing::TestPage;
using testing::VtScreen;

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}
bool EndsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}
bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

void Report(const char* what, std::size_t bytes) {
  std::cout << "[ bytes    ] " << what << ": " << bytes << "\n";
  ::testing::Test::RecordProperty(what, static_cast<int>(bytes));
}

TEST(RendererOutput, LargeFramesAreSynchronizedOrDrawnWithTheCursorHidden) {
  for (bool synchronized : {true, false}) {
    SCOPED_TRACE(synchronized ? "synchronized" : "plain");
    Renderer renderer(RenderOptions{ColorDepth::TrueColor, GlyphSet::Unicode, synchronized});
    VtScreen vt;
    TestPage page;
    page.frame.cursorRow = 10;
    page.frame.cursorCol = 10;
    std::string full = RenderInto(renderer, vt, page);
    for (int row = 3; row <= 22; ++row) page.Text(row, 3, "changed", 0x1E);
    std::string diff = RenderInto(renderer, vt, page);
    ExpectTerminalShows(vt, page, ColorDepth::TrueColor);
    for (const std::string& frame : {full, diff}) {
      EXPECT_EQ(StartsWith(frame, "\x1b[?2026h"), synchronized);
      EXPECT_EQ(EndsWith(frame, "\x1b[?2026l"), synchronized);
      EXPECT_EQ(Contains(frame, "2026"), synchronized);
    }
    // Inside a synchronized update nothing is seen before its end; otherwise the cursor
    // is hidden while the cells are drawn.
    EXPECT_EQ(StartsWith(diff, "\x1b[?25l"), !synchronized);
    EXPECT_TRUE(Contains(diff, "changed"));
    EXPECT_EQ(Contains(diff, "\x1b[?25h"), !synchronized);
    if (!synchronized) {
      EXPECT_GT(diff.find("\x1b[?25h"), diff.rfind("changed"));
    }
  }
}

TEST(RendererOutput, SmallFramesGoOutBare) {
  // A change that fits in one small write needs neither brackets nor a hidden cursor.
  for (bool synchronized : {true, false}) {
    Renderer renderer(RenderOptions{ColorDepth::TrueColor, GlyphSet::Unicode, synchronized});
    VtScreen vt;
    TestPage page;
    page.frame.cursorRow = 10;
    page.frame.cursorCol = 10;
    RenderInto(renderer, vt, page);
    page.Text(3, 3, "changed", 0x1E);
    const std::string diff = RenderInto(renderer, vt, page);
    ExpectTerminalShows(vt, page, ColorDepth::TrueColor);
    EXPECT_FALSE(Contains(diff, "2026")) << synchronized;
    EXPECT_FALSE(Contains(diff, "\x1b[?25l")) << synchronized;
  }
}

TEST(RendererOutput, LastFrameBeginsAnUpdateThatTheWayOutEnds) {
  for (bool synchronized : {true, false}) {
    SCOPED_TRACE(synchronized ? "synchronized" : "plain");
    Renderer renderer(RenderOptions{ColorDepth::TrueColor, GlyphSet::Unicode, synchronized});
    VtScreen vt;
    TestPage page;
    RenderInto(renderer, vt, page);
    page.Text(3, 3, "x", 0x1E);  // small: a plain frame would go out bare
    std::string last;
    EXPECT_EQ(renderer.RenderLast(page.frame, {}, last), synchronized);
    EXPECT_EQ(StartsWith(last, "\x1b[?2026h"), synchronized);
    EXPECT_FALSE(Contains(last, "\x1b[?2026l"));
    vt.Feed(last);
    ExpectTerminalShows(vt, page, ColorDepth::TrueColor);
    std::string nothingNew;
    EXPECT_EQ(renderer.RenderLast(Frame{}, {}, nothingNew), synchronized);
    EXPECT_EQ(nothingNew, synchronized ? "\x1b[?2026h" : "");
  }
}

// How many times `part` occurs in `text`.
int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(RendererOutput, CursorTakesTheForegroundColourOfItsCellWhenThatChanges) {
  RenderOptions options;
  options.cursorColour = true;
  Renderer renderer(options);
  VtScreen vt;
  TestPage page;
  page.Text(10, 10, "OK", 0x70);      // black on grey, like a dialog button
  page.Text(12, 10, "Cancel", 0x74);  // red on grey
  page.frame.cursorRow = 10;
  page.frame.cursorCol = 10;
  const std::string first = RenderInto(renderer, vt, page);
  EXPECT_EQ(Count(first, "\x1b]12;rgb:00/00/00\x1b\\"), 1) << "black, as the O under it";
  ExpectTerminalShows(vt, page, ColorDepth::TrueColor);

  page.frame.cursorCol = 11;  // the K: the same colour
  EXPECT_EQ(Count(RenderInto(renderer, vt, page), "\x1b]12;"), 0);
  page.frame.cursorRow = 12;  // the C of Cancel: VGA red
  EXPECT_EQ(Count(RenderInto(renderer, vt, page), "\x1b]12;rgb:aa/00/00\x1b\\"), 1);
  page.frame.cursorRow = 1;  // a blank in light grey
  page.frame.cursorCol = 1;
  EXPECT_EQ(Count(RenderInto(renderer, vt, page), "\x1b]12;rgb:aa/aa/aa\x1b\\"), 1);
  page.frame.cursorVisible = false;  // hidden: nothing to colour
  page.Text(1, 1, "x", 0x1E);
  EXPECT_EQ(Count(RenderInto(renderer, vt, page), "\x1b]12;"), 0);
  renderer.Invalidate();  // after a suspend: the terminal has its own colour back
  page.frame.cursorVisible = true;
  EXPECT_EQ(Count(RenderInto(renderer, vt, page), "\x1b]12;rgb:ff/ff/55\x1b\\"), 1);
  ExpectTerminalShows(vt, page, ColorDepth::TrueColor);

  EXPECT_TRUE(Contains(renderer.RestoreSequence(), "\x1b]112\x1b\\")) << "its own colour back";
  options.cursorColour = false;
  Renderer plain(options);
  TestPage other;
  std::string out;
  plain.Render(other.Get(), {}, out);
  EXPECT_FALSE(Contains(out + plain.RestoreSequence(), "\x1b]1")) << "where it is not wanted";
}

TEST(RendererOutput, NothingIsWrittenWhenNothingVisibleChanged) {
  struct Case {
    const char* what;
    RenderOptions options;
    void (*change)(TestPage&);
  } cases[] = {
      {"nothing", {}, [](TestPage&) {}},
      {"a cursor shape the terminal shows alike", {}, [](TestPage& p) { p.frame.cursorStart = 5; }},
      {"NUL for a space", {}, [](TestPage& p) { p.Put(4, 4, 0, 0x07); }},
      {"blue for black, no colours",
       {ColorDepth::Monochrome},
       [](TestPage& p) { p.Put(4, 4, ' ', 0x17); }},
      {"double for single line in ASCII",
       {ColorDepth::Ansi16, GlyphSet::Ascii},
       [](TestPage& p) { p.Put(6, 6, 186, 0x07); }},
  };
  for (const Case& c : cases) {
    Renderer renderer(c.options);
    TestPage page;
    page.Put(6, 6, 179, 0x07);
    std::string out;
    renderer.Render(page.Get(), {}, out);
    ASSERT_FALSE(out.empty());
    c.change(page);
    out.clear();
    renderer.Render(page.Get(), {}, out);
    EXPECT_EQ(out, "") << c.what;
  }
}

TEST(RendererOutput, AHiddenCursorMayMoveAndChangeShapeUnseen) {
  Renderer renderer;
  TestPage page;
  std::string out;
  renderer.Render(page.Get(), {}, out);
  page.frame.cursorVisible = false;
  out.clear();
  renderer.Render(page.Get(), {}, out);
  EXPECT_EQ(out, "\x1b[?25l");
  page.frame.cursorRow = 20;
  page.frame.cursorStart = 0;
  out.clear();
  renderer.Render(page.Get(), {}, out);
  EXPECT_EQ(out, "");
  page.frame.cursorVisible = true;  // shown again: at its new place in its new shape
  VtScreen vt;
  out.clear();
  renderer.Render(page.Get(), {}, out);
  EXPECT_EQ(out, "\x1b[20H\x1b[2 q\x1b[?25h");
}

TEST(RendererOutput, CursorShapesAndVisibility) {
  struct Case {
    ColorDepth depth;
    int start, stop;
    bool visible;
    std::string expect;  // the sequence that must appear
  } cases[] = {
      {ColorDepth::TrueColor, 6, 7, true, "\x1b[4 q"},  // low bar: steady underline
      {ColorDepth::TrueColor, 12, 13, true, "\x1b[4 q"},
      {ColorDepth::TrueColor, 0, 7, true, "\x1b[2 q"},  // full: steady block
      {ColorDepth::TrueColor, 0, 7, false, "\x1b[?25l"},
      {ColorDepth::TrueColor, 32, 0, true, "\x1b[?25l"},  // start line 32 switches it off
      {ColorDepth::Linux8, 6, 7, true, "\x1b[?2c"},       // the console's own sequence
      {ColorDepth::Linux8, 0, 7, true, "\x1b[?6c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expect.substr(1));
    Renderer renderer(RenderOptions{c.depth, GlyphSet::Unicode, true});
    TestPage page;
    page.frame.cursorStart = c.start;
    page.frame.cursorStop = c.stop;
    page.frame.cursorVisible = c.visible;
    std::string out;
    renderer.Render(page.Get(), {}, out);
    EXPECT_TRUE(Contains(out, c.expect));
    EXPECT_EQ(Contains(out, "\x1b[?25h"), !Contains(out, "\x1b[?25l"));
  }
}

TEST(RendererOutput, RestoreGivesTheTerminalItsOwnDefaults) {
  Renderer renderer(RenderOptions{ColorDepth::Ansi16, GlyphSet::DecGraphics, true});
  VtScreen vt;
  TestPage page;
  page.Put(25, 80, 196, 0xCE);  // last drawn: a line piece, blinking yellow on red
  page.frame.cursorVisible = false;
  RenderInto(renderer, vt, page);
  vt.Feed(renderer.RestoreSequence() + "\x1b[10;10Hq");
  VTermScreenCell cell = vt.Cell(10, 10);
  EXPECT_EQ(vt.Char(10, 10), U'q');
  EXPECT_TRUE(VTERM_COLOR_IS_DEFAULT_FG(&cell.fg));
  EXPECT_TRUE(VTERM_COLOR_IS_DEFAULT_BG(&cell.bg));
  EXPECT_FALSE(cell.attrs.blink);
  EXPECT_TRUE(vt.cursorVisible);
  EXPECT_TRUE(vt.cursorBlink) << "the terminal's default shape";
  renderer.Invalidate();  // as the host does after a suspend
  std::string next;
  renderer.Render(page.Get(), {}, next);
  EXPECT_TRUE(StartsWith(next, "\x1b[?2026h\x1b(B\x1b[m\x1b[2J")) << "a full repaint";
}

// The editor's colours with a word being typed.
void EditorScreen(TestPage& page) {
  page.Fill(' ', 0x1F);
  page.Text(5, 2, "PRINT \"Hello\"", 0x1F);
  page.frame.cursorRow = 5;
  page.frame.cursorCol = 15;
}

TEST(RendererBytes, TypingACharacterAndChangingOneCell) {
  Renderer renderer;
  VtScreen vt;
  TestPage page;
  EditorScreen(page);
  RenderInto(renderer, vt, page);
  page.Put(5, 15, ';', 0x1F);
  page.frame.cursorCol = 16;
  RenderInto(renderer, vt, page);
  page.Put(5, 16, 'x', 0x1F);
  page.frame.cursorCol = 17;
  std::string typed = RenderInto(renderer, vt, page);
  ExpectTerminalShows(vt, page, ColorDepth::TrueColor);
  Report("typed character", typed.size());
  EXPECT_LE(typed.size(), 20u);

  page.Put(12, 40, 7, 0x1F);  // a cell away from the cursor
  std::string elsewhere = RenderInto(renderer, vt, page);
  ExpectTerminalShows(vt, page, ColorDepth::TrueColor);
  Report("one cell away from the cursor", elsewhere.size());
  EXPECT_LE(elsewhere.size(), 20u);

  Renderer plain(RenderOptions{ColorDepth::TrueColor, GlyphSet::Unicode, false});
  VtScreen vt2;
  TestPage page2;
  EditorScreen(page2);
  page2.frame.cursorVisible = false;
  RenderInto(plain, vt2, page2);
  page2.Put(12, 40, 7, 0x1F);
  std::string bare = RenderInto(plain, vt2, page2);
  ExpectTerminalShows(vt2, page2, ColorDepth::TrueColor);
  Report("one cell, unsynchronized, cursor hidden", bare.size());
  EXPECT_LE(bare.size(), 20u);
}

// A list of 18-column entries in the box colours; entry `bar` is highlighted.
void DrawList(TestPage& page, int bar, bool hotkeys) {
  for (int item = 0; item < 10; ++item) {
    int row = 3 + item;
    bool lit = item == bar;
    std::uint8_t text = lit ? 0x07 : 0x70;
    page.Text(row, 11, " Item number " + std::to_string(item) + "    ", text);
    if (hotkeys) page.Put(row, 12, 'I', lit ? 0x0F : 0x7F);
  }
}

TEST(RendererBytes, HighlightBarMovingOneRow) {
  for (ColorDepth depth : {ColorDepth::TrueColor, ColorDepth::Palette256, ColorDepth::Ansi16}) {
    for (bool hotkeys : {false, true}) {
      Renderer renderer(
          RenderOptions{depth, GlyphSet::Unicode, true, false, depth == ColorDepth::Ansi16});
      VtScreen vt;
      TestPage page;
      page.Fill(' ', 0x1F);
      page.frame.cursorVisible = false;
      DrawList(page, 0, hotkeys);
      RenderInto(renderer, vt, page);
      std::size_t moves[3] = {};
      for (int bar = 1; bar <= 3; ++bar) {
        DrawList(page, bar, hotkeys);
        moves[bar - 1] = RenderInto(renderer, vt, page).size();
        ExpectTerminalShows(vt, page, depth);
      }
      std::string name = std::string(hotkeys ? "bar with hotkey letters" : "plain bar") +
                         (depth == ColorDepth::TrueColor    ? ", truecolor"
                          : depth == ColorDepth::Palette256 ? ", 256 colours"
                                                            : ", 16 colours");
      Report((name + ", first move").c_str(), moves[0]);
      Report((name + ", later moves").c_str(), moves[2]);
      if (!hotkeys) {
        EXPECT_LE(moves[0], 110u) << name;
        EXPECT_LE(moves[2], 110u) << name;
      }
    }
  }
}

// A busy screen: every cell's colour differs from its left neighbour's in rows of text.
void ColourfulScreen(TestPage& page) {
  const std::string text = "The quick brown fox jumps over the lazy dog; ";
  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col <= 80; ++col) {
      int run = (col - 1) / 5;  // five cells per colour pair
      std::uint8_t attr =
          static_cast<std::uint8_t>(((row + run) % 16) | ((row * 3 + run) % 8) << 4);
      page.Put(row, col, static_cast<std::uint8_t>(text[(row + col) % text.size()]), attr);
    }
  }
}

TEST(RendererBytes, FullRepaintOfAColourfulScreen) {
  Renderer renderer;
  VtScreen vt;
  TestPage page;
  ColourfulScreen(page);
  std::string full = RenderInto(renderer, vt, page);
  ExpectTerminalShows(vt, page, ColorDepth::TrueColor);
  Report("full repaint, 400 colour runs, truecolor", full.size());
  EXPECT_LE(full.size(), 16u * 1024u);
}

// A sparse screen as a dialog shows one: a blue desktop, a grey box with a line of text and a
// shadow, a status line whose text ends early.
void SparseScreen(TestPage& page) {
  page.Fill(' ', 0x1F);
  for (int row = 8; row <= 15; ++row) {
    for (int col = 20; col <= 60; ++col) page.Put(row, col, ' ', 0x70);
    page.Put(row, 61, ' ', 0x08);
  }
  page.Text(10, 24, "The operation has finished.", 0x70);
  page.Text(13, 37, "< OK >", 0x0F);
  page.Text(25, 1, "Press ENTER", 0x30);
  for (int col = 12; col <= 80; ++col) page.Put(25, col, ' ', 0x30);
  page.frame.cursorVisible = false;
}

// Whether `out` erases characters (ECH) or a row's end (EL).
bool Erases(const std::string& out) {
  for (std::size_t at = out.find("\x1b["); at != std::string::npos;
       at = out.find("\x1b[", at + 1)) {
    std::size_t end = at + 2;
    while (end < out.size() && out[end] >= '0' && out[end] <= '9') ++end;
    if (end < out.size() && (out[end] == 'X' || out[end] == 'K')) return true;
  }
  return false;
}

TEST(RendererBytes, BlankRunsAreErasedWhereTheTerminalErasesInTheirColour) {
  std::size_t sizes[2][2] = {};  // [erasing][first paint, box closed]
  for (bool erasing : {false, true}) {
    SCOPED_TRACE(erasing ? "erasing" : "writing");
    RenderOptions options{ColorDepth::Ansi16, GlyphSet::Unicode, true};
    options.backColorErase = erasing;
    Renderer renderer(options);
    VtScreen vt;
    TestPage page;
    SparseScreen(page);
    const std::string first = RenderInto(renderer, vt, page);
    ExpectTerminalShows(vt, page, ColorDepth::Ansi16);
    // Erasing, the screen is cleared in the desktop's blue and only the rest is drawn.
    EXPECT_EQ(StartsWith(first, "\x1b[?2026h\x1b(B\x1b[0;44m\x1b[2J"), erasing) << first;
    EXPECT_EQ(Erases(first), erasing);

    page.Fill(' ', 0x1F);  // the box closes: blanks over the whole box
    page.Text(25, 1, "Ready", 0x30);
    const std::string closed = RenderInto(renderer, vt, page);
    ExpectTerminalShows(vt, page, ColorDepth::Ansi16);
    EXPECT_EQ(Erases(closed), erasing);
    sizes[erasing][0] = first.size();
    sizes[erasing][1] = closed.size();
  }
  Report("sparse first paint, blanks written", sizes[0][0]);
  Report("sparse first paint, blanks erased", sizes[1][0]);
  Report("box closed, blanks written", sizes[0][1]);
  Report("box closed, blanks erased", sizes[1][1]);
  EXPECT_LT(sizes[1][0] * 3, sizes[0][0]);
  EXPECT_LT(sizes[1][1] * 2, sizes[0][1]);
}

TEST(RendererBytes, TheSixteenColoursGoOutShortWhereThePaletteIsTheVgas) {
  RenderOptions nearestOptions{ColorDepth::Palette256, GlyphSet::Unicode, true};
  RenderOptions learnt = nearestOptions;
  learnt.vgaPalette = true;
  TestPage page;
  ColourfulScreen(page);
  const auto usesLongForms = [](const std::string& out) {
    return Contains(out, "38;5;") || Contains(out, "48;5;");
  };
  std::size_t nearestSize = 0, vgaSize = 0;
  {
    // Learnt before anything is shown (the answer came before the first frame): short forms.
    Renderer renderer(nearestOptions);
    VtScreen vt;
    EXPECT_TRUE(renderer.SetOptions(learnt));
    const std::string vga = RenderInto(renderer, vt, page);
    ExpectTerminalShows(vt, page, ColorDepth::Ansi16);
    EXPECT_FALSE(usesLongForms(vga));
    vgaSize = vga.size();
  }
  Renderer renderer(nearestOptions);
  VtScreen vt;
  const std::string nearest = RenderInto(renderer, vt, page);
  ExpectTerminalShows(vt, page, ColorDepth::Palette256);
  EXPECT_TRUE(usesLongForms(nearest));
  nearestSize = nearest.size();
  // Learnt once the screen shows the nearest colours: no repaint for that, and the cells that
  // change keep the forms of the cells beside them, so no two shades of one colour show.
  EXPECT_FALSE(renderer.SetOptions(learnt));
  EXPECT_EQ(RenderInto(renderer, vt, page), "");
  page.Text(3, 3, "changed", 0x1E);
  EXPECT_TRUE(usesLongForms(RenderInto(renderer, vt, page)));
  ExpectTerminalShows(vt, page, ColorDepth::Palette256);
  // The next full repaint goes out in the short forms.
  renderer.Invalidate();
  const std::string repaint = RenderInto(renderer, vt, page);
  EXPECT_FALSE(usesLongForms(repaint));
  ExpectTerminalShows(vt, page, ColorDepth::Ansi16);
  Report("full repaint, 400 colour runs, 256 colours", nearestSize);
  Report("full repaint, 400 colour runs, VGA palette", vgaSize);
  EXPECT_LT(vgaSize * 3, nearestSize * 2);
}

// Where the 16-colour terminal's own palette turns into the VGA's (the host set it), the
// colours chosen for it change: a full repaint.
TEST(RendererBytes, ASixteenColourPaletteSetToTheVgasRepaintsInFull) {
  RenderOptions options{ColorDepth::Ansi16, GlyphSet::Unicode, true};
  Renderer renderer(options);
  VtScreen vt;
  TestPage page;
  ColourfulScreen(page);
  RenderInto(renderer, vt, page);
  options.vgaPalette = true;
  EXPECT_TRUE(renderer.SetOptions(options));
  EXPECT_GT(RenderInto(renderer, vt, page).size(), 4000u);
  ExpectTerminalShows(vt, page, ColorDepth::Ansi16);
}

}  // namespace
}  // namespace varquen::terminal
