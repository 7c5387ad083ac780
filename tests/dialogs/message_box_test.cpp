// Message boxes: layouts, the keys that answer them, the drain, the OK button under the mouse.
#include <algorithm>
#include <string>
#include <vector>

#include <varquen/console/rounding.h>
#include <varquen/dialogs/message_box.h>

#include "support/screen_test.h"

namespace varquen {
namespace {

// Scripted keys and mouse events are fed to the message boxes, and the tests check what is drawn
// and what ends the wait. When an event answers a box, the call returns and the page is compared
// with a copy taken before it. When none does, the script runs out and ScriptExhausted leaves the
// box on the screen, where its cells, colours and cursor are checked. InfoPanel is the exception:
// it draws, waits for nothing and leaves its panel standing.
constexpr int kBox = 0x70;      // boxFore 0 on boxBack 7
constexpr int kPressed = 0x07;  // boxBack on boxFore
constexpr int kShadow = 0x08;
const KeyCode kEsc = "\x1b", kEnter = "\r", kSpace = " ";

// Repeats a string and not a char, because a frame character such as "─" takes several bytes in
// UTF-8.
std::string Rep(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// Each line is filled with its own letter, so a line drawn on the wrong row is noticed: {20, 10}
// gives twenty a's and ten b's. The lines count from 1 and the vector from 0, hence the i - 1.
DialogLines LinesOfLengths(const std::vector<int>& lengths) {
  DialogLines lines(1, static_cast<int>(lengths.size()));
  for (int i = 1; i <= lines.Last(); ++i)
    lines(i) = std::string(static_cast<std::size_t>(lengths[static_cast<std::size_t>(i - 1)]),
                           static_cast<char>('a' + i - 1));
  return lines;
}

class Message : public testing::ScreenTest {
 protected:
  // A screen to be covered and restored: a letter per cell in assorted colours.
  void FillScreen() {
    for (int row = 1; row <= 25; ++row)
      for (int col = 1; col <= 80; ++col) {
        // The pattern depends only on row and column. A second FillScreen therefore gives the same
        // page, and a copy saved before the first call can be compared after a later one.
        WriteScreenByte(CellOffset(row, col), 'A' + (row + col) % 26);
        WriteScreenByte(CellOffset(row, col) + 1, 0x10 + (row * col) % 0x60);
      }
  }
  // Also requires a visible cursor, since a box that waits shows it on its button.
  void ExpectCursor(int row, int col) {
    EXPECT_EQ(CursorRow(), row);
    EXPECT_EQ(CursorCol(), col);
    EXPECT_TRUE(textScreen.cursorVisible);
  }
};

// The box positions below are halves whenever a width or line count is odd. Rounding halves
// upwards would turn 8.5 into 9 and put the two-line box one row too low.
TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  const struct {
    double x;
    int r;
  } cases[] = {{8.5, 8}, {9.5, 10}, {7.5, 8}, {36.5, 36}, {-5.5, -6}, {-4.5, -4},
               {2.4, 2}, {2.6, 3},  {0.5, 0}, {-0.4, 0},  {-2.6, -3}};
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.x), c.r) << c.x;
}

TEST_F(Message, MessageBoxLayouts) {
  struct Case {
    std::vector<int> lengths;
    // The expected values fit top = R(9.5 - n / 2), left = R(40 - w / 2) and button = R(left + w /
    // 2 - 3), where w is the longest line plus 1. The button starts from the rounded left: for
    // {22}, w is 23, left is R(28.5) = 28 and the button R(28 + 11.5 - 3) = 36.
    int top, left, buttonCol;
  } cases[] = {
      {{31, 35, 28}, 8, 22, 37},
      {{20, 10}, 8, 30, 38},      // top R(8.5) = 8, left R(29.5) = 30, button R(37.5) = 38
      {{9, 9, 9, 9}, 8, 35, 37},  // top R(7.5) = 8
      {{22}, 9, 28, 36},          // left R(28.5) = 28, button R(36.5) = 36
  };
  for (const auto& c : cases) {
    ResetConsole();
    Run();
    const DialogLines lines = LinesOfLengths(c.lengths);
    const int n = lines.Last(), w = 1 + *std::max_element(c.lengths.begin(), c.lengths.end());
    // Below the n lines come the divider, the button row and the bottom frame, which makes n + 3.
    // The right wall is just past the w inner columns.
    const int bottom = c.top + n + 3, right = c.left + w + 1;
    EXPECT_THROW(MessageBox(lines), ScriptExhausted);  // still waiting for an answer
    SCOPED_TRACE(::testing::Message() << n << " lines, box at " << c.top << "," << c.left);
    EXPECT_EQ(Text(c.top, c.left, c.left), "┌");
    EXPECT_EQ(Text(c.top, right, right), "┐");
    for (int i = 1; i <= n; ++i)
      EXPECT_EQ(Text(c.top + i, c.left + 1, c.left + w),
                lines(i) + Rep(" ", w - static_cast<int>(lines(i).size())));
    EXPECT_EQ(Text(c.top + n + 1, c.left, right), "├" + Rep("─", w) + "┤");
    EXPECT_EQ(Text(c.top + n + 2, c.buttonCol, c.buttonCol + 5), "< OK >");
    ExpectAttr(c.top + n + 2, c.buttonCol, c.buttonCol + 5, kBox);
    EXPECT_EQ(Text(bottom, c.left, c.left), "└");
    for (int row = c.top + 1; row <= bottom; ++row) ExpectAttr(row, right + 1, right + 1, kShadow);
    ExpectAttr(bottom + 1, c.left + 1, right + 1, kShadow);
    // Two columns into "< OK >" is the O.
    ExpectCursor(c.top + n + 2, c.buttonCol + 2);
  }
}

// The first case again with its coordinates written out, so that a mistake in the arithmetic of
// the loop above can't hide one in the box.
TEST_F(Message, FirstListedGeometryInFull) {
  EXPECT_THROW(MessageBox(LinesOfLengths({31, 35, 28})), ScriptExhausted);
  EXPECT_EQ(Text(9, 23, 53), std::string(31, 'a'));
  EXPECT_EQ(Text(13, 37, 42), "< OK >");
  ExpectCursor(13, 39);
  EXPECT_EQ(Text(14, 22, 22), "└");
  ExpectAttr(9, 60, 60, kShadow);
  ExpectAttr(14, 60, 60, kShadow);
  ExpectAttr(15, 23, 60, kShadow);
  // The shadow starts one column in and one row down. The cell under the lower left corner and the
  // one beside the upper right corner keep the colour of the bare screen.
  ExpectAttr(15, 22, 22, 0x07);
  ExpectAttr(8, 60, 60, 0x07);
}

// A space answers MessageBox but not MessageLine, so each key is tried on both.
TEST_F(Message, KeysThatAnswerEachBox) {
  struct Case {
    KeyCode key;
    bool answersBox, answersLine;
  } cases[] = {
      {kEsc, true, true},
      {kEnter, true, true},
      {kSpace, true, false},
      {"x", false, false},
      {"\t", false, false},
      {ExtendedKey(scan::kF1), false, false},
      {ExtendedKey(28), false, false},  // scan code of ENTER, but an extended key
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "key code " << static_cast<int>(c.key.back()));
    ResetConsole();
    FillScreen();
    const std::string before = Page0();
    // The idles let the box open and drain the keyboard first; a key already waiting at that point
    // would be thrown away and answer nothing.
    Run(Script().Idle(2).Key(c.key));
    if (c.answersBox) {
      MessageBox(LinesOfLengths({31, 35, 28}));
      EXPECT_EQ(Page0(), before);
      EXPECT_EQ(textScreen.attribute, 0x1F);  // deskFore on deskBack
      ExpectCursor(13, 39);                   // left where the box had it
    } else {
      EXPECT_THROW(MessageBox(LinesOfLengths({31, 35, 28})), ScriptExhausted);
    }
    ResetConsole();
    FillScreen();
    Run(Script().Idle(2).Key(c.key));
    // A variable and not a literal, because MessageLine may lengthen the string it is given. These
    // 10 characters are even already and stay as they are.
    std::string text = "Disk full!";
    if (c.answersLine) {
      MessageLine(text);
      EXPECT_EQ(Page0(), before);
    } else {
      EXPECT_THROW(MessageLine(text), ScriptExhausted);
    }
  }
}

TEST_F(Message, TypedAheadEnterIsDrained) {
  Run(Script().Key(kEnter));
  host_->Poll();  // ENTER waits in the keyboard buffer before the call
  ASSERT_EQ(host_->PendingKeys(), 1u);
  EXPECT_THROW(MessageBox(LinesOfLengths({10})), ScriptExhausted);
  // The box is up and still waiting, so the ENTER typed before the call did not answer it.
  EXPECT_EQ(Text(10, 35, 44), std::string(10, 'a'));

  Run(Script().Key(kEnter));
  host_->Poll();
  std::string text = "Saved.";
  EXPECT_THROW(MessageLine(text), ScriptExhausted);
  // The key was taken out of the buffer, not just passed over, so it can't answer whatever reads
  // the keyboard next.
  EXPECT_EQ(host_->PendingKeys(), 0u);
}

TEST_F(Message, MessageLineLayoutAndEvenedText) {
  struct Case {
    std::string text, shown;
    int left, buttonCol;
  } cases[] = {
      {"Warning", "Warning ", 29, 38},  // 7 characters become 8; width 22
      {"Disk full!", "Disk full!", 28, 38},
  };
  for (auto& c : cases) {
    ResetConsole();
    Run();
    // The text starts at left + 7, which leaves 6 blanks before it and 8 after. "Warning " makes 8
    // + 14 = 22, with the walls at columns 29 and 52.
    const int width = static_cast<int>(c.shown.size()) + 14;
    std::string text = c.text;
    EXPECT_THROW(MessageLine(text), ScriptExhausted);
    // The added blank ends up in the caller's own string.
    EXPECT_EQ(text, c.shown);
    EXPECT_EQ(Text(10, c.left, c.left), "┌");
    EXPECT_EQ(Text(10, c.left + width + 1, c.left + width + 1), "┐");
    EXPECT_EQ(Text(11, c.left + 7, c.left + 6 + static_cast<int>(c.shown.size())), c.shown);
    EXPECT_EQ(Text(12, c.left, c.left), "├");
    EXPECT_EQ(Text(12, c.left + width + 1, c.left + width + 1), "┤");
    EXPECT_EQ(Text(13, c.buttonCol, c.buttonCol + 5), "< OK >");
    EXPECT_EQ(Text(14, c.left, c.left), "└");
    ExpectAttr(15, c.left + 1, c.left + width + 2, kShadow);
    ExpectCursor(13, c.buttonCol + 4);  // on the space after "OK"
  }
}

// The hit range is one column wider than the button as drawn. What counts is where the last poll
// with the button held saw the pointer: sliding off and back still closes the box, while sliding
// off and releasing leaves it open. Only the left button works.
TEST_F(Message, MouseOnTheOkButton) {
  // The box of lines 31/35/28: "< OK >" on row 13, columns 37..42, hit range 37..43.
  struct Case {
    const char* what;
    Script script;
    bool closes;
  } cases[] = {
      {"press and release on it", Script().Idle(2).PressAt(13, 40).Idle(2).Release(), true},
      {"the last cell of the hit range", Script().Idle(2).PressAt(13, 43).Idle(2).Release(), true},
      {"released in the same poll as it moved off",
       Script().Idle(2).PressAt(13, 40).Idle(2).ReleaseAt(20, 70), true},
      {"slid off, then released",
       Script().Idle(2).PressAt(13, 40).Idle(2).MoveTo(13, 50).Idle(2).Release(), false},
      {"slid off and back while held",
       Script()
           .Idle(2)
           .PressAt(13, 40)
           .Idle(2)
           .MoveTo(12, 40)
           .Idle(2)
           .MoveTo(13, 38)
           .Idle(2)
           .Release(),
       true},
      {"pressed beside it", Script().Idle(2).PressAt(13, 36).Idle(2).Release(), false},
      {"the right button", Script().Idle(2).PressAt(13, 40, 1).Idle(2).Release(1), false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetConsole();
    FillScreen();
    const std::string before = Page0();
    Run(c.script);
    StartMouse();
    if (c.closes) {
      MessageBox(LinesOfLengths({31, 35, 28}));
      EXPECT_EQ(Page0(), before);
      EXPECT_EQ(host_->PointerCounter(), -1);  // one below the box's own MouseShow
    } else {
      EXPECT_THROW(MessageBox(LinesOfLengths({31, 35, 28})), ScriptExhausted);
      EXPECT_EQ(Text(13, 37, 42), "< OK >");
      ExpectAttr(13, 37, 42, kBox);  // drawn normally again
      ExpectCursor(13, 39);          // the cursor stays on the button
      EXPECT_TRUE(host_->PointerVisible());
    }
  }
}

// Just the six drawn cells turn inverse. Column 43 belongs to the hit range but keeps the box
// colour.
TEST_F(Message, PressedButtonIsDrawnInverse) {
  Run(Script().Idle(2).PressAt(13, 40));  // the script ends with the button held
  StartMouse();
  EXPECT_THROW(MessageBox(LinesOfLengths({31, 35, 28})), ScriptExhausted);
  ExpectAttr(13, 37, 42, kPressed);
  ExpectAttr(13, 36, 36, kBox);
  ExpectAttr(13, 43, 43, kBox);
}

// The box shows the pointer while it waits, which brings the counter to 0 whether or not the
// caller had shown it, and hides it once on leaving. Both runs end at -1, so a caller that had the
// pointer on must call MouseShow again.
TEST_F(Message, KeyAnswerLeavesThePointerOneLevelHidden) {
  for (bool shownBefore : {false, true}) {
    ResetConsole();
    Run(Script().Idle(2).Key(kEnter));
    StartMouse();
    if (shownBefore) MouseShow();
    MessageBox(LinesOfLengths({5}));
    EXPECT_EQ(host_->PointerCounter(), -1);
  }
}

TEST_F(Message, AboutBoxShowsTheNoticeAndRestoresTheScreen) {
  FillScreen();
  const std::string before = Page0();
  Run(Script().Idle(2));
  EXPECT_THROW(AboutBox(), ScriptExhausted);
  bool found = false;
  // Looks through all the rows, so the test does not depend on where the box puts the notice.
  for (int row = 1; row <= 25; ++row)
    found = found || RowText(row).find("      *** Program Name Goes Here ***") != std::string::npos;
  EXPECT_TRUE(found) << Dump();

  ResetConsole();
  FillScreen();
  Run(Script().Idle(2).Key(kEsc));
  AboutBox();
  EXPECT_EQ(Page0(), before);
}

// Lines that change while the box is up: it is drawn again as a box of the new lines is, with
// nothing of the old, wider one left, and the answer still restores the screen.
TEST_F(Message, ABoxWhoseLinesChangeIsDrawnAgainOverTheScreen) {
  FillScreen();
  const std::string before = Page0();
  Run(Script().Idle(4));
  // The narrow box drawn alone gives the page and cursor position that the changing box must end
  // up with.
  EXPECT_THROW(MessageBox(LinesOfLengths({20})), ScriptExhausted);
  const std::string narrowBox = Page0();
  const int row = CursorRow(), col = CursorCol();
  int asked = 0;
  // The first two calls give the wide lines and later ones the narrow line, so the change comes
  // while the box is waiting.
  const auto lines = [&asked] {
    return ++asked < 3 ? LinesOfLengths({40, 35}) : LinesOfLengths({20});
  };
  ResetConsole();
  FillScreen();
  Run(Script().Idle(4));
  EXPECT_THROW(MessageBox(lines), ScriptExhausted);
  // Shows that the box did ask again after the lines changed.
  EXPECT_GE(asked, 3);
  EXPECT_EQ(Page0(), narrowBox) << Dump();
  ExpectCursor(row, col);

  // Starts the wide phase over. The page restored at the end must be the one from before the call,
  // not one with the wide box still on it.
  asked = 0;
  ResetConsole();
  FillScreen();
  Run(Script().Idle(4).Key(kEnter));
  MessageBox(lines);
  EXPECT_EQ(Page0(), before);
}

TEST_F(Message, InfoPanelDrawsAtTheCursorAndReturnsAtOnce) {
  struct Case {
    std::string heading;
    // A heading longer than the panel is not cut but runs over both walls: 21 characters from
    // column 5 end at column 25, while the frame spans 10..21.
    int headingCol;
  } cases[] = {
      {"Info", 14},                  // 10 + R((10 - 4) / 2) + 1
      {"Status", 13},                // R(2) = 2
      {"Three", 13},                 // R(2.5) = 2
      {"A much longer heading", 5},  // R(-5.5) = -6: left of the box
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heading);
    ResetConsole();
    Run();  // an empty script: any poll would throw
    // Differs from the 0x1F expected at the end, so the test sees that the panel leaves the desk
    // colours set and not the caller's.
    SetColor(3, 4);
    Locate(5, 10);
    // The longest line has 9 characters, so the inner width is 10, columns 11..20.
    const DialogLines lines(1, {"123456789", "abc"});
    InfoPanel(c.heading, lines);
    EXPECT_EQ(Text(5, 10, 10), "┌");
    EXPECT_EQ(Text(5, 21, 21), "┐");
    EXPECT_EQ(Text(6, c.headingCol, c.headingCol + static_cast<int>(c.heading.size()) - 1),
              c.heading);
    EXPECT_EQ(Text(7, 10, 21), "├──────────┤");
    EXPECT_EQ(Text(8, 11, 19), "123456789");
    EXPECT_EQ(Text(9, 11, 13), "abc");
    EXPECT_EQ(Text(10, 10, 21), "└──────────┘");
    ExpectAttr(11, 11, 22, kShadow);
    // The cursor goes back to the panel's upper left corner, where the caller had put it.
    EXPECT_EQ(CursorRow(), 5);
    EXPECT_EQ(CursorCol(), 10);
    EXPECT_EQ(textScreen.attribute, 0x1F);
  }
}

}  // namespace
}  // namespace varquen
