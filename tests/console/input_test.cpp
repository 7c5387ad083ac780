// ReadKey, AltKeyDown, MousePoll and the driver routines, HotSpotClick.
#include <string>

#include "support/screen_test.h"

namespace varquen {
namespace {

// Plays scripted key, button and pointer events to the input routines and checks what they return
// or leave in the shared mouse variables. Calls such as AltKeyDown, MousePoll and MouseGetPosition
// move the script on by one event each, so the number of calls has to match the script. Mouse
// tests call StartMouse after Run and before the first poll. The hot-spot tests reuse this fixture
// and add parallel arrays of spots and checks of one painted spot's colours.
class Input : public testing::ScreenTest {};

// Code 224 marks a cursor-block key only when a scan code comes with it: 224 with 72 gives
// ExtendedKey(72), while 224 with 0 stays a one-byte text.
TEST_F(Input, ReadKeyReportsOrdinaryAndExtendedKeys) {
  struct Case {
    int ascii, scan;
    KeyCode expected;
  } cases[] = {
      {'a', 30, "a"},
      {13, 28, "\r"},
      {0, 59, ExtendedKey(59)},    // F1
      {0, 33, ExtendedKey(33)},    // ALT+F
      {224, 72, ExtendedKey(72)},  // cursor-block Up
      {224, 83, ExtendedKey(83)},  // cursor-block Del
      {224, 0, "\xE0"},            // the character alpha typed on its own
  };
  Script script;
  for (const auto& c : cases) script.Bios(c.ascii, c.scan);
  Run(script);
  for (const auto& c : cases) {
    KeyCode key;
    while ((key = ReadKey()).empty()) {
    }
    EXPECT_EQ(key, c.expected) << "ascii " << c.ascii << " scan " << c.scan;
  }
  EXPECT_EQ(ReadKey(), "");
}

TEST_F(Input, DrainLeavesNoTypeAhead) {
  Run(Script().Text("abc").Idle(1));
  // Three keys and one idle step make four events; AltKeyDown moves the script on without taking
  // keys out of the queue.
  for (int i = 0; i < 4; ++i) AltKeyDown();  // let the script type everything
  EXPECT_EQ(host_->PendingKeys(), 3u);
  DrainKeyboard();
  EXPECT_EQ(host_->PendingKeys(), 0u);
}

TEST_F(Input, AltKeyDownFollowsTheShiftState) {
  Run(Script().AltDown().Idle(1).AltUp());
  EXPECT_EQ(AltKeyDown(), 1);
  EXPECT_EQ(AltKeyDown(), 1);
  EXPECT_EQ(AltKeyDown(), 0);
}

TEST_F(Input, MousePollConvertsPixelsToCells) {
  struct Case {
    int x, y, row, col;
  } cases[] = {{0, 0, 1, 1}, {632, 192, 25, 80}, {7, 7, 1, 1}, {8, 15, 2, 2}, {639, 199, 25, 80}};
  // Cells are 8 pixels each way and count from 1: pixel (8, 15) is column 8/8 + 1 = 2 and row 15/8
  // + 1 = 2.
  Script script;
  for (const auto& c : cases) script.MovePixels(c.x, c.y);
  Run(script);
  StartMouse();
  for (const auto& c : cases) {
    MousePoll();
    EXPECT_EQ(mouseRow, c.row) << c.x << "," << c.y;
    EXPECT_EQ(mouseCol, c.col) << c.x << "," << c.y;
  }
}

TEST_F(Input, MiddleButtonLeavesTheButtonFlags) {
  Run(Script().Press(0).Press(2).Release(0).Release(2).Press(1));
  StartMouse();
  // A poll that finds the middle button down keeps the old flags: the left button goes up at the
  // third event, yet leftButton stays 1 until the middle one is released at the fourth.
  const int expected[][2] = {{1, 0}, {1, 0}, {1, 0}, {0, 0}, {0, 1}};  // after each event
  for (const auto& e : expected) {
    MousePoll();
    EXPECT_EQ(leftButton, e[0]);
    EXPECT_EQ(rightButton, e[1]);
  }
}

TEST_F(Input, PointerCounterNeverRisesAboveZero) {
  StartMouse();
  EXPECT_EQ(host_->PointerCounter(), -1);  // hidden after the reset
  MouseShow();
  MouseShow();
  EXPECT_EQ(host_->PointerCounter(), 0);
  MouseHide();
  // The second hide takes the counter to -2, so the next show reaches only -1 and the pointer
  // stays hidden.
  MouseHide();
  MouseShow();
  EXPECT_FALSE(host_->PointerVisible());
  MouseShow();
  EXPECT_TRUE(host_->PointerVisible());
}

TEST_F(Input, NoMouseDriverMeansNoMouse) {
  Run({}, {.mouse = false});
  // Start from 7, so that the zeros below prove MouseInit wrote both.
  int status = 7, buttons = 7;
  MouseInit(status, buttons);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(buttons, 0);
  MouseShow();
  MousePoll();
  MouseWaitRelease();
}

TEST_F(Input, MouseWaitReleaseReturnsOnceNoButtonIsHeld) {
  Run(Script().Press(0).Press(1).Idle(5).Release(0).Idle(5).Release(1));
  StartMouse();
  // The two polls take the two presses; the wait must then outlast the left release and go on
  // until the right button is up too.
  MousePoll();
  MousePoll();
  ASSERT_EQ(leftButton, 1);
  MouseWaitRelease();
  EXPECT_TRUE(host_->ScriptDone());
  EXPECT_EQ(ActiveHost().Mouse()->Buttons(), 0);
}

TEST_F(Input, PressAndReleaseCountsWithTheirPositions) {
  Run(Script().MoveTo(3, 5).Press(0).MoveTo(4, 9).Release(0).Press(0).Release(0).Idle(1));
  StartMouse();
  for (int i = 0; i < 7; ++i) MouseGetPosition();
  long count = 0;
  int y = 0, x = 0;
  // The script's button 0 is asked for as 1, and the position comes back in pixels, y before x.
  MouseButtonPresses(1, count, y, x);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(x, 8 * 8);  // the last press was at (4, 9)
  EXPECT_EQ(y, 3 * 8);
  MouseButtonPresses(1, count, y, x);
  EXPECT_EQ(count, 0);  // the query cleared the count
  MouseButtonReleases(1, count, y, x);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(leftButton, 0);
  mouseRow = 10, mouseCol = 20;
  MouseSetPosition();
  MouseGetPosition();
  EXPECT_EQ(mouseRow, 10);
  EXPECT_EQ(mouseCol, 20);
  MouseRowRange(5, 6);
  // Row 24 lies outside the range 5 to 6, so the pointer is held at 6.
  mouseRow = 24;
  MouseSetPosition();
  MouseGetPosition();
  EXPECT_EQ(mouseRow, 6);
}

// Hot spots: 1 at row 5 columns 10-14, 2 at row 7 columns 20-24.
class HotSpots : public Input {
 protected:
  void SetUp() override {
    // The arrays start at index 1, which keeps 0 free as the answer for a miss.
    rows = BasedArray<int>(1, {5, 7});
    firstCols = BasedArray<int>(1, {10, 20});
    lastCols = BasedArray<int>(1, {14, 24});
    deskFore = 15, deskBack = 1;
  }
  void Paint() {
    for (int col = 20; col <= 24; ++col) PutCell(7, col, 'B', 0, 0, 7);  // black on grey
  }
  bool SpotSwapped() {
    for (int col = 20; col <= 24; ++col)
      if (host_->Cell(7, col).attr != 0x07) return false;
    return true;
  }
  bool SpotNormal() {
    for (int col = 20; col <= 24; ++col)
      if (host_->Cell(7, col).attr != 0x70) return false;
    return true;
  }
  int Click() {
    // -1 is neither a miss nor a spot, so a call that leaves the result unset shows up.
    int hit = -1;
    HotSpotClick(rows, firstCols, lastCols, hit);
    return hit;
  }
  BasedArray<int> rows, firstCols, lastCols;
};

TEST_F(HotSpots, ButtonUpReturnsAtOnceWithThePointerShown) {
  Run(Script().MoveTo(7, 21));
  StartMouse();
  EXPECT_EQ(Click(), 0);
  EXPECT_TRUE(host_->PointerVisible());
}

TEST_F(HotSpots, PressAndReleaseOnASpotHitsIt) {
  Run(Script().PressAt(7, 22).Idle(3).Release());
  StartMouse();
  Paint();
  // A colour unlike the desk's, so that 0x1F afterwards (15 + 1*16) proves the call set it.
  SetColor(4, 4);
  EXPECT_EQ(Click(), 2);
  EXPECT_TRUE(SpotNormal()) << Dump();
  EXPECT_EQ(textScreen.attribute, 0x1F);   // deskFore on deskBack
  EXPECT_EQ(host_->PointerCounter(), -1);  // left one level hidden
}

TEST_F(HotSpots, PressFeedbackSwapsTheColoursWhileHeld) {
  Run(Script().PressAt(7, 22).Idle(50));
  StartMouse();
  Paint();
  // No release is scripted, so the exception leaves the polling loop in mid-press, with the
  // swapped colours still on the screen.
  EXPECT_THROW(Click(), ScriptExhausted);  // still held when the script ends
  EXPECT_TRUE(SpotSwapped()) << Dump();
}

TEST_F(HotSpots, DragOffWhileHeldRestoresAndMisses) {
  Run(Script().PressAt(7, 22).Idle(3).MoveTo(8, 22).Idle(3));
  StartMouse();
  Paint();
  EXPECT_EQ(Click(), 0);
  EXPECT_EQ(leftButton, 1);  // returned while the button is still down
  EXPECT_TRUE(SpotNormal());
  EXPECT_EQ(host_->PointerCounter(), -1);
}

TEST_F(HotSpots, ReleaseElsewhereRestoresAndMisses) {
  // The pointer leaves and the button goes up between two polls.
  Run(Script().PressAt(7, 22).Idle(3).ReleaseAt(12, 40).Idle(3));
  StartMouse();
  Paint();
  EXPECT_EQ(Click(), 0);
  EXPECT_EQ(leftButton, 0);
  EXPECT_TRUE(SpotNormal()) << Dump();
  EXPECT_TRUE(host_->PointerVisible());  // shown again, then the poll saw the button up
}

TEST_F(HotSpots, PressOutsideEverySpotMisses) {
  // Column 12 fits spot 1 but row 6 fits neither, so a match on columns alone would fail here.
  Run(Script().PressAt(6, 12).Idle(2));
  StartMouse();
  EXPECT_EQ(Click(), 0);
  EXPECT_TRUE(host_->PointerVisible());
}

TEST_F(HotSpots, WithoutAMouseNothingHappens) {
  Run(Script().MoveTo(7, 22).Press(), {.mouse = false});
  mousePresent = 0;
  EXPECT_EQ(Click(), 0);
}

}  // namespace
}  // namespace varquen
