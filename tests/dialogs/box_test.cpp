// Framed boxes: frame pieces, shadows, the bottom-border rule, titles and the column-80 wrap.
#include <string>

#include <varquen/dialogs/box.h>

#include "support/screen_test.h"

namespace varquen {
namespace {

constexpr int kBox = 0x70;     // boxFore 0 on boxBack 7
constexpr int kShadow = 0x08;  // dark grey on black
constexpr int kBlank = 0x07;   // an untouched cell of the cleared screen

// Takes a string rather than a char because the line-drawing pieces in the expected texts are
// several bytes long in UTF-8, which std::string(n, c) could not repeat.
std::string Rep(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

class Box : public testing::ScreenTest {
 protected:
  // Boxes leave the cursor on their first inner cell, one row down and one column right of the
  // corner, ready for the caller's text.
  void ExpectCursor(int row, int col) {
    EXPECT_EQ(CursorRow(), row);
    EXPECT_EQ(CursorCol(), col);
  }
};

TEST_F(Box, RightShadowReplacesTheLastSideRowWithTheBottomBorder) {
  mousePresent = 1;  // pointer counter -1: the box hides and shows it once each
  Locate(9, 30);
  // The box starts at the cursor: an inner width of 20 plus two borders takes columns 30 to 51.
  // The height of 4 counts the rows below the top one, so the bottom border lands on row 9+4 = 13
  // and only three side rows remain.
  DrawBox(4, 20, 1, 2, "");
  EXPECT_EQ(Text(9, 30, 51), "┌" + Rep("─", 20) + "┐");
  for (int row = 10; row <= 12; ++row) EXPECT_EQ(Text(row, 30, 51), "│" + Rep(" ", 20) + "│");
  EXPECT_EQ(Text(13, 30, 51), "└" + Rep("─", 20) + "┘");
  for (int row = 9; row <= 13; ++row) ExpectAttr(row, 30, 51, kBox);
  ExpectAttr(9, 52, 52, kBlank);  // the top row has no shadow
  for (int row = 10; row <= 13; ++row) ExpectAttr(row, 52, 52, kShadow);
  // The bottom shadow is moved one column right of the box: it starts at 31 and ends at 52, under
  // the right shadow.
  ExpectAttr(14, 31, 52, kShadow);
  ExpectAttr(14, 30, 30, kBlank);
  ExpectAttr(14, 53, 53, kBlank);
  ExpectAttr(15, 31, 52, kBlank);
  ExpectCursor(10, 31);
  EXPECT_FALSE(textScreen.cursorVisible);
  EXPECT_EQ(textScreen.attribute, kBox);
  EXPECT_EQ(host_->PointerCounter(), -1);
}

TEST_F(Box, LeftShadowPutsTheBottomBorderBelowTheSideRows) {
  Locate(9, 30);
  DrawBox(4, 20, 1, 1, "");
  for (int row = 10; row <= 13; ++row) EXPECT_EQ(Text(row, 30, 51), "│" + Rep(" ", 20) + "│");
  // Here the four rows of the height are all side rows, and the border follows on row 14, one
  // lower than with a right shadow.
  EXPECT_EQ(Text(14, 30, 51), "└" + Rep("─", 20) + "┘");
  ExpectAttr(9, 29, 29, kBlank);
  for (int row = 10; row <= 14; ++row) ExpectAttr(row, 29, 29, kShadow);
  // Mirrors the right shadow: 22 cells again, starting one column left of the box.
  ExpectAttr(15, 29, 50, kShadow);
  ExpectAttr(15, 51, 52, kBlank);
  for (int row = 10; row <= 15; ++row) ExpectAttr(row, 52, 52, kBlank);
  ExpectCursor(10, 31);
}

TEST_F(Box, LeftShadowInColumnOneIsDroppedAndTheBoxKeepsItsHeight) {
  Locate(9, 1);
  DrawBox(4, 20, 1, 1, "");
  // There is no column 0 to darken, so the box is drawn as if without a shadow: its border is on
  // row 9+4 = 13, not on 14 as with a left shadow that fits.
  EXPECT_EQ(Text(13, 1, 22), "└" + Rep("─", 20) + "┘");
  ExpectAttr(14, 1, 23, kBlank);
  for (int row = 10; row <= 13; ++row) ExpectAttr(row, 23, 23, kBlank);
}

TEST_F(Box, StylesAndTitles) {
  struct Case {
    // A framed title is centred together with its two brackets. For "\xFE" they take 3 of the 6
    // inner columns, and the odd column left over goes to the right: one line piece before, two
    // after.
    int style;
    std::string title;
    std::string top, side, bottom;  // columns 10 to 17 of rows 5, 6 and 8
  } cases[] = {
      {0, "ab", "   ab   ", "        ", "        "},
      {1, "ab", "┌─┤ab├─┐", "│      │", "└──────┘"},
      {2, "\xFE", "╔═╡■╞══╗", "║      ║", "╚══════╝"},
      // No frame pieces: the blanks start in the box's first column, the title stands alone.
      {7, "ab", "  ab    ", "        ", "        "},
  };
  for (const auto& c : cases) {
    ResetConsole();
    Run();
    Locate(5, 10);
    DrawBox(3, 6, c.style, 0, c.title);
    SCOPED_TRACE("style " + std::to_string(c.style));
    EXPECT_EQ(Text(5, 10, 17), c.top);
    EXPECT_EQ(Text(6, 10, 17), c.side);
    EXPECT_EQ(Text(7, 10, 17), c.side);
    EXPECT_EQ(Text(8, 10, 17), c.bottom);
    ExpectCursor(6, 11);
    // Style 0 still has a frame, made of blanks in the box colour, so all 8 columns carry it. Text
    // alone could not tell this from style 7, which colours only 6 columns.
    if (c.style == 0) {
      for (int row = 5; row <= 8; ++row) ExpectAttr(row, 10, 17, kBox);
    }
    if (c.style == 7) {
      ExpectAttr(6, 10, 15, kBox);
      ExpectAttr(6, 16, 17, kBlank);
      ExpectAttr(5, 10, 11, kBlank);
      ExpectAttr(5, 12, 13, kBox);
    }
  }
}

TEST_F(Box, ShadowDarkensGlyphsAndBlanksControlGlyphs) {
  // The cells must be set before DrawBox, since the shadow recolours what is already on the
  // screen. Codes 7 and 1 turn into blanks, while 'Q' and 219 keep their character and change only
  // in colour.
  PutCell(11, 52, 7, 0x1F, 0, 0);    // a bullet glyph under the right shadow
  PutCell(14, 40, 'Q', 0x1F, 0, 0);  // a letter under the bottom shadow
  PutCell(14, 41, 1, 0x1F, 0, 0);
  PutCell(14, 42, 219, 0x1F, 0, 0);
  Locate(9, 30);
  DrawBox(4, 20, 1, 2, "");
  EXPECT_EQ(host_->Cell(11, 52).ch, ' ');
  EXPECT_EQ(host_->Cell(14, 40).ch, 'Q');
  EXPECT_EQ(host_->Cell(14, 41).ch, ' ');
  EXPECT_EQ(host_->Cell(14, 42).ch, 219);
  ExpectAttr(11, 52, 52, kShadow);
  ExpectAttr(14, 40, 42, kShadow);
}

TEST_F(Box, RightShadowInColumn80WrapsAndPushesTheBottomBorderDown) {
  // Columns 59 to 79 hold the box, which leaves column 80 for the shadow. The wrap after it puts
  // the border on row 9 instead of 5+3 = 8.
  Locate(5, 59);
  DrawBox(3, 19, 1, 2, "");
  EXPECT_EQ(Text(5, 59, 79), "┌" + Rep("─", 19) + "┐");
  for (int row = 6; row <= 8; ++row) EXPECT_EQ(Text(row, 59, 79), "│" + Rep(" ", 19) + "│");
  EXPECT_EQ(Text(9, 59, 79), "└" + Rep("─", 19) + "┘");
  for (int row = 6; row <= 9; ++row) ExpectAttr(row, 80, 80, kShadow);
  // The bottom shadow also slips a row: row 10, right below the border, stays untouched and the
  // shadow lies on row 11.
  ExpectAttr(10, 1, 80, kBlank);
  ExpectAttr(11, 60, 80, kShadow);
  ExpectAttr(11, 59, 59, kBlank);
  ExpectAttr(12, 1, 80, kBlank);
  ExpectCursor(6, 60);
}

}  // namespace
}  // namespace varquen
