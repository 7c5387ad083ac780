/*
 * Puts the console's global state back to fixed starting values and swaps in new scripted hosts,
 * so that tests begin from the same screen.
 */
#include "support/screen_test.h"

namespace varquen::testing {

ScriptedHost& ScreenTest::Run(Script script, ScriptedHost::Options options) {
  // The binding is made from the host, so it goes before emplace destroys the old host and returns
  // after the new one exists.
  binding_.reset();
  host_.emplace(std::move(script), options);
  binding_.emplace(*host_);
  return *host_;
}

void ScreenTest::ExpectAttr(int row, int first, int last, int attr) {
  for (int col = first; col <= last; ++col)
    EXPECT_EQ(Attr(row, col), attr) << "row " << row << " col " << col;
}

void ScreenTest::StartMouse() {
  int status = 0, buttons = 0;
  MouseInit(status, buttons);
  mousePresent = status != 0;
}

void ScreenTest::ResetConsole() {
  textScreen = TextScreen{};
  mousePresent = 0;
  mouseCol = mouseRow = 1;
  leftButton = rightButton = 0;
  videoSeg = 0xB800;
  SetColorScheme(false);
}

}  // namespace varquen::testing
