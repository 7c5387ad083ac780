// Fixture for the boxes that run until an answer: the screen as the box last showed it.
#pragma once

#include <varquen/console/text_screen.h>

#include "support/screen_test.h"

namespace varquen::testing {

// A box closes (and restores the screen) when its script runs out: TakeShot, called from the
// script, keeps the screen (its cells' records too) and the cursor as the box showed them, and
// ShowShot puts them back after.
class BoxShotTest : public ScreenTest {
 protected:
  void TakeShot() {
    shot_ = textScreen.memory;
    shotRow_ = CursorRow();
    shotCol_ = CursorCol();
    shotCursor_ = textScreen.cursorVisible;
  }
  void ShowShot() {
    textScreen.memory = shot_;
    Locate(shotRow_, shotCol_);
    ShowCursor(shotCursor_ ? 1 : 0);
  }
  // The script, then TakeShot once its keys are read and the box has drawn them.
  static Script ShotAfter(Script script, BoxShotTest* test) {
    return std::move(script.WaitKeysRead().Idle(2).Call([test] { test->TakeShot(); }));
  }

 private:
  ScreenMemory shot_;
  int shotRow_ = 1, shotCol_ = 1;
  bool shotCursor_ = false;
};

}  // namespace varquen::testing
