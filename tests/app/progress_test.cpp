// The modern layer's progress box: shown at once, ESC asks to stop only where allowed, and
// the screen comes back when it goes.
#include <varquen/app/progress.h>
#include <varquen/console/keyboard.h>

#include "support/screen_test.h"

namespace varquen {
namespace {

class AppProgress : public testing::ScreenTest {
 protected:
  bool Shows(const std::string& utf8) {
    for (int row = 1; row <= 25; ++row)
      if (RowText(row).find(utf8) != std::string::npos) return true;
    return false;
  }
};

// Updates run from 0 to 100 in steps of 10, eleven in all, unless one returns false after seeing
// ESC. Only the cancellable box does so; the other takes ESC like any other key and the loop runs
// through.
TEST_F(AppProgress, EscStopsTheWorkOnlyInACancellableBox) {
  for (const bool cancellable : {false, true}) {
    Run(Script().Key("a").Key("\x1b").Key("b"));
    app::ProgressBox box("Kopieren", "Dateien…", {.cancellable = cancellable});
    bool going = true;
    for (int percent = 0; percent <= 100 && going; percent += 10) going = box.Update(percent);
    EXPECT_EQ(going, !cancellable) << cancellable;
    EXPECT_EQ(box.Cancelled(), cancellable);
    // The box, still open here, must have taken all three keys, even the b typed after ESC.
    EXPECT_EQ(ReadKey(), "") << "keys typed while it shows are its own";
  }
}

TEST_F(AppProgress, ShowsUtf8TextAndRestoresTheScreen) {
  Locate(5, 1);
  PrintText("under");
  {
    app::ProgressBox box("Größe", "erste Zeile\nzweite Zeile", {.width = 30});
    // The new text replaces the whole message, so the second of the two old lines must vanish too.
    box.Update(40, "nur eine");
    EXPECT_TRUE(Shows("┤Größe") || Shows("┌Größe")) << Dump();
    EXPECT_TRUE(Shows("nur eine")) << Dump();
    EXPECT_FALSE(Shows("zweite Zeile"));
    EXPECT_TRUE(Shows(" 40% ")) << Dump();
  }
  // The inner block has ended and destroyed the box, which brings back what it covered.
  EXPECT_FALSE(Shows("nur eine"));
  EXPECT_EQ(Text(5, 1, 5), "under");
}

}  // namespace
}  // namespace varquen
