// The file selector through the terminal host: names reach the terminal only as glyphs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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
  PtyProgram p({"/bin/sh", "-c", "cd \"$0\" && exec \"$1\"", dir.Path(),
                BinaryPath("e2e-file_selector_probe")},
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

// Started in a directory that no mapped drive holds, names resolve against that directory
// alone: the selector lists it and prints where its file really is, and a bare name opens
// there.
TEST(FileSelectorEndToEnd, AStartDirectoryOutsideTheDrivesIsTheOneCurrentDirectory) {
  varquen::testing::TempDir dir;
  std::filesystem::create_directory(dir.Path("c-root"));
  std::filesystem::create_directory(dir.Path("start"));
  dir.Write("c-root/other.txt", "not this one");
  dir.Write("start/g000.txt", "chosen");
  dir.Write("start/here.txt", "hello from here");
  const std::vector<std::string> env =
      TestEnvironment({"VARQUEN_DRIVES=C=" + dir.Path("c-root"),
                       "D=" + BinaryPath("varquen-dialog"), "OUT=" + dir.Path("out")});
  {
    PtyProgram p({"/bin/sh", "-c", "cd \"$0\" && \"$D\" --stdout --fselect 'g*.txt' >\"$OUT\"",
                  dir.Path("start")},
                 env);
    ASSERT_TRUE(p.WaitForText("D:\\")) << p.ScreenText();
    ASSERT_TRUE(p.WaitForText("g000.txt")) << p.ScreenText();
    p.Send("\r");
    ASSERT_TRUE(p.WaitExit());
    std::ifstream out(dir.Path("out"));
    std::string printed;
    std::getline(out, printed);
    EXPECT_EQ(printed, std::filesystem::canonical(dir.Path("start/g000.txt")).string());
  }
  PtyProgram p({"/bin/sh", "-c", "cd \"$0\" && \"$D\" --textbox here.txt 20 70", dir.Path("start")},
               env);
  EXPECT_TRUE(p.WaitForText("hello from here")) << p.ScreenText();
  p.Send("\x1b");
  EXPECT_TRUE(p.WaitExit());
}

}  // namespace
}  // namespace varquen::e2e
