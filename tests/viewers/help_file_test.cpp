// Reading help sections: header matching, line ends, cleaning, the text space, bad files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <varquen/viewers/help_file.h>

#include "temp_dir.h"

namespace varquen {
namespace {

using Lines = std::vector<std::string>;

HelpSection Section(const std::string& bytes, int menu, int item,
                    std::size_t space = kHelpTextSpace) {
  testing::TempDir dir;
  HelpFile file;
  EXPECT_TRUE(file.Open(dir.Write("t.hlp", bytes)));
  return file.ReadSection(HelpHeader(menu, item), space);
}

TEST(HelpFile, HeaderIsBuiltInPlainDecimal) {
  EXPECT_EQ(HelpHeader(2, 1), "[2/1]");
  EXPECT_EQ(HelpHeader(10, 16), "[10/16]");
  EXPECT_EQ(HelpHeader(-1, 0), "[-1/0]");
}

TEST(HelpFile, OnlyAnExactHeaderLineOpensASection) {
  struct Case {
    const char* file;
    bool found;
    Lines lines;
  } cases[] = {
      {"[2/1]\nbody\n~~~\n", true, {"body"}},
      {"[2/1] \nbody\n~~~\n", false, {}},
      {"[02/1]\nbody\n~~~\n", false, {}},
      {" [2/1]\nbody\n~~~\n", false, {}},
      {"[2/10]\nbody\n~~~\n", false, {}},
      {"[2/1]x\nbody\n~~~\n", false, {}},
      {"comment\n\n[1/1]\none\n~~~\n[2/1]\ntwo\n~~~\n", true, {"two"}},
      {"[2/1]\nfirst\n~~~\n[2/1]\nsecond\n~~~\n", true, {"first"}},  // first one wins
      {"[2/1]\n[2/2]\n~~~ \n ~~~\n~~~\nafter\n", true, {"[2/2]", "~~~ ", " ~~~"}},
  };
  for (const Case& c : cases) {
    const HelpSection s = Section(c.file, 2, 1);
    EXPECT_EQ(s.found, c.found) << c.file;
    EXPECT_EQ(s.lines, c.lines) << c.file;
    EXPECT_EQ(s.lineCount, static_cast<int>(c.lines.size())) << c.file;
  }
}

TEST(HelpFile, LinesEndWithCrLfLfOrCrAndCtrlZEndsTheFile) {
  struct Case {
    std::string file;
    Lines lines;
  } cases[] = {
      {"[1/1]\r\na\r\n\r\nb\r\n~~~\r\n", {"a", "", "b"}},
      {"[1/1]\na\n\nb\n~~~\n", {"a", "", "b"}},
      {"[1/1]\ra\r\rb\r~~~\r", {"a", "", "b"}},
      {"[1/1]\r\na\nb\rc\r\n~~~", {"a", "b", "c"}},
      {"[1/1]\n\ra\n~~~\n", {"", "a"}},           // LF then CR: two line ends
      {"[1/1]\na\nb", {"a", "b"}},                // no terminator, no last line end
      {"[1/1]\na\nb\x1a\nc\n~~~\n", {"a", "b"}},  // Ctrl-Z ends the file
      {"[1/1]\nab\x1a"
       "cd\n~~~\n",
       {"ab"}},                                  // even inside a line
      {std::string("\x1a[1/1]\na\n~~~\n"), {}},  // nothing after Ctrl-Z is read
  };
  for (const Case& c : cases) {
    const HelpSection s = Section(c.file, 1, 1);
    EXPECT_EQ(s.lines, c.lines) << ::testing::PrintToString(c.file);
    EXPECT_EQ(s.lineCount, static_cast<int>(c.lines.size()));
  }
  EXPECT_FALSE(Section("\x1a[1/1]\na\n~~~\n", 1, 1).found);
}

TEST(HelpFile, CrLfSplitAcrossTheReadBufferIsOneLineEnd) {
  // The reader fills 64 KiB at a time; put the CR last in the first fill.
  const std::string first = "[1/1]\n" + std::string(65536 - 6 - 1, 'x') + "\r";
  const HelpSection s = Section(first + "\nnext\n~~~\n", 1, 1);
  ASSERT_EQ(s.lineCount, 2);
  EXPECT_EQ(s.lines[0].size(), 65536u - 7);
  EXPECT_EQ(s.lines[1], "next");
}

TEST(HelpFile, TabsBecomeFiveSpacesAndTheFirstFormFeedGoes) {
  const HelpSection s = Section("[1/1]\na\tb\n\f\fx\n\t\f\tz\n\x01\x1b[2J\x7f\n~~~\n", 1, 1);
  EXPECT_EQ(s.lines, (Lines{"a     b", "\fx", "          z", "\x01\x1b[2J\x7f"}));
}

TEST(HelpFile, EmptySectionHasNoLines) {
  const HelpSection s = Section("[3/1]\n~~~\n[3/2]\nx\n~~~\n", 3, 1);
  EXPECT_TRUE(s.found);
  EXPECT_EQ(s.lineCount, 0);
  EXPECT_TRUE(s.lines.empty());
  EXPECT_EQ(HelpSectionLine(s, 1), "");
  EXPECT_EQ(HelpSectionLine(s, 0), "");
}

TEST(HelpFile, RunningOutOfTextSpaceEndsLoadingWithTheMarkerLine) {
  // Each 10-character line costs 42 bytes: three fit, the fourth leaves less than the reserve.
  const std::size_t space = kHelpSpaceReserve + 3 * (10 + kHelpLineCost);
  std::string file = "[1/1]\n";
  for (int i = 1; i <= 6; ++i) file += "line " + std::to_string(i) + "    \n";
  const HelpSection s = Section(file + "~~~\n[1/2]\n~~~\n", 1, 1, space);
  EXPECT_TRUE(s.outOfMemory);
  EXPECT_EQ(s.lineCount, 6);  // every body line is counted
  EXPECT_EQ(s.lines, (Lines{"line 1    ", "line 2    ", "line 3    ", kOutOfMemoryText}));
  EXPECT_EQ(HelpSectionLine(s, 3), "line 3    ");
  EXPECT_EQ(HelpSectionLine(s, 4), kOutOfMemoryText);
  EXPECT_EQ(HelpSectionLine(s, 5), "");
}

TEST(HelpFile, MegabyteLinesLoadUntilTheDefaultSpaceIsUsed) {
  const std::size_t length = std::size_t{1} << 20;
  std::string file = "[1/1]\n";
  for (int i = 0; i < 20; ++i) file += std::string(length, static_cast<char>('a' + i)) + "\n";
  const HelpSection s = Section(file + "~~~\n", 1, 1);
  std::size_t fits = 0;  // lines stored before less than the reserve is left
  while ((fits + 1) * (length + kHelpLineCost) + kHelpSpaceReserve <= kHelpTextSpace) ++fits;
  ASSERT_LT(fits, 20u);
  EXPECT_EQ(s.lineCount, 20);
  ASSERT_EQ(s.lines.size(), fits + 1);
  EXPECT_EQ(s.lines[0], std::string(length, 'a'));
  EXPECT_EQ(s.lines[fits - 1], std::string(length, static_cast<char>('a' + fits - 1)));
  EXPECT_EQ(s.lines[fits], kOutOfMemoryText);
}

TEST(HelpFile, ALineLongerThanTheSpaceIsNotHeldWhole) {
  const HelpSection s =
      Section("[1/1]\nshort\n" + std::string(5000, 'z') + "\nlast\n~~~\n", 1, 1, 2048);
  EXPECT_EQ(s.lines, (Lines{"short", kOutOfMemoryText}));
  EXPECT_EQ(s.lineCount, 3);
}

TEST(HelpFile, ManySectionsAndLongSectionsAreReadToTheEnd) {
  std::string file;
  for (int i = 1; i <= 100000; ++i)
    file += "[" + std::to_string(i) + "/1]\nsection " + std::to_string(i) + "\n~~~\n";
  file += "[9/9]\n";
  for (int i = 1; i <= 100000; ++i) file += std::to_string(i) + "\n";
  file += "~~~\n";
  testing::TempDir dir;
  HelpFile help;
  ASSERT_TRUE(help.Open(dir.Write("big.hlp", file)));
  EXPECT_EQ(help.ReadSection(HelpHeader(100000, 1)).lines, Lines{"section 100000"});
  const HelpSection longOne = help.ReadSection(HelpHeader(9, 9));
  EXPECT_EQ(longOne.lineCount, 100000);
  EXPECT_EQ(HelpSectionLine(longOne, 100000), "100000");
  EXPECT_EQ(help.ReadSection(HelpHeader(1, 1)).lines, Lines{"section 1"});  // from line 1 again
  EXPECT_FALSE(help.ReadSection(HelpHeader(100001, 1)).found);
}

TEST(HelpFile, BinaryAndLineEndlessFilesAreReadSafely) {
  std::string binary;
  for (long i = 0; i < 300000; ++i) binary += static_cast<char>((i * 7919 + i / 13) % 256);
  const std::string noEnds = "[1/1]" + std::string(3 << 20, 'q');
  EXPECT_FALSE(Section(binary, 1, 1).found);
  const HelpSection s = Section("[1/1]\n" + binary, 1, 1);
  EXPECT_TRUE(s.found);
  EXPECT_EQ(s.lineCount, static_cast<int>(s.lines.size()));
  for (const std::string& line : s.lines)
    EXPECT_EQ(line.find_first_of("\r\n\x1a"), std::string::npos);
  EXPECT_FALSE(Section(noEnds, 1, 1).found);  // the header is not a whole line
  const HelpSection endless = Section("[1/1]\n" + std::string(3 << 20, 'q'), 1, 1, 1 << 20);
  EXPECT_EQ(endless.lines, Lines{kOutOfMemoryText});
}

TEST(HelpFile, AFileThatCannotBeOpenedIsReported) {
  testing::TempDir dir;
  HelpFile file;
  EXPECT_FALSE(file.Open(dir.Path("missing.hlp")));
  EXPECT_FALSE(file.ReadSection(HelpHeader(1, 1)).found);
}

}  // namespace
}  // namespace varquen
