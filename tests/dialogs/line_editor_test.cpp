// The editing area: keys at the edges, line operations, modes, the mouse, the exit contract.
#include <string>
#include <vector>

#include <varquen/dialogs/line_editor.h>

#include "support/screen_test.h"

namespace varquen {
namespace {

// The area used by most tests: rows 3..6, columns 10..20.
constexpr int kLeft = 10, kRight = 20, kTop = 3, kBottom = 6;
constexpr int kBlank = 0x1F;  // deskBack * 16 + deskFore of the colour scheme

const KeyCode kEsc = "\x1b";

class Editor : public testing::ScreenTest {
 protected:
  Editor() { FillScreen(); }

  // Every cell distinct: a letter per column and row, an attribute per column.
  static char Glyph(int row, int col) { return static_cast<char>('A' + (row * 7 + col) % 26); }
  static int Attr(int col) { return 0x20 + col % 16; }
  static void FillScreen() {
    for (int row = 1; row <= 25; ++row)
      for (int col = 1; col <= 80; ++col) {
        WriteScreenByte(CellOffset(row, col), Glyph(row, col));
        WriteScreenByte(CellOffset(row, col) + 1, Attr(col));
      }
  }

  // Runs the editor on the usual area over a script; returns lastKey.
  KeyCode Edit(Script script, ScriptedHost::Options options = {.mouse = false}) {
    Run(std::move(script), options);
    if (options.mouse) StartMouse();
    KeyCode lastKey = "unset";
    LineEditor(kLeft, kRight, kTop, kBottom, lastKey);
    return lastKey;
  }

  // The cell at (row, col) holds what (fromRow, fromCol) held before the edit.
  void ExpectMovedCell(int row, int col, int fromRow, int fromCol) {
    EXPECT_EQ(host_->Cell(row, col).ch, Glyph(fromRow, fromCol)) << row << "," << col;
    EXPECT_EQ(host_->Cell(row, col).attr, Attr(fromCol)) << row << "," << col;
  }
  void ExpectUntouched(int row, int col) { ExpectMovedCell(row, col, row, col); }
  void ExpectBlank(int row, int col) {
    EXPECT_EQ(host_->Cell(row, col).ch, ' ') << row << "," << col;
    EXPECT_EQ(host_->Cell(row, col).attr, kBlank) << row << "," << col;
  }
  void ExpectTyped(int row, int col, char ch) {
    EXPECT_EQ(host_->Cell(row, col).ch, static_cast<unsigned char>(ch)) << row << "," << col;
    EXPECT_EQ(host_->Cell(row, col).attr, kBlank) << row << "," << col;
  }
  // The rows of the area (and its neighbours) outside columns kLeft..kRight never change.
  void ExpectOutsideUntouched() {
    for (int row = 1; row <= 25; ++row)
      for (int col : {1, kLeft - 1, kRight + 1, 80}) ExpectUntouched(row, col);
    for (int col = kLeft; col <= kRight; ++col) {
      ExpectUntouched(kTop - 1, col);
      ExpectUntouched(kBottom + 1, col);
    }
  }
};

TEST_F(Editor, TypingInsertsAndDropsTheCellAtTheRightEdge) {
  // A control character without a meaning is ignored; codes from 128 are typed.
  EXPECT_EQ(Edit(Script().Text("x\x01y\x82").Key(kEsc)), kEsc);
  ExpectTyped(3, 10, 'x');
  ExpectTyped(3, 11, 'y');
  ExpectTyped(3, 12, '\x82');
  for (int col = 13; col <= kRight; ++col) ExpectMovedCell(3, col, 3, col - 3);
  ExpectOutsideUntouched();
}

TEST_F(Editor, TypingAtTheRightEdgeReplacesTheLastCellAgain) {
  Edit(Script().Key(ExtendedKey(scan::kEnd)).Text("abc").Key(kEsc));
  ExpectTyped(3, kRight, 'c');
  for (int col = kLeft; col < kRight; ++col) ExpectUntouched(3, col);
  ExpectOutsideUntouched();
}

TEST_F(Editor, OverwriteModeWritesWithoutShiftingAndShowsABlockCursor) {
  Edit(Script().Key(ExtendedKey(scan::kIns)).Text("xy").Key(kEsc));
  ExpectTyped(3, 10, 'x');
  ExpectTyped(3, 11, 'y');
  for (int col = 12; col <= kRight; ++col) ExpectUntouched(3, col);
  EXPECT_EQ(textScreen.cursorStart, 0);  // the shape is left as the editor set it
  EXPECT_EQ(textScreen.cursorStop, 7);

  // The next call starts again at the top-left cell, in insert mode with a low bar.
  Edit(Script().Key(ExtendedKey(scan::kDown)).Key(kEsc));
  EXPECT_EQ(textScreen.cursorStart, 6);
  Edit(Script().Text("q").Key(kEsc));
  ExpectTyped(3, 10, 'q');
  ExpectTyped(3, 11, 'x');  // shifted right: insert mode
}

TEST_F(Editor, CursorKeysStopAtTheEdgesOfTheArea) {
  const KeyCode up = ExtendedKey(scan::kUp), down = ExtendedKey(scan::kDown),
                left = ExtendedKey(scan::kLeft), right = ExtendedKey(scan::kRight), tab = "\t",
                ctrlLeft = ExtendedKey(scan::kCtrlLeft), ctrlRight = ExtendedKey(scan::kCtrlRight);
  struct Case {
    std::vector<KeyCode> keys;
    int row, col;  // where the next typed character lands
  } cases[] = {
      {{up}, 3, 10},
      {{left}, 3, 10},
      {{down, down, down, down, down}, 6, 10},
      {std::vector<KeyCode>(12, right), 3, 20},
      {{ExtendedKey(scan::kEnd), ExtendedKey(scan::kHome)}, 3, 10},
      {{ExtendedKey(scan::kPgDn)}, 6, 10},
      {{ExtendedKey(scan::kPgDn), ExtendedKey(scan::kPgUp)}, 3, 10},
      {{tab}, 3, 15},
      {{tab, tab}, 3, 20},               // col + 5 = rightCol is allowed
      {{right, tab, tab}, 3, 16},        // fewer than five columns left: TAB does nothing
      {{right, tab, ctrlRight}, 3, 20},  // while CTRL+Right stops at the edge
      {{right, right, ctrlLeft}, 3, 10},
      {{ctrlRight, ctrlRight, ctrlLeft}, 3, 15},
  };
  for (const auto& c : cases) {
    FillScreen();
    Script script;
    for (const auto& k : c.keys) script.Key(k);
    Edit(script.Text("Z").Key(kEsc));
    ExpectTyped(c.row, c.col, 'Z');
    EXPECT_EQ(ScreenCharAt(c.row, c.col), 'Z') << "case ending at " << c.row << "," << c.col;
  }
}

TEST_F(Editor, BackspacePullsTheRowLeftOrBlanksAtTheLeftEdge) {
  // Inside the row: the rest of the row up to rightCol moves left, rightCol becomes blank.
  Edit(Script()
           .Key(ExtendedKey(scan::kRight))
           .Key(ExtendedKey(scan::kRight))
           .Key("\b")
           .Text("Z")
           .Key(kEsc));
  ExpectUntouched(3, 10);
  ExpectTyped(3, 11, 'Z');  // the cursor moved back onto column 11
  for (int col = 12; col <= kRight; ++col) ExpectMovedCell(3, col, 3, col);  // Z shifted back
  ExpectOutsideUntouched();

  // At the left edge: a blank under the cursor, which stays.
  FillScreen();
  Edit(Script().Key(ExtendedKey(scan::kDown)).Key("\b").Key(kEsc));
  ExpectTyped(4, 10, ' ');
  for (int col = 11; col <= kRight; ++col) ExpectUntouched(4, col);
  FillScreen();
  Edit(Script().Key("\b").Text("Z").Key(kEsc));
  ExpectTyped(3, 10, 'Z');
  ExpectTyped(3, 11, ' ');
}

TEST_F(Editor, BackspaceBlanksRightColAfterPullingLeft) {
  Edit(Script().Key(ExtendedKey(scan::kRight)).Key("\b").Key(kEsc));
  for (int col = 10; col < kRight; ++col) ExpectMovedCell(3, col, 3, col + 1);
  ExpectBlank(3, kRight);
  ExpectOutsideUntouched();
}

TEST_F(Editor, DelBlanksTheCellWithoutPulling) {
  Edit(Script().Key(ExtendedKey(scan::kRight)).Key(ExtendedKey(scan::kDel)).Key(kEsc));
  ExpectTyped(3, 11, ' ');
  for (int col = 12; col <= kRight; ++col) ExpectUntouched(3, col);
  // The cursor stays on the blanked cell: overwriting it leaves the rest in place.
  Edit(Script()
           .Key(ExtendedKey(scan::kRight))
           .Key(ExtendedKey(scan::kDel))
           .Key(ExtendedKey(scan::kIns))
           .Text("Z")
           .Key(kEsc));
  ExpectUntouched(3, 10);
  ExpectTyped(3, 11, 'Z');
  for (int col = 12; col <= kRight; ++col) ExpectUntouched(3, col);
}

TEST_F(Editor, EnterOpensARowAboveTheBottomAndOnlyReturnsOnIt) {
  Edit(Script()
           .Key(ExtendedKey(scan::kDown))
           .Key(ExtendedKey(scan::kRight))
           .Key("\r")
           .Text("Z")
           .Key(kEsc));
  for (int col = kLeft; col <= kRight; ++col) {
    ExpectUntouched(3, col);
    ExpectBlank(4, col);
    if (col > kLeft) ExpectMovedCell(5, col, 4, col - 1);  // the cursor row, pushed down
    ExpectMovedCell(6, col, 5, col);                       // old row 6 is lost
  }
  ExpectTyped(5, kLeft, 'Z');  // the cursor went to the start of the pushed-down row
  ExpectOutsideUntouched();

  FillScreen();
  Edit(Script()
           .Key(ExtendedKey(scan::kPgDn))
           .Key(ExtendedKey(scan::kEnd))
           .Key("\r")
           .Text("Z")
           .Key(kEsc));
  ExpectTyped(6, kLeft, 'Z');
  for (int col = kLeft + 1; col <= kRight; ++col) ExpectMovedCell(6, col, 6, col - 1);
  for (int row = kTop; row < kBottom; ++row) ExpectUntouched(row, kLeft);
}

TEST_F(Editor, CtrlYDeletesAndCtrlNInsertsTheCursorRow) {
  Edit(Script().Key(ExtendedKey(scan::kDown)).Key("\x19").Text("Z").Key(kEsc));
  ExpectTyped(4, kLeft, 'Z');  // the cursor stays
  for (int col = kLeft; col <= kRight; ++col) {
    ExpectUntouched(3, col);
    if (col > kLeft) ExpectMovedCell(4, col, 5, col - 1);
    ExpectMovedCell(5, col, 6, col);
    ExpectBlank(6, col);
  }
  ExpectOutsideUntouched();

  FillScreen();
  Edit(Script().Key(ExtendedKey(scan::kDown)).Key("\x0e").Text("Z").Key(kEsc));
  ExpectTyped(4, kLeft, 'Z');
  for (int col = kLeft; col <= kRight; ++col) {
    ExpectUntouched(3, col);
    if (col > kLeft) ExpectBlank(4, col);
    ExpectMovedCell(5, col, 4, col);
    ExpectMovedCell(6, col, 5, col);
  }
  ExpectOutsideUntouched();
}

TEST_F(Editor, LineOperationsOnTheBottomRowBlankOnlyIt) {
  Edit(Script().Key(ExtendedKey(scan::kPgDn)).Key("\x19").Key(kEsc));
  for (int col = kLeft; col <= kRight; ++col) {
    ExpectUntouched(5, col);
    ExpectBlank(6, col);
  }
  FillScreen();
  Edit(Script().Key(ExtendedKey(scan::kPgDn)).Key("\x0e").Key(kEsc));
  for (int col = kLeft; col <= kRight; ++col) ExpectBlank(6, col);
  ExpectOutsideUntouched();
}

TEST_F(Editor, ExitContractForLastKey) {
  struct Case {
    const char* what;
    Script script;
    KeyCode expected;
  } cases[] = {
      {"F1", Script().Key(ExtendedKey(scan::kF1)), ExtendedKey(59)},
      {"F8 after typing", Script().Text("ab").Key(ExtendedKey(scan::kF8)), ExtendedKey(66)},
      {"ESC", Script().Key(kEsc), kEsc},
      {"an ALT combination read as a key", Script().Key(ExtendedKey(33)), ExtendedKey(33)},
      {"ALT held after Up", Script().Key(ExtendedKey(scan::kUp)).WaitKeysRead().AltDown(), "\x48"},
      {"ALT held after a letter", Script().Text("k").WaitKeysRead().AltDown(), "k"},
      {"ALT held before any key", Script().AltDown(), ""},
  };
  for (auto& c : cases) {
    Locate(20, 40);
    ShowCursor(1);
    EXPECT_EQ(Edit(c.script), c.expected) << c.what;
    EXPECT_EQ(CursorRow(), 20) << c.what;  // back where it was on entry, hidden
    EXPECT_EQ(CursorCol(), 40) << c.what;
    EXPECT_FALSE(textScreen.cursorVisible) << c.what;
  }
}

TEST_F(Editor, AltEndsEditingBeforeAnyKeyIsRead) {
  Run(Script().AltDown().Key(ExtendedKey(33)), {.mouse = false});
  host_->Poll();
  host_->Poll();  // ALT held and ALT+F waiting in the buffer
  KeyCode lastKey = "unset";
  LineEditor(kLeft, kRight, kTop, kBottom, lastKey);
  EXPECT_EQ(lastKey, "");
  EXPECT_EQ(ReadKey(), ExtendedKey(33));  // left for the caller
}

TEST_F(Editor, MouseClickAndDragPlaceTheCursor) {
  const KeyCode key = Edit(Script()
                               .Idle(3)
                               .PressAt(4, 12)
                               .Idle(2)
                               .MoveTo(5, 14)
                               .Idle(2)
                               .MoveTo(6, 16)
                               .Idle(2)
                               .Release()
                               .MoveTo(3, 19)  // with the button up the cursor stays
                               .Idle(2)
                               .Text("Z")
                               .Key(kEsc),
                           {});
  EXPECT_EQ(key, kEsc);
  ExpectTyped(6, 16, 'Z');
  EXPECT_EQ(host_->PointerCounter(), -1);  // shown while editing, hidden once on exit
}

TEST_F(Editor, MouseDragFollowsThePointerWhileHeld) {
  // Exhaust the script while the button is still down at the last position.
  Run(Script().Idle(3).PressAt(4, 12).Idle(2).MoveTo(5, 17));
  StartMouse();
  KeyCode lastKey;
  EXPECT_THROW(LineEditor(kLeft, kRight, kTop, kBottom, lastKey), ScriptExhausted);
  EXPECT_EQ(CursorRow(), 5);
  EXPECT_EQ(CursorCol(), 17);
  EXPECT_TRUE(host_->PointerVisible());
}

TEST_F(Editor, PressOutsideTheAreaEndsEditingWithTheButtonDown) {
  EXPECT_EQ(Edit(Script().Idle(3).Text("ab").WaitKeysRead().PressAt(3, 80), {}), "b");
  EXPECT_EQ(leftButton, 1);
  EXPECT_EQ(mouseRow, 3);
  EXPECT_EQ(mouseCol, 80);
  EXPECT_EQ(host_->PointerCounter(), -1);
  ExpectTyped(3, 11, 'b');
}

TEST_F(Editor, AButtonHeldOnEntryIsWaitedOut) {
  Run(Script().PressAt(3, 80).Idle(5).Release().Text("Z").Key(kEsc));
  StartMouse();
  host_->Poll();  // the button is down before the call, outside the area
  KeyCode lastKey;
  LineEditor(kLeft, kRight, kTop, kBottom, lastKey);
  EXPECT_EQ(lastKey, kEsc);
  ExpectTyped(3, 10, 'Z');
}

TEST_F(Editor, AreaReachingTheScreenCornerTypesWithoutScrolling) {
  Run(Script().Key(ExtendedKey(scan::kPgDn)).Key(ExtendedKey(scan::kEnd)).Text("xy").Key(kEsc),
      {.mouse = false});
  KeyCode lastKey;
  LineEditor(2, 80, 20, 25, lastKey);
  EXPECT_EQ(host_->Cell(25, 80).ch, 'y');
  ExpectUntouched(25, 79);
  ExpectUntouched(1, 1);  // no scroll of the screen
  ExpectUntouched(24, 80);
}

}  // namespace
}  // namespace varquen
