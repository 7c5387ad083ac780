// PrintText, the fit rule and the deferred wrap, Locate, SetColor, NewLine.
#include <string>

#include "support/screen_test.h"

namespace varquen {
namespace {

using testing::ScreenTest;

// Prints text at chosen positions and compares the rows, the cursor and the attribute afterwards.
// Two placing rules run through the tests: a text that fits a row but not the rest of the current
// one starts on the next, and filling column 80 leaves a wrap pending. The cursor then already
// reads as column 1 of the next row, but any scroll waits until more text or NewLine completes the
// wrap; Locate drops it.
class TextOutput : public ScreenTest {};

TEST_F(TextOutput, EightyCharactersOnRow25FillTheRowWithoutScrolling) {
  Locate(24, 1);
  PrintText("above");
  Locate(25, 1);
  PrintText(std::string(79, 'a') + "z");
  EXPECT_EQ(RowText(24).substr(0, 5), "above");
  EXPECT_EQ(RowText(25), std::string(79, 'a') + "z");
  // On the last row a pending wrap reads as row 25, column 1, though that cell still holds the
  // text just printed.
  EXPECT_EQ(CursorRow(), 25);
  EXPECT_EQ(CursorCol(), 1);

  PrintText("x");  // completes the pending wrap: one scroll
  EXPECT_EQ(RowText(23).substr(0, 5), "above");
  EXPECT_EQ(RowText(24), std::string(79, 'a') + "z");
  EXPECT_EQ(RowText(25), "x" + std::string(79, ' '));
  EXPECT_EQ(CursorRow(), 25);
  EXPECT_EQ(CursorCol(), 2);
}

TEST_F(TextOutput, LocateCancelsThePendingWrap) {
  Locate(25, 1);
  PrintText(std::string(80, 'a'));
  Locate(25, 80);
  PrintText("z");  // bottom-right cell written without a scroll
  EXPECT_EQ(RowText(25), std::string(79, 'a') + "z");
  // A wrap completed by the z would have pushed the row of a's up here.
  EXPECT_EQ(RowText(24), std::string(80, ' '));
}

TEST_F(TextOutput, NewLineCompletesAPendingWrapFirst) {
  Locate(24, 1);
  PrintText("top");
  Locate(25, 1);
  PrintText(std::string(80, 'b'));
  NewLine();  // one scroll for the wrap, one for the line break
  EXPECT_EQ(RowText(22).substr(0, 3), "top");
  EXPECT_EQ(RowText(23), std::string(80, 'b'));
  EXPECT_EQ(CursorRow(), 25);
  EXPECT_EQ(CursorCol(), 1);
}

// Rows are given as they stand after any scroll: a text begun on row 25 that spills over once is
// found from row 24.
struct FitCase {
  const char* name;
  int row, col;
  int length;
  int firstRow, firstCol;  // where the text starts
  int endRow, endCol;      // cursor afterwards
  bool scrolled;
};

class FitRule : public ScreenTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(FitRule, PlacesTheText) {
  const FitCase& c = GetParam();
  Locate(1, 1);
  PrintText("marker");
  Locate(c.row, c.col);
  std::string text;
  // Cycling letters make a text that is off by one cell fail.
  for (int i = 0; i < c.length; ++i) text += static_cast<char>('A' + i % 26);
  PrintText(text);
  const int shift = c.scrolled ? 1 : 0;
  // Row 1's marker moves up (out of sight) when the screen scrolled.
  EXPECT_EQ(RowText(1).substr(0, 6) == "marker", !c.scrolled) << Dump();
  int row = c.firstRow, col = c.firstCol;
  for (int i = 0; i < c.length; ++i) {
    EXPECT_EQ(host_->Cell(row, col).ch, text[i]) << c.name << " char " << i << "\n" << Dump();
    if (++col > 80) col = 1, ++row;
  }
  EXPECT_EQ(CursorRow(), c.endRow) << c.name;
  EXPECT_EQ(CursorCol(), c.endCol) << c.name;
  (void)shift;
}

// Of 100 characters from column 10, 71 fill columns 10 to 80 and 29 go on the next row, so the
// cursor ends in column 30. Tests are named by number because GoogleTest allows no spaces in a
// name.
INSTANTIATE_TEST_SUITE_P(
    Cases, FitRule,
    ::testing::Values(
        FitCase{"four chars at column 78 go to the next row", 5, 78, 4, 6, 1, 6, 5, false},
        FitCase{"three chars at column 78 fit", 5, 78, 3, 5, 78, 6, 1, false},
        FitCase{"four chars at column 78 of row 25 scroll", 25, 78, 4, 25, 1, 25, 5, true},
        FitCase{"100 chars at column 10 continue on the next row", 5, 10, 100, 5, 10, 6, 30, false},
        FitCase{"100 chars from row 25 scroll once", 25, 10, 100, 24, 10, 25, 30, true}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(TextOutput, ControlCodesAreGlyphsAndMakeNoSound) {
  Locate(3, 1);
  // Bell, return, line feed and backspace each take one cell, so six characters end at column 7.
  PrintText(std::string("a\x07\x0d\x0a\x08z"));
  EXPECT_EQ(host_->RowText(3, 1, 6), "a•♪◙◘z");
  EXPECT_EQ(CursorCol(), 7);
  EXPECT_TRUE(host_->Tones().empty());
}

TEST_F(TextOutput, EmptyTextDoesNothing) {
  Locate(25, 1);
  PrintText(std::string(80, 'q'));
  PrintText("");  // no pending wrap completed
  EXPECT_EQ(RowText(25), std::string(80, 'q'));
}

struct ColorCase {
  int start;
  std::optional<int> fore, back;
  int expected;
};

// A foreground of 16 or more adds blink: 16 + 14 on 4 gives 0x80 + 4*16 + 14 = 0xCE. The
// background keeps its low three bits, so 12 becomes 4. Blink goes with the foreground: a new one
// sets or clears it, a background alone leaves it.
TEST_F(TextOutput, SetColorCombinesForegroundBackgroundAndBlink) {
  const ColorCase cases[] = {
      {0x07, 15, 1, 0x1F},  {0x07, 16 + 14, 4, 0xCE},
      {0x07, 7, 12, 0x47},  {0x9F, 3, {}, 0x13},  // fore only: keeps background, clears blink
      {0x9F, 20, {}, 0x94},                       // fore only with blink
      {0x9F, {}, 2, 0xAF},                        // back only: keeps fore and blink
      {0x1F, {}, 9, 0x1F},                        // back 9 AND 7 = 1
  };
  for (const auto& c : cases) {
    textScreen.attribute = c.start;
    SetColor(c.fore, c.back);
    EXPECT_EQ(textScreen.attribute, c.expected)
        << "start " << c.start << " fore " << c.fore.value_or(-1) << " back "
        << c.back.value_or(-1);
  }
}

TEST_F(TextOutput, LocateWithOneCoordinateKeepsTheOther) {
  Locate(7, 33);
  Locate(std::nullopt, 5);
  EXPECT_EQ(CursorRow(), 7);
  EXPECT_EQ(CursorCol(), 5);
  Locate(12);
  EXPECT_EQ(CursorRow(), 12);
  EXPECT_EQ(CursorCol(), 5);
}

TEST_F(TextOutput, ClearScreenUsesTheCurrentAttribute) {
  SetColor(14, 1);
  Locate(9, 9);
  ClearScreen();
  EXPECT_EQ(CursorRow(), 1);
  EXPECT_EQ(CursorCol(), 1);
  // Corners, edges and middle stand for the whole page, each cell with 14 + 1*16 = 0x1E.
  for (int row : {1, 13, 25})
    for (int col : {1, 40, 80}) {
      EXPECT_EQ(host_->Cell(row, col).ch, ' ');
      EXPECT_EQ(host_->Cell(row, col).attr, 0x1E);
    }
}

TEST_F(TextOutput, CursorShapeIgnoresLargeValuesAndSurvivesHiding) {
  SetCursorShape(0, 7);
  // 33 is too large and leaves the start at 0, while the 12 beside it is still taken.
  SetCursorShape(33, 12);
  EXPECT_EQ(host_->Cursor().cursorStart, 0);
  EXPECT_EQ(host_->Cursor().cursorStop, 12);
  ShowCursor(0);
  EXPECT_FALSE(host_->Cursor().cursorVisible);
  ShowCursor(1);
  EXPECT_TRUE(host_->Cursor().cursorVisible);
  EXPECT_EQ(host_->Cursor().cursorStop, 12);
}

TEST_F(TextOutput, OutOfRangeAccessIsHarmless) {
  WriteScreenByte(-1, 65);
  // Screen memory ends at offset 16383, so this is the first one past it.
  WriteScreenByte(16384, 65);
  WriteScreenByte(2147483647, 65);
  EXPECT_EQ(ReadScreenByte(-1), 0);
  EXPECT_EQ(ReadScreenByte(16384), 0);
  // A block across the end is cut: A to D go to 16380 to 16383, E to H are dropped, and the read
  // below fills up with zeros.
  WriteScreenBlock(16380, "ABCDEFGH");
  EXPECT_EQ(ReadScreenBlock(16380, 8), std::string("ABCD\0\0\0\0", 8));
  // 2147483640 plus 12 characters is more than a 32-bit int holds, so the range check must survive
  // an end that overflows.
  WriteScreenBlock(2147483640, "ABCDEFGHIJKL");
  // x and y fall before offset 0 and are dropped; z lands on it.
  WriteScreenBlock(-2, "xyz");
  EXPECT_EQ(ReadScreenByte(0), 'z');
  EXPECT_EQ(ReadScreenBlock(-2147483647, 3), std::string(3, '\0'));
  EXPECT_EQ(ReadScreenBlock(0, -5), "");
  EXPECT_EQ(ScreenCharAt(0, 1), 0);
  EXPECT_EQ(ScreenCharAt(26, 1), 0);
  Locate(-5, 500);
  EXPECT_EQ(CursorRow(), 1);
  EXPECT_EQ(CursorCol(), 80);
  // No colour is checked here: negative values just have to leave printing able to go on.
  SetColor(-1, -1000);
  PrintText("ok");
}

}  // namespace
}  // namespace varquen
