// The file selector through the terminal host: names reach the terminal only as glyphs.
#include <gtest/gtest.h>

#include <string>

#include "pty_harness.h"
#include "viewers/temp_dir.h"

namespace varquen::e2e {
namespace {

TEST(FileSelectorEndToEnd, HostileNamesShowAsGlyphsAndAreChosenAsTheyAre) {
  varquen::testing::TempDir dir;
  const std::string title = "a\x1b]0;pwned\x07z";
  dir.Write(title, "x");
  dir.Write(
      "b\x1b[2J\x9b"
      "31m",
      "x");
  PtyProgram p({BinaryPath("e2e-file_selector_probe")},
               TestEnvironment({"VARQUEN_DRIVES=C=" + dir.Path()}));
  ASSERT_TRUE(p.WaitForText("C:\\")) << p.ScreenText();
  ASSERT_TRUE(p.WaitForText("pwned")) << p.ScreenText();
  EXPECT_EQ(p.Output().find("\x1b]0;pwned"), std::string::npos);
  EXPECT_EQ(p.Output().find("\x07"), std::string::npos);
  EXPECT_EQ(p.Output().find("\x9b"), std::string::npos);
  const std::string screen = p.ScreenText();
  EXPECT_NE(screen.find("a←]0;pwned•z"), std::string::npos) << screen;
  EXPECT_NE(screen.find("b←[2J"), std::string::npos) << screen;
  // The entry whose name holds the title sequence is chosen by its real bytes.
  const bool titleFirst = p.RowText(3).find("pwned") != std::string::npos;
  p.Send(titleFirst ? "\r" : "\x1b[B\r");
  ASSERT_TRUE(p.WaitExit());
  EXPECT_NE(p.Output().find("chosen [" + title + "]"), std::string::npos);
}

}  // namespace
}  // namespace varquen::e2e
