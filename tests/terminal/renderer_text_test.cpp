// Text written as UTF-8 through the renderer into libvterm: characters outside code page 437
// as themselves, wide ones in two cells, combining marks on their character, and '?' where
// the output takes no UTF-8; through the diff path as cells change under them.
#include <random>
#include <string>

#include <varquen/console/host_binding.h>
#include <varquen/console/screen_routines.h>
#include <varquen/console/text_screen.h>

#include "renderer_vterm.h"

namespace varquen::terminal {
namespace {

using testing::VtScreen;

constexpr std::uint32_t kRightHalfInVterm = static_cast<std::uint32_t>(-1);

class RendererText : public ::testing::Test {
 protected:
  void SetUp() override {
    textScreen = TextScreen{};
    SetColor(15, 1);
    ClearScreen();
    Locate(3, 5);
    PrintUtf8("5 € – 中文 e\u0301!");
    ShowCursor(0);
  }
  void TearDown() override { textScreen = TextScreen{}; }

  std::string Render(Renderer& renderer, VtScreen& vt) {
    std::string out;
    renderer.Render(CurrentFrame(), {}, out);
    vt.Feed(out);
    return out;
  }
};

TEST_F(RendererText, EveryCharacterShowsAsItselfInTheCellsItTakes) {
  Renderer renderer(RenderOptions{ColorDepth::TrueColor, GlyphSet::Unicode, true});
  VtScreen vt;
  Render(renderer, vt);
  EXPECT_EQ(vt.RowText(3, 5, 2), "5 ");
  EXPECT_EQ(vt.Char(3, 7), U'€');
  EXPECT_EQ(vt.Char(3, 9), U'–');
  EXPECT_EQ(vt.Char(3, 11), U'中');
  EXPECT_EQ(vt.Cell(3, 11).width, 2);
  EXPECT_EQ(vt.Cell(3, 12).chars[0], kRightHalfInVterm);
  EXPECT_EQ(vt.Char(3, 13), U'文');
  const VTermScreenCell marked = vt.Cell(3, 16);
  EXPECT_EQ(marked.chars[0], U'e');
  EXPECT_EQ(marked.chars[1], 0x301u);
  EXPECT_EQ(vt.Char(3, 17), U'!');
  EXPECT_EQ(vt.Char(3, 18), U' ') << "nothing is pushed along";
  EXPECT_EQ(vt.ToRgb(vt.Cell(3, 11).bg).rgb.blue, 0xAA) << "in the text's colours";
}

TEST_F(RendererText, WithoutUtf8TheCellsShowTheirBytes) {
  for (GlyphSet glyphs : {GlyphSet::DecGraphics, GlyphSet::Ascii}) {
    Renderer renderer(RenderOptions{ColorDepth::Ansi16, glyphs, true});
    VtScreen vt;
    Render(renderer, vt);
    EXPECT_EQ(vt.RowText(3, 5, 10), "5 ? ? ????");  // a wide character: one '?' a cell
    EXPECT_EQ(vt.RowText(3, 16, 2), "e!");
  }
}

TEST_F(RendererText, ChangesOverAndBesideWideCharactersKeepTheScreenExact) {
  Renderer renderer(RenderOptions{ColorDepth::TrueColor, GlyphSet::Unicode, true});
  VtScreen vt;
  Render(renderer, vt);

  PutCell(3, 12, 'x', 0, 14, 1);  // over the right half of 中: its left cell shows its byte
  Render(renderer, vt);
  EXPECT_EQ(vt.RowText(3, 11, 3), "?x文");

  Locate(3, 11);
  PrintUtf8("中");  // whole again
  Render(renderer, vt);
  EXPECT_EQ(vt.Char(3, 11), U'中');
  EXPECT_EQ(vt.Char(3, 13), U'文');

  Locate(3, 12);
  PrintUtf8("日本");  // a wide character over two halves of two others
  Render(renderer, vt);
  EXPECT_EQ(vt.Char(3, 11), U'?');
  EXPECT_EQ(vt.Char(3, 12), U'日');
  EXPECT_EQ(vt.Char(3, 14), U'本');
  EXPECT_EQ(vt.Char(3, 16), U'e');

  ScreenSave();
  ClearScreen();
  Render(renderer, vt);
  EXPECT_EQ(vt.RowText(3, 11, 5), "     ");
  ScreenRestore();
  Render(renderer, vt);
  EXPECT_EQ(vt.Char(3, 12), U'日');
  EXPECT_EQ(vt.Char(3, 7), U'€');
  std::string again;
  renderer.Render(CurrentFrame(), {}, again);
  EXPECT_EQ(again, "") << "an unchanged screen writes nothing";
}

// What the terminal must show in a cell of page 0: the character the cell was written with
// (a wide one in its left cell, nothing of its own in its right one) while both its cells
// are there, else its byte's glyph.
std::string Expected(int row, int col) {
  const Frame f = CurrentFrame();
  const int i = (row - 1) * 80 + col - 1;
  const auto wide = [&](int at) {
    const char32_t ch = f.text[at].ch;
    return ch != 0 && ch != kWideRightHalf && CharacterColumns(ch) == 2;
  };
  const CellText t = f.text[i];
  if (t.ch == kWideRightHalf && col > 1 && wide(i - 1)) return "right half";
  std::string out;
  const bool whole = t.ch != 0 && t.ch != kWideRightHalf &&
                     (!wide(i) || (col < 80 && f.text[i + 1].ch == kWideRightHalf));
  AppendUtf8(out, whole ? t.ch : Cp437ToUnicode(f.cells[2 * i]));
  if (whole && t.mark) AppendUtf8(out, t.mark);
  return out;
}

std::string Shown(const VtScreen& vt, int row, int col) {
  const VTermScreenCell cell = vt.Cell(row, col);
  if (cell.chars[0] == kRightHalfInVterm) return "right half";
  std::string out;
  AppendUtf8(out, cell.chars[0] ? cell.chars[0] : U' ');
  for (int k = 1; k < VTERM_MAX_CHARS_PER_CELL && cell.chars[k]; ++k)
    AppendUtf8(out, cell.chars[k]);
  return out;
}

// Random texts, bytes, scrolls and page copies over one another through the diff path.
TEST_F(RendererText, RandomTextOverTextThroughTheDiffPath) {
  Renderer renderer(RenderOptions{ColorDepth::Palette256, GlyphSet::Unicode, true});
  VtScreen vt;
  std::mt19937 rng(20261226u);
  const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const char* const pieces[] = {"中", "文字", "€", "a", "–", "e\u0301", " ", "한", "Ω", "?"};
  for (int step = 0; step < 400; ++step) {
    switch (pick(0, 8)) {
      case 0: ScrollScreenUp(); break;
      case 8:  // the cursor left anywhere, a right half too
        Locate(pick(1, 25), pick(1, 80));
        ShowCursor(pick(0, 1));
        break;
      case 1: ScreenSave(); break;
      case 2: ScreenRestore(); break;
      case 3: PutCell(pick(1, 25), pick(1, 80), pick(0, 255), 0, pick(0, 15), pick(0, 7)); break;
      default: {
        Locate(pick(1, 25), pick(1, 80));
        SetColor(pick(0, 15), pick(0, 7));
        std::string text;
        for (int n = pick(1, 6); n > 0; --n) text += pieces[pick(0, 9)];
        PrintUtf8(text);
      }
    }
    Render(renderer, vt);
    for (int row = 1; row <= 25; ++row) {
      for (int col = 1; col <= 80; ++col) {
        ASSERT_EQ(Shown(vt, row, col), Expected(row, col))
            << "step " << step << ", cell " << row << "," << col;
      }
    }
  }
}

}  // namespace
}  // namespace varquen::terminal
