// FillScreen, the 8x8 font, BigChar and BigText.
#include <gtest/gtest.h>

#include <string>

#include <varquen/files/display_services.h>

#include "support/screen_test.h"

namespace varquen {
namespace {

// Checks that pattern fills, the 8x8 font lookup and the large banner letters put the expected
// characters and colours on the test host's screen. The drawing tests place the cursor with
// Locate, draw, then read cells, rows and the cursor back, because where the cursor ends matters
// as much as the picture.
class DisplayServices : public testing::ScreenTest {};

TEST_F(DisplayServices, FillScreenPatterns) {
  // The expected attribute is patternBack * 16 + patternFore: 1 * 16 + 14 = 0x1E. Pattern 0 gives
  // blanks with attribute 0 whatever the colours, and 9 gives the same block as 4.
  patternFore = 14, patternBack = 1;
  struct Case {
    int pattern, ch, attr;
  } cases[] = {{0, ' ', 0}, {1, 176, 0x1E}, {3, 178, 0x1E}, {4, 219, 0x1E}, {9, 219, 0x1E}};
  for (const Case& c : cases) {
    Locate(12, 40);
    FillScreen(c.pattern);
    for (int row : {1, 13, 25})
      for (int col : {1, 40, 80}) {
        EXPECT_EQ(host_->Cell(row, col).ch, c.ch) << c.pattern;
        EXPECT_EQ(host_->Cell(row, col).attr, c.attr) << c.pattern;
      }
    EXPECT_EQ(CursorRow(), 1);
    EXPECT_EQ(CursorCol(), 1);
  }
}

TEST_F(DisplayServices, FontInfoLeadsToThe8x8Glyphs) {
  int height = 0, lastRow = 0;
  std::int32_t seg = 0, off = 0;
  GetFontInfo(3, height, lastRow, seg, off);
  EXPECT_EQ(lastRow, 24);
  const int a[8] = {0x30, 0x78, 0xCC, 0xCC, 0xFC, 0xCC, 0xCC, 0x00};  // "A"
  for (int r = 0; r < 8; ++r) EXPECT_EQ(FontByte(seg, off + 8 * 'A' + r), a[r]);
  std::int32_t seg4 = 0, off4 = 0;
  GetFontInfo(4, height, lastRow, seg4, off4);
  // This table begins at character 128, so 219 is glyph 91, at byte 728.
  EXPECT_EQ(FontByte(seg4, off4 + 8 * (219 - 128)), 0xFF);  // the upper half
  EXPECT_EQ(FontByte(seg, off - 1), 0);
  EXPECT_EQ(FontByte(0, 0), 0);
}

TEST_F(DisplayServices, BigCharDrawsTheGlyphInPixels) {
  Locate(5, 11);
  BigChar("AB", std::string(1, static_cast<char>(219)));
  const char* rows[8] = {"  ██    ", " ████   ", "██  ██  ", "██  ██  ",
                         "██████  ", "██  ██  ", "██  ██  ", "        "};
  for (int r = 0; r < 8; ++r) EXPECT_EQ(Text(5 + r, 11, 18), rows[r]) << Dump();
  // Only the first letter of "AB" is drawn; a B would begin in column 19.
  EXPECT_EQ(Text(5, 19, 20), "  ");
  EXPECT_EQ(CursorRow(), 5);
  EXPECT_EQ(CursorCol(), 11);
  EXPECT_FALSE(host_->Cursor().cursorVisible);
}

TEST_F(DisplayServices, BigTextMovesDownOnlyWhenAnotherLineFits) {
  Locate(5, 30);
  BigText("HI", "#");
  EXPECT_EQ(CursorRow(), 13);
  EXPECT_EQ(CursorCol(), 1);
  // The text begins in column 1 although the cursor stood in column 30.
  EXPECT_EQ(Text(5, 1, 16), "##  ##   ####   ") << Dump();
  Locate(10, 1);
  BigText("X", "#");
  EXPECT_EQ(CursorRow(), 10);
  EXPECT_EQ(CursorCol(), 1);
}

TEST_F(DisplayServices, BannersNeverWriteOffTheScreen) {
  ClearScreen();
  Locate(20, 1);
  // Twelve letters of eight pixels, two columns each, would need 192 columns.
  BigText("ABCDEFGHIJKL", "##");  // rows 20-25 only, wide pixels clipped at column 80
  EXPECT_EQ(CursorRow(), 20);
  EXPECT_EQ(Text(1, 1, 80), std::string(80, ' '));  // nothing scrolled or wrapped
  Locate(25, 75);
  BigChar("A", "@@@");
  EXPECT_EQ(Text(24, 1, 80), RowText(24));
  EXPECT_EQ(Text(1, 1, 80), std::string(80, ' '));
}

}  // namespace
}  // namespace varquen
