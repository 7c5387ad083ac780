// The X11 tier end to end: the demo and varquen-keys in a pseudo-terminal whose "window" is a
// focused window on an Xvfb the test starts, with xdotool pressing ALT there, as in an xterm.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "pty_harness.h"
#include "support/x_server.h"

namespace varquen::e2e {
namespace {

const std::string kStatus = "Press ALT-Letter or Select with Mouse -- F8 to End Demo Program.";
const std::string kAltPrompt = "Press a highlighted letter while holding down the ALT key...";

class X11AltEndToEnd : public testing::XServerTest {
 protected:
  std::unique_ptr<PtyProgram> Run(const std::string& program, const std::string& windowId) {
    return std::make_unique<PtyProgram>(
        std::vector<std::string>{BinaryPath(program)},
        TestEnvironment({"DISPLAY=" + server_->Display(), "WINDOWID=" + windowId}));
  }
  // The demo past its about box; `notice` is the about box's text to wait for.
  std::unique_ptr<PtyProgram> StartDemo(const std::string& windowId, const std::string& notice) {
    auto p = Run("varquen-demo", windowId);
    EXPECT_TRUE(p->WaitForText(notice)) << p->ScreenText();
    p->Send("\r");
    EXPECT_TRUE(WaitRow(*p, 25, kStatus)) << p->ScreenText();
    return p;
  }
  static bool WaitRow(PtyProgram& p, int row, const std::string& starts) {
    return p.WaitUntil([&] { return p.RowText(row).starts_with(starts); });
  }
  static bool WaitText(PtyProgram& p, const std::string& text) { return p.WaitForText(text); }
};

TEST_F(X11AltEndToEnd, AltHeldAloneShowsTheLettersAndItsReleaseOpensFile) {
  auto p = StartDemo(server_->WindowId(), "A small tour of the Varquen toolkit");
  ASSERT_TRUE(server_->Xdotool("keydown Alt_L"));
  ASSERT_TRUE(WaitRow(*p, 25, kAltPrompt)) << p->ScreenText();
  EXPECT_FALSE(p->WaitForText("New Program", 0.3)) << "no menu while ALT is held";
  ASSERT_TRUE(server_->Xdotool("keyup Alt_L"));
  EXPECT_TRUE(WaitText(*p, "New Program")) << p->ScreenText();
  p->Send("\x1b");
  EXPECT_TRUE(WaitText(*p, "ESC or Right Mouse Pressed.")) << p->ScreenText();
}

TEST_F(X11AltEndToEnd, AltHeldOverOThenSBeepsAndSAfterTheReleaseChooses) {
  auto p = StartDemo(server_->WindowId(), "A small tour of the Varquen toolkit");
  ASSERT_TRUE(server_->Xdotool("keydown Alt_L"));
  ASSERT_TRUE(WaitRow(*p, 25, kAltPrompt)) << p->ScreenText();
  p->Send("\x1bo");  // what the terminal sends for the O typed meanwhile
  ASSERT_TRUE(WaitText(*p, "Syntax Checking")) << p->ScreenText();
  const std::size_t before = p->Output().size();
  p->Send("\x1bs");
  EXPECT_TRUE(p->WaitUntil([&] { return p->Output().find('\a', before) != std::string::npos; }))
      << "ALT+S while ALT is still held only beeps";
  ASSERT_TRUE(server_->Xdotool("keyup Alt_L"));
  p->Drain(0.2);  // the release comes by the X connection, the S by the terminal
  p->Send("s");
  EXPECT_TRUE(WaitText(*p, "Bottom Choice:  4")) << p->ScreenText();
  EXPECT_NE(p->ScreenText().find("Top Choice:  8"), std::string::npos) << p->ScreenText();
}

TEST_F(X11AltEndToEnd, WithoutTheWindowTheEmulatedTierAndF10AreUsed) {
  auto p = StartDemo("4194303", "Press F10 to open the menus.");
  ASSERT_TRUE(server_->Xdotool("keydown Alt_L"));
  EXPECT_FALSE(p->WaitForText(kAltPrompt, 0.3)) << p->ScreenText();
  ASSERT_TRUE(server_->Xdotool("keyup Alt_L"));
  p->Send("\x1b[21~");  // F10
  EXPECT_TRUE(WaitText(*p, "New Program")) << p->ScreenText();
}

TEST_F(X11AltEndToEnd, VarquenKeysNamesTheTierAndCountsALonePress) {
  auto p = Run("varquen-keys", server_->WindowId());
  ASSERT_TRUE(WaitText(*p, "exact (X11)")) << p->ScreenText();
  ASSERT_TRUE(server_->Xdotool("keydown Alt_L"));
  EXPECT_TRUE(WaitText(*p, "HELD")) << p->ScreenText();
  ASSERT_TRUE(server_->Xdotool("keyup Alt_L"));
  EXPECT_TRUE(WaitText(*p, "up   (presses seen: 1)")) << p->ScreenText();
  p->Send("\x03");
  EXPECT_TRUE(p->WaitExit());
}

}  // namespace
}  // namespace varquen::e2e
