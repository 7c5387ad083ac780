// The one-call start-up of a program on the toolkit.
#include <varquen/app/setup.h>
#include <varquen/menu/menu_globals.h>

#include "support/screen_test.h"

namespace varquen {
namespace {

class Setup : public testing::ScreenTest {
 protected:
  Setup() { ClearScheme(); }
  ~Setup() override { numMenus = maxItems = 0; }
  static void ClearScheme() {
    for (int* colour : {&deskFore, &deskBack, &boxFore, &boxBack, &hotkeyFore, &disabledFore,
                        &statusColor, &patternFore, &patternBack})
      *colour = 0;  // as a program finds them before anything is set
    numMenus = maxItems = 0;
  }
};

TEST_F(Setup, FillsTheDemoSchemeForTheDisplayAndFindsTheMouse) {
  struct Case {
    int videoMode;
    bool mouse;
    int deskFore, deskBack, statusColor;
  } cases[] = {{3, true, 15, 1, 3}, {7, false, 7, 0, 7}};
  for (const Case& c : cases) {
    Run({}, {.mouse = c.mouse, .videoMode = c.videoMode});
    ClearScheme();
    SetUpToolkit();
    EXPECT_EQ(mousePresent, c.mouse ? 1 : 0);
    EXPECT_EQ(deskFore, c.deskFore);
    EXPECT_EQ(deskBack, c.deskBack);
    EXPECT_EQ(statusColor, c.statusColor);
    EXPECT_EQ(boxBack, 7);
    EXPECT_EQ(hotkeyFore, 15);
    EXPECT_EQ(numMenus, 8);
    EXPECT_EQ(maxItems, 16);
  }
}

TEST_F(Setup, KeepsWhatTheProgramSetItself) {
  boxBack = 3;  // one colour of the program's own: the scheme is the program's
  numMenus = 3;
  SetUpToolkit({.numMenus = 5, .maxItems = 4});
  EXPECT_EQ(boxBack, 3);
  EXPECT_EQ(deskFore, 0);
  EXPECT_EQ(numMenus, 3);
  EXPECT_EQ(maxItems, 4);
}

}  // namespace
}  // namespace varquen
