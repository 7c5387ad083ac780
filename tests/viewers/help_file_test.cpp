// Reading help sections: header matching, line ends, cleaning, long sections, bad files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <varquen/viewers/help_file.h>

#include "temp_dir.h"

namespace varquen {
namespace {

using Lines = std::vector<std::string>;

// Holds copies of a section's results, so a test can still check them after Section has destroyed
// the HelpFile and the temporary directory they came from.
struct Read {
  bool found = false;
  Lines lines;
};

// Line numbers start at 1, so the loop runs up to and including the count. The check on count + 1
// makes each test that calls this also prove that HasLine agrees with LineCount at the section's
// end. A section that was not found counts as zero lines and gives an empty list.
Lines AllLines(HelpSection& s) {
  Lines lines;
  const std::int64_t count = s.LineCount();
  for (std::int64_t n = 1; n <= count; ++n) lines.push_back(s.Line(n));
  EXPECT_FALSE(s.HasLine(count + 1));
  return lines;
}

// Takes the help file as raw bytes, so a test controls each line end itself. The directory is
// declared first and therefore destroyed last, after the section and the file that read from it.
Read Section(const std::string& bytes, int menu, int item) {
  testing::TempDir dir;
  HelpFile file;
  EXPECT_TRUE(file.Open(dir.Write("t.hlp", bytes)));
  HelpSection s = file.ReadSection(HelpHeader(menu, item));
  return {s.Found(), AllLines(s)};
}

TEST(HelpFile, HeaderIsBuiltInPlainDecimal) {
  EXPECT_EQ(HelpHeader(2, 1), "[2/1]");
  EXPECT_EQ(HelpHeader(10, 16), "[10/16]");
  EXPECT_EQ(HelpHeader(-1, 0), "[-1/0]");
}

// The terminator is matched as strictly as the header: in the last case "~~~ " and " ~~~" stay in
// the text, and so does "[2/2]", because a header line inside a section does not end it.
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
    const Read s = Section(c.file, 2, 1);
    EXPECT_EQ(s.found, c.found) << c.file;
    EXPECT_EQ(s.lines, c.lines) << c.file;
  }
}

// One literal is split right after \x1a because a hex escape takes in all the hex digits that
// follow it, and the c and d of "cd" are hex digits.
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
    const Read s = Section(c.file, 1, 1);
    // PrintToString escapes control characters, so a failure shows which line ends the case used.
    EXPECT_EQ(s.lines, c.lines) << ::testing::PrintToString(c.file);
  }
  // The loop compares lines alone, and an empty list could also come from an empty section, so
  // this shows that the header after Ctrl-Z was not found at all.
  EXPECT_FALSE(Section("\x1a[1/1]\na\n~~~\n", 1, 1).found);
}

TEST(HelpFile, CrLfSplitAcrossTheReadBufferIsOneLineEnd) {
  // The body is read 64 KiB at a time from just after its header: put the CR last in the
  // first read.
  const std::string first = "[1/1]\n" + std::string((1 << 16) - 1, 'x') + "\r";
  // 65535 x's and the CR make 65536 body bytes, so the LF is the first byte of the second read.
  // Taken as a line end of its own, it would add an empty line and give three lines, not two.
  const Read s = Section(first + "\nnext\n~~~\n", 1, 1);
  ASSERT_EQ(s.lines.size(), 2u);
  EXPECT_EQ(s.lines[0].size(), (1u << 16) - 1);
  EXPECT_EQ(s.lines[1], "next");
}

TEST(HelpFile, TabsBecomeFiveSpacesAndTheFirstFormFeedGoes) {
  // A tab is five spaces wherever it stands, not a move to a tab stop: "a\tb" has five spaces
  // after the a. In the third line the form feed between the tabs goes and the two tabs make ten
  // spaces. Other control bytes pass through unchanged.
  const Read s = Section("[1/1]\na\tb\n\f\fx\n\t\f\tz\n\x01\x1b[2J\x7f\n~~~\n", 1, 1);
  EXPECT_EQ(s.lines, (Lines{"a     b", "\fx", "          z", "\x01\x1b[2J\x7f"}));
}

TEST(HelpFile, ALineIsReadAsFarAsItIsShown) {
  testing::TempDir dir;
  HelpFile file;
  ASSERT_TRUE(file.Open(dir.Write("t.hlp", "[1/1]\n\f\t\tabcdefghij\f\n~~~\n")));
  HelpSection s = file.ReadSection(HelpHeader(1, 1));
  // The limit counts characters after cleaning: the form feed goes, two tabs make ten spaces, and
  // "ab" fills the twelve. Without a limit the whole line comes back, with its second form feed
  // kept.
  EXPECT_EQ(s.Line(1, 12), "          ab");
  EXPECT_EQ(s.Line(1, 0), "");
  EXPECT_EQ(s.Line(1), "          abcdefghij\f");
  EXPECT_EQ(s.Line(2), "");
}

TEST(HelpFile, EmptySectionHasNoLines) {
  testing::TempDir dir;
  HelpFile file;
  // The section that follows has a line of its own, so reading past the first ~~~ would show up as
  // an "x".
  ASSERT_TRUE(file.Open(dir.Write("t.hlp", "[3/1]\n~~~\n[3/2]\nx\n~~~\n")));
  HelpSection s = file.ReadSection(HelpHeader(3, 1));
  EXPECT_TRUE(s.Found());
  EXPECT_EQ(s.LineCount(), 0);
  EXPECT_FALSE(s.HasLine(1));
  EXPECT_EQ(s.Line(1), "");
  // Numbers outside the section, below the first line as well as past the last, give an empty
  // string.
  EXPECT_EQ(s.Line(0), "");
}

TEST(HelpFile, SectionsOfAnyLengthAreReadWhole) {
  const std::size_t length = std::size_t{1} << 20;
  std::string file = "[1/1]\n";
  // Each line is 1 MiB, far longer than one 64 KiB read, and has its own letter, so a piece lost,
  // repeated or joined to the wrong line changes the comparison.
  for (int i = 0; i < 5; ++i) file += std::string(length, static_cast<char>('a' + i)) + "\n";
  const Read s = Section(file + "~~~\n", 1, 1);
  ASSERT_EQ(s.lines.size(), 5u);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(s.lines[static_cast<std::size_t>(i)],
              std::string(length, static_cast<char>('a' + i)));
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
  HelpSection last = help.ReadSection(HelpHeader(100000, 1));
  EXPECT_EQ(AllLines(last), Lines{"section 100000"});
  HelpSection longOne = help.ReadSection(HelpHeader(9, 9));
  EXPECT_EQ(longOne.LineCount(), 100000);
  // The last line is asked for before the first, so the section must also be able to go back to
  // lines it has already passed.
  EXPECT_EQ(longOne.Line(100000), "100000");
  EXPECT_EQ(longOne.Line(1), "1");
  HelpSection first = help.ReadSection(HelpHeader(1, 1));  // searched from line 1 again
  EXPECT_EQ(AllLines(first), Lines{"section 1"});
  EXPECT_FALSE(help.ReadSection(HelpHeader(100001, 1)).Found());
}

// The last page of a long section, whose line count is not known yet, is read back from the
// section's end; its lines are numbered down from the last until the count is known, and
// from line 1 once it is.
TEST(HelpFile, TheLastPageOfALongSectionIsReadBeforeItsLinesAreCounted) {
  // Sections stand on both sides of the long one, so reading back from the wrong end marker or
  // running on into the next section would give other text.
  std::string file = "[1/1]\nfirst section\n~~~\n[9/9]\n";
  for (int i = 1; i <= 100000; ++i) file += "line " + std::to_string(i) + "\r\n";
  file += "~~~\r\n[9/10]\nthe next section\n~~~\n";
  testing::TempDir dir;
  HelpFile help;
  ASSERT_TRUE(help.Open(dir.Write("long.hlp", file)));
  HelpSection s = help.ReadSection(HelpHeader(9, 9));
  ASSERT_TRUE(s.HasLine(1));  // the first page
  // The number returned is provisional. It can be used with Line and HasLine and counted down
  // from, but it is not yet the line's place in the section.
  const std::int64_t last = s.LastLine(20);
  EXPECT_EQ(s.Line(last), "line 100000");
  EXPECT_EQ(s.Line(last - 19), "line 99981");
  EXPECT_TRUE(s.HasLine(last - 19));
  EXPECT_FALSE(s.HasLine(last + 1));
  EXPECT_NE(last, 100000) << "counted before the last page was shown";
  // Asking for the count forces the whole section to be counted. From here on, Renumbered turns a
  // number handed out earlier into the real one, so last - 19 becomes 99981.
  EXPECT_EQ(s.LineCount(), 100000);
  EXPECT_EQ(s.Renumbered(last), 100000);
  EXPECT_EQ(s.Renumbered(last - 19), 99981);
  EXPECT_EQ(s.LastLine(20), 100000);

  // With one line, fewer than the 20 asked for, reading back meets the top of the section, so the
  // numbers can start at 1 at once.
  HelpSection shortOne = help.ReadSection(HelpHeader(9, 10));  // read back to its top
  const std::int64_t top = shortOne.LastLine(20);
  EXPECT_EQ(top, 1);
  EXPECT_EQ(shortOne.Line(top), "the next section");
}

TEST(HelpFile, BinaryAndLineEndlessFilesAreReadSafely) {
  std::string binary;
  for (long i = 0; i < 300000; ++i) binary += static_cast<char>((i * 7919 + i / 13) % 256);
  const std::string noEnds = "[1/1]" + std::string(3 << 20, 'q');
  EXPECT_FALSE(Section(binary, 1, 1).found);
  const Read s = Section("[1/1]\n" + binary, 1, 1);
  EXPECT_TRUE(s.found);
  // Whatever the bytes are, a cleaned line holds no line end, Ctrl-Z or tab, since these were used
  // up as separators, as the end of the file or as spaces.
  for (const std::string& line : s.lines)
    EXPECT_EQ(line.find_first_of("\r\n\x1a\t"), std::string::npos);
  EXPECT_FALSE(Section(noEnds, 1, 1).found);  // the header is not a whole line
  const Read endless = Section("[1/1]\n" + std::string(3 << 20, 'q'), 1, 1);
  EXPECT_EQ(endless.lines, Lines{std::string(3 << 20, 'q')});
}

TEST(HelpFile, AFileThatCannotBeOpenedIsReported) {
  testing::TempDir dir;
  HelpFile file;
  EXPECT_FALSE(file.Open(dir.Path("missing.hlp")));
  EXPECT_FALSE(file.Open(dir.Path()));
  // After a failed Open the object can still be asked for a section, and the answer is simply that
  // none was found.
  EXPECT_FALSE(file.ReadSection(HelpHeader(1, 1)).Found());
}

}  // namespace
}  // namespace varquen
