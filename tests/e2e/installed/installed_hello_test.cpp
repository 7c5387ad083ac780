// hello as an outside program builds it (against the installed package, with pkg-config),
// run in a pseudo-terminal: the menu opens, the box greets, File / Exit leaves cleanly. And
// the installed demo, after its prefix has moved: F1 still finds the help file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>

#include "pty_harness.h"

namespace varquen::e2e {
namespace {

TEST(InstalledHello, MenuMessageBoxAndExitInATerminal) {
  PtyProgram hello({VARQUEN_INSTALLED_HELLO}, TestEnvironment());
  ASSERT_TRUE(hello.WaitForText("File")) << hello.ScreenText();
  ASSERT_TRUE(hello.WaitForText("Hold ALT (or press F10)")) << hello.ScreenText();
  hello.Send(
      "\x1b"
      "f");  // ALT+F
  ASSERT_TRUE(hello.WaitForText("Say Hello")) << hello.ScreenText();
  hello.Send("s");
  ASSERT_TRUE(hello.WaitForText("Hello, world!")) << hello.ScreenText();
  hello.Send("\r");
  ASSERT_TRUE(hello.WaitUntil([&] {
    return hello.ScreenText().find("Hello, world!") == std::string::npos;
  })) << hello.ScreenText();
  hello.Send(
      "\x1b"
      "f");
  ASSERT_TRUE(hello.WaitForText("Exit")) << hello.ScreenText();
  hello.Send("x");
  const auto status = hello.WaitExit();
  ASSERT_TRUE(status.has_value()) << hello.ScreenText();
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
  EXPECT_FALSE(hello.AltScreen()) << "the terminal is given back";
}

TEST(InstalledDemo, FindsItsHelpFileFromAMovedPrefix) {
  // Started where there is no help file, so only <prefix>/share/varquen can hold it.
  PtyProgram demo({VARQUEN_INSTALLED_DEMO}, TestEnvironment());
  ASSERT_TRUE(demo.WaitForText("Varquen Test/Example Program")) << demo.ScreenText();
  demo.Send("\r");
  ASSERT_TRUE(demo.WaitForText("F8 to End Demo Program")) << demo.ScreenText();
  demo.Send(
      "\x1b"
      "f");  // ALT+F, then down to Merge
  demo.Send("\x1b[B\x1b[B");
  ASSERT_TRUE(demo.WaitForText("Inserts specified file into current module")) << demo.ScreenText();
  demo.Send("\x1bOP");  // F1
  EXPECT_TRUE(demo.WaitForText(" MERGE  (File menu, item 3)")) << demo.ScreenText();
}

}  // namespace
}  // namespace varquen::e2e
