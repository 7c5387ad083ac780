// The demo's start-up: mouse detection, display kind, colour scheme, table sizes.
#include "demo/startup.h"

#include <varquen/menu/menu_globals.h>

#include "support/screen_test.h"

namespace varquen {
namespace {

class StartUp : public testing::ScreenTest {};

TEST_F(StartUp, ColourDisplayWithMouse) {
  // The host must be set up before DemoStartUp, which derives the mouse flag, the video segment
  // and the colours from it.
  Run({}, {.mouse = true, .videoMode = 3});
  DemoStartUp();
  EXPECT_EQ(mousePresent, 1);
  EXPECT_EQ(videoSeg, 0xB800);
  // Paired by position with the expected values. A failure prints the index, so 4 points to
  // hotkeyFore.
  const int scheme[] = {deskFore,   deskBack,     boxFore,    boxBack,
                        hotkeyFore, disabledFore, statusColor};
  const int expected[] = {15, 1, 0, 7, 15, 8, 3};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(scheme[i], expected[i]) << i;
  EXPECT_EQ(patternFore, 0);
  EXPECT_EQ(patternBack, 0);
  EXPECT_EQ(numMenus, 8);
  EXPECT_EQ(maxItems, 16);
}

TEST_F(StartUp, MonochromeDisplayWithoutMouse) {
  Run({}, {.mouse = false, .videoMode = 7});
  DemoStartUp();
  EXPECT_EQ(mousePresent, 0);
  EXPECT_EQ(videoSeg, 0xB000);
  const int scheme[] = {deskFore,   deskBack,     boxFore,    boxBack,
                        hotkeyFore, disabledFore, statusColor};
  // Monochrome keeps the box pair 0 on 7 of the colour scheme but turns the desktop to 7 on 0 and
  // the status colour to 7.
  const int expected[] = {7, 0, 0, 7, 15, 0, 7};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(scheme[i], expected[i]) << i;
  EXPECT_EQ(disabledFore, boxFore);  // unavailable items differ only by their hotkey letter
}

}  // namespace
}  // namespace varquen
