#include "support/screen_test.h"

namespace varquen::testing {

ScriptedHost& ScreenTest::Run(Script script, ScriptedHost::Options options) {
  binding_.reset();
  host_.emplace(std::move(script), options);
  binding_.emplace(*host_);
  return *host_;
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
