// Cells, saves and restores, text columns, row clearing and window scrolls.
#include <string>

#include "support/screen_test.h"

namespace varquen {
namespace {

// Draws known patterns, runs a cell, row, window or page routine and compares the cells it should
// change with those it must leave alone. The cursor, the attribute and the pointer counter are
// checked for side effects. FillRows gives each row its own letter in column 1, dots in columns 2
// to 79 and a bar in column 80, so a scroll of the inner columns that reaches too far shows at the
// edges.
class ScreenRoutines : public testing::ScreenTest {
 protected:
  void FillRows(int first, int last) {
    for (int row = first; row <= last; ++row) {
      Locate(row, 1);
      PrintText(std::string(1, static_cast<char>('A' + row - 1)) + std::string(78, '.') + "|");
    }
  }
};

TEST_F(ScreenRoutines, GetCellAndPutCellRoundTripABlinkingCell) {
  PutCell(4, 7, 'Q', 0x9F, 0, 0);
  int ch = 0, attr = 0, fore = 0, back = 0;
  GetCell(4, 7, ch, attr, fore, back);
  EXPECT_EQ(ch, 'Q');
  EXPECT_EQ(attr, 0x9F);
  EXPECT_EQ(fore, 15);
  EXPECT_EQ(back, 9);
  // With attribute 0 PutCell builds it from the two colours: 15 + 9*16 = 0x9F, where background 9
  // is colour 1 plus the blink bit. The nonzero attribute above was taken as it is.
  PutCell(4, 8, ch, 0, fore, back);
  EXPECT_EQ(host_->Cell(4, 8).attr, 0x9F);
  PutCell(4, 9, ch, 0, back, fore);  // swapped: the inverse cell
  EXPECT_EQ(host_->Cell(4, 9).attr, 0xF9);
}

TEST_F(ScreenRoutines, PutCellLeavesCursorAndAttributeAlone) {
  Locate(3, 3);
  SetColor(2, 0);
  PutCell(10, 10, 'x', 0x4E, 0, 0);
  EXPECT_EQ(CursorRow(), 3);
  EXPECT_EQ(CursorCol(), 3);
  EXPECT_EQ(textScreen.attribute, 2);
  PutCell(26, 1, 'x', 0x4E, 0, 0);  // off screen: ignored, page 1 untouched
  // Without a column check this would land on row 2, column 1, the cell read below.
  PutCell(1, 81, 'x', 0x4E, 0, 0);
  EXPECT_EQ(ReadScreenByte(4096), 0);
  EXPECT_EQ(host_->Cell(2, 1).ch, ' ');
}

// TextEndColumn gives the column after the last character but at most 80, so a full row ends at
// 80, not 81; a blank row gives 1 for both.
TEST_F(ScreenRoutines, TextColumnsOfBlankFullAndShortRows) {
  struct Case {
    int first;
    int last;  // the row's text spans first..last; 0 = blank row
    int expectFirst, expectEnd;
  } cases[] = {{0, 0, 1, 1}, {1, 80, 1, 80}, {1, 12, 1, 13}, {5, 12, 5, 13}, {80, 80, 80, 80}};
  int row = 2;
  for (const auto& c : cases) {
    if (c.first) {
      Locate(row, c.first);
      PrintText(std::string(static_cast<std::size_t>(c.last - c.first + 1), 'x'));
    }
    Locate(20, 33);
    ShowCursor(0);
    EXPECT_EQ(FirstTextColumn(row), c.expectFirst) << "row " << row;
    EXPECT_EQ(TextEndColumn(row), c.expectEnd) << "row " << row;
    EXPECT_EQ(CursorRow(), 20);
    EXPECT_EQ(CursorCol(), 33);
    EXPECT_TRUE(textScreen.cursorVisible);  // shown on return whatever it was
    ++row;
  }
}

TEST_F(ScreenRoutines, ScrollOfZeroLinesBlanksTheWindow) {
  FillRows(1, 25);
  // Zero lines blanks the whole window, rows 3 to 23 and columns 2 to 79, instead of moving
  // nothing.
  ScrollWindowUp(0, 3, 2, 23, 79, 0x1F);
  for (int row = 3; row <= 23; ++row) {
    EXPECT_EQ(host_->Cell(row, 1).ch, 'A' + row - 1);
    EXPECT_EQ(host_->Cell(row, 80).ch, '|');
    for (int col : {2, 40, 79}) {
      EXPECT_EQ(host_->Cell(row, col).ch, ' ');
      EXPECT_EQ(host_->Cell(row, col).attr, 0x1F);
    }
  }
  EXPECT_EQ(host_->Cell(2, 2).ch, '.');
  EXPECT_EQ(host_->Cell(24, 2).ch, '.');
}

TEST_F(ScreenRoutines, WindowScrollsMoveRowsAndBlankTheUncoveredOnes) {
  struct Case {
    bool up;
    bool region;  // the 0-based form
    int lines;
  } cases[] = {{true, false, 1}, {false, false, 1}, {true, true, 2}, {false, true, 3}};
  for (const auto& c : cases) {
    ResetConsole();
    FillRows(1, 25);
    Locate(9, 9);
    // The region form counts from 0 and takes the lines last: 2, 1, 22, 78 is the same window as
    // 3, 2, 23, 79.
    if (c.region)
      (c.up ? ScrollRegionUp : ScrollRegionDown)(2, 1, 22, 78, 0x1F, c.lines);
    else
      (c.up ? ScrollWindowUp : ScrollWindowDown)(c.lines, 3, 2, 23, 79, 0x1F);
    for (int row = 3; row <= 23; ++row) {
      // The row whose contents should end up here. Up by 2, row 22 would draw on row 24, outside
      // the window, so it is blank.
      const int source = c.up ? row + c.lines : row - c.lines;
      const bool blank = source < 3 || source > 23;
      const int expected = blank ? ' ' : '.';
      EXPECT_EQ(host_->Cell(row, 2).ch, expected) << "row " << row << " up " << c.up;
      EXPECT_EQ(host_->Cell(row, 1).ch, 'A' + row - 1);  // outside the window
      if (blank) {
        EXPECT_EQ(host_->Cell(row, 79).attr, 0x1F);
      }
    }
    EXPECT_EQ(CursorRow(), 9);
  }
}

TEST_F(ScreenRoutines, ScrollMovesTheRealContents) {
  // Rows 3 to 23 get a to u. Down by one pushes u out and puts a in row 4; up by two then brings b
  // from row 5 to row 3 and blanks rows 22 and 23.
  for (int row = 3; row <= 23; ++row) PutCell(row, 2, 'a' + row - 3, 7, 0, 0);
  ScrollWindowDown(1, 3, 2, 23, 79, 0x1F);
  EXPECT_EQ(host_->Cell(3, 2).ch, ' ');
  EXPECT_EQ(host_->Cell(4, 2).ch, 'a');
  EXPECT_EQ(host_->Cell(23, 2).ch, 'a' + 19);
  ScrollWindowUp(2, 3, 2, 23, 79, 0x1F);
  EXPECT_EQ(host_->Cell(3, 2).ch, 'b');
  EXPECT_EQ(host_->Cell(22, 2).ch, ' ');
}

TEST_F(ScreenRoutines, SecondSaveOverwritesTheFirst) {
  Locate(5, 5);
  PrintText("first");
  ScreenSave();
  Locate(5, 5);
  PrintText("second");
  ScreenSave();
  Locate(5, 5);
  PrintText("drawn over it");
  ScreenRestore();
  // The spaces show that the longer text was undone over its full 13 cells, not just under the
  // word.
  EXPECT_EQ(RowText(5).substr(4, 13), "second       ");
}

TEST_F(ScreenRoutines, PageCopiesCarryTheBytesAfterTheCells) {
  // The 80 * 25 cells of 2 bytes take 4000 of a page's 4096, so offset 4090 lies past the last
  // cell.
  WriteScreenByte(4090, 0x5A);
  CopyScreenPage(0, 3);
  EXPECT_EQ(ReadScreenByte(3 * 4096 + 4090), 0x5A);
  CopyScreenPage(3, 7);  // no such page: ignored
  CopyScreenPage(-1, 0);
}

TEST_F(ScreenRoutines, ClearRow25DoesNotScroll) {
  FillRows(1, 25);
  SetColor(0, 3);
  Locate(10, 10);
  // Filling the bottom-right cell must neither scroll row 24's X away nor move the cursor.
  ClearRow(25);
  EXPECT_EQ(RowText(25), std::string(80, ' '));
  EXPECT_EQ(host_->Cell(25, 80).attr, 0x30);
  EXPECT_EQ(host_->Cell(24, 1).ch, 'X');
  EXPECT_EQ(host_->Cell(1, 1).ch, 'A');
  EXPECT_EQ(CursorRow(), 10);
  EXPECT_EQ(CursorCol(), 10);
}

TEST_F(ScreenRoutines, VideoSegmentFollowsTheVideoMode) {
  Run({}, {.videoMode = 7});
  EXPECT_EQ(VideoSegment(), 0xB000);
  EXPECT_EQ(videoSeg, 0xB000);
  Run(Script().Idle(1), {.videoMode = 3});
  EXPECT_EQ(VideoSegment(), 0xB800);
}

TEST_F(ScreenRoutines, DrawingRoutinesHideAndShowThePointer) {
  Run(Script().Idle(1));
  mousePresent = 1;
  int status = 0, buttons = 0;
  MouseInit(status, buttons);
  MouseShow();
  ASSERT_TRUE(host_->PointerVisible());
  ScreenSave();
  PutCell(1, 1, 'a', 7, 0, 0);
  ScrollWindowUp(1, 3, 2, 23, 79, 7);
  ClearRow(4);
  ScreenRestore();
  // A hide left without its show would leave the counter at -1.
  EXPECT_EQ(host_->PointerCounter(), 0);
}

}  // namespace
}  // namespace varquen
