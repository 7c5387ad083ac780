// The line index against a plain line-by-line read, its growth on demand, and files that
// change under it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <varquen/viewers/line_index.h>

#include "temp_dir.h"

namespace varquen {
namespace {

using Lines = std::vector<std::string>;

// The plain reading: byte by byte, CR LF, LF or CR ending a line, Ctrl-Z ending the file,
// the stop line (when given) ending the text.
Lines PlainRead(const std::string& bytes, std::size_t begin = 0, const std::string& stop = "") {
  Lines lines;
  std::string line;
  bool any = false;
  for (std::size_t i = begin; i < bytes.size() && bytes[i] != 26; ++i) {
    const char c = bytes[i];
    if (c != '\r' && c != '\n') {
      line += c, any = true;
      continue;
    }
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    if (!stop.empty() && line == stop) return lines;
    lines.push_back(line), line.clear(), any = false;
  }
  if (any && !(!stop.empty() && line == stop)) lines.push_back(line);
  return lines;
}

std::shared_ptr<RandomAccessFile> Open(const std::string& path) {
  return std::shared_ptr<RandomAccessFile>(OpenRandomAccessFile(path).file);
}

Lines IndexedRead(LineIndex& index) {
  Lines lines;
  const std::int64_t count = index.LineCount();
  for (std::int64_t n = 1; n <= count; ++n) lines.push_back(index.LinePrefix(n, 4u << 20));
  EXPECT_EQ(index.LinePrefix(count + 1, 10), "");
  EXPECT_EQ(index.LinePrefix(0, 10), "");
  return lines;
}

// Every line, read back from the end to the first.
Lines ReadBack(LineIndex& index) {
  Lines reversed;
  for (std::int64_t n = 1; index.HasLineFromEnd(n); ++n)
    reversed.push_back(index.LinePrefixFromEnd(n, 1 << 21));
  return Lines(reversed.rbegin(), reversed.rend());
}

std::string Numbered(int from, int to, const char* end = "\n") {
  std::string s;
  for (int i = from; i <= to; ++i) s += "line " + std::to_string(i) + end;
  return s;
}

TEST(LineIndex, FindsTheSameLinesAsAPlainRead) {
  const std::string megabyteLine = std::string(1 << 20, 'm');
  // The scan reads 64 KiB at a time: put line ends on both sides of that boundary.
  const std::string atBoundary = std::string((1 << 16) - 1, 'b');
  const std::string mixed =
      Numbered(1, 300, "\r\n") + Numbered(301, 700, "\r") + Numbered(701, 1200);
  const std::string cases[] = {
      "",
      "\n",
      "\r\n",
      "\r",
      "a",
      "a\nb",
      "a\r\nb\r\n",
      "a\rb\rc",
      "\n\r",
      "\r\r\n\n",
      "one\n\n\ntwo\n\n",
      "ab\x1a"
      "cd\nef\n",
      "ab\n\x1a\n",
      "\x1a"
      "abc",
      "tab\there\f\x07\x1b[2J\n",
      mixed,
      megabyteLine + "\nshort\n" + megabyteLine,
      atBoundary + "\r\nnext\n",
      atBoundary + "\rnext\n",
      atBoundary + "x\r\nnext\n",
      atBoundary + "\n\rnext\n",
      std::string(1 << 16, '\n') + "last",
      // Line ends across the 2 KiB blocks that are counted whole.
      std::string(2047, 'c') + "\r\n" + Numbered(1, 400, "\r\n"),
      std::string(2047, 'c') + "\r" + Numbered(1, 400, "\r\n"),
      std::string(2047, 'c') + "\n" + Numbered(1, 400, "\r"),
      std::string(4095, 'c') + "\r\n" + Numbered(1, 400, "\n"),
      std::string(1 << 17, '\r') + "\n",
      // A Ctrl-Z far from the end: reading back meets it only when it gets there.
      "before\x1a" + Numbered(1, 20000),
      Numbered(1, 20000) + "\x1a" + Numbered(1, 10) + "\x1a",
  };
  testing::TempDir dir;
  int k = 0;
  for (const std::string& bytes : cases) {
    const std::string path = dir.Write("f" + std::to_string(k++), bytes);
    LineIndex index(Open(path));
    const Lines want = PlainRead(bytes);
    EXPECT_EQ(index.LineCount(), static_cast<std::int64_t>(want.size())) << k;
    EXPECT_TRUE(IndexedRead(index) == want) << "case " << k;
    // Read back to front, so every line is found again from the nearest kept start.
    for (auto n = static_cast<std::int64_t>(want.size()); n >= 1; n -= 7)
      ASSERT_EQ(index.LinePrefix(n, 1 << 21), want[static_cast<std::size_t>(n - 1)]) << k;
    // Read back from the end, with the size as the limit, all the way to the first line.
    LineIndex back(Open(path), 0, bytes.size());
    EXPECT_FALSE(back.HasLineFromEnd(std::numeric_limits<std::int64_t>::max()));
    EXPECT_TRUE(ReadBack(back) == want) << "back, case " << k;
    EXPECT_EQ(back.KnownCount(), static_cast<std::int64_t>(want.size())) << k;
    EXPECT_FALSE(back.ReadFellShort()) << k;
  }
}

TEST(LineIndex, AStopLineEndsTheTextOnlyAsAWholeLine) {
  const std::string boundary = std::string((1 << 16) - 2, 's') + "\n";
  struct Case {
    std::string bytes;
    std::size_t begin;
  } cases[] = {
      {"a\n~~~\nb\n", 0},
      {"~~~\nb\n", 0},
      {"a\n~~~", 0},
      {"a\n~~~\x1a", 0},
      {"a\r~~~\rb", 0},
      {"a\n~~~ \n ~~~\n~~~~\nx~~~\n~~~\r\nafter\n", 0},
      {"[1/1]\n~~~\n", 6},
      {"[1/1]\nbody\n~~~\n", 6},
      {"a\n\x1a~~~\n", 0},
      {boundary + "~~~\nafter\n", 0},     // the stop line starts the second read
      {boundary + "x\n~~~\nafter\n", 0},  // ... or crosses into it
      {std::string((1 << 16) - 1, 't') + "\n~~~", 0},
      {std::string(1 << 16, 'u') + "~~~\n", 0},  // not a line start, though a read starts there
      {boundary + "a\x1a\n~~~\n", 0},            // a Ctrl-Z past the first read ends it first
      {boundary + "a\nb", 0},                    // no stop line: the end of the file
  };
  testing::TempDir dir;
  int k = 0;
  for (const Case& c : cases) {
    const std::string path = dir.Write("s" + std::to_string(k++), c.bytes);
    LineIndex index(Open(path), c.begin, LineIndex::kNoLimit, "~~~");
    const Lines want = PlainRead(c.bytes, c.begin, "~~~");
    EXPECT_TRUE(IndexedRead(index) == want) << "case " << k;
    const bool stopped = PlainRead(c.bytes, c.begin).size() > want.size();
    EXPECT_EQ(index.EndedAtStopLine(), stopped) << "case " << k;
    // The end searched for, from the start or from where a first read left the scan, and
    // the lines read back from it: the same lines, none of them counted by the search.
    for (const int way : {0, 1, 2}) {  // from the start, after a first read, on a thread
      const bool firstRead = way == 1;
      LineIndex back(Open(path), c.begin, LineIndex::kNoLimit, "~~~");
      if (firstRead) back.HasLine(1);
      const std::int64_t counted = back.LinesFound();
      if (way == 2) back.FindEndAhead(OpenRandomAccessFile(path).file);
      back.FindEnd();
      ASSERT_TRUE(back.ReadsBack()) << "case " << k;
      EXPECT_EQ(back.LinesFound(), counted) << "case " << k;
      EXPECT_TRUE(ReadBack(back) == want) << "back, case " << k << ", way " << way;
    }
  }
}

TEST(LineIndex, FindLineFindsOnlyAWholeLineBeforeCtrlZ) {
  const std::string pad = std::string((1 << 16) - 3, 'p');
  struct Case {
    std::string bytes;
    std::optional<std::uint64_t> at;
  } cases[] = {
      {"[1/1]\nx", 0},
      {"a\r\n[1/1]\r\n", 3},
      {"a\r[1/1]", 2},
      {" [1/1]\n[1/1] \n[1/11]\nx[1/1]\n", std::nullopt},
      {"a\n\x1a[1/1]\n", std::nullopt},
      {"a\n[1/1]\x1a", 2},
      {pad + "\n[1/1]\n", pad.size() + 1},    // across the first read's end
      {pad + "ab\r[1/1]\n", pad.size() + 3},  // just after it, behind a CR
      {pad + "abc[1/1]\n", std::nullopt},     // just after it, inside a line
  };
  testing::TempDir dir;
  int k = 0;
  for (const Case& c : cases) {
    const auto file = Open(dir.Write("h" + std::to_string(k++), c.bytes));
    EXPECT_EQ(FindLine(*file, "[1/1]"), c.at) << "case " << k;
  }
}

TEST(LineIndex, GrowsOnlyAsFarAsItIsAsked) {
  testing::TempDir dir;
  const std::string bytes = Numbered(1, 200000);
  LineIndex index(Open(dir.Write("big", bytes)));
  EXPECT_TRUE(index.HasLine(21));
  EXPECT_FALSE(index.Complete());
  EXPECT_LT(index.LinesFound(), 200000);
  EXPECT_EQ(index.LinePrefix(21, 100), "line 21");
  EXPECT_EQ(index.LinePrefix(3, 4), "line");
  EXPECT_FALSE(index.HasLine(200001));
  EXPECT_TRUE(index.Complete());
  EXPECT_EQ(index.LineCount(), 200000);
  EXPECT_EQ(index.End(), bytes.size());
  EXPECT_EQ(index.LinePrefix(199999, 100), "line 199999");
  EXPECT_FALSE(index.ReadFellShort());
}

TEST(LineIndex, TheLastPageIsFoundBeforeTheCount) {
  testing::TempDir dir;
  const std::string bytes = Numbered(1, 200000, "\r\n");
  LineIndex index(Open(dir.Write("big", bytes)), 0, bytes.size());
  ASSERT_TRUE(index.ReadsBack());
  EXPECT_TRUE(index.HasLineFromEnd(20));
  EXPECT_EQ(index.LinePrefixFromEnd(1, 100), "line 200000");
  EXPECT_EQ(index.LinePrefixFromEnd(20, 100), "line 199981");
  EXPECT_EQ(index.LinesFound(), 0);  // no count, not even the first lines
  EXPECT_FALSE(index.KnownCount());
  EXPECT_EQ(index.LinePrefix(2, 100), "line 2");  // the start is read as before
  EXPECT_FALSE(index.Complete());
  EXPECT_EQ(index.LineCount(), 200000);
  EXPECT_EQ(index.KnownCount(), 200000);                       // the scan's count, for the same end
  EXPECT_FALSE(LineIndex(Open(dir.Path("big"))).ReadsBack());  // no limit: the end is not known
}

// An index let go while its search for the end still runs stops the search and waits for it.
TEST(LineIndex, ASearchForTheEndOnItsOwnThreadEndsWithTheIndex) {
  testing::TempDir dir;
  const std::string path = dir.Write("big", Numbered(1, 2000000) + "~~~\n");
  for (int i = 0; i < 20; ++i) {
    LineIndex index(Open(path), 0, LineIndex::kNoLimit, "~~~");
    index.FindEndAhead(OpenRandomAccessFile(path).file);
  }
  LineIndex index(Open(path), 0, LineIndex::kNoLimit, "~~~");
  index.FindEndAhead(OpenRandomAccessFile(path).file);
  LineIndex moved = std::move(index);  // the search goes with the index
  moved.FindEnd();
  EXPECT_EQ(moved.LinePrefixFromEnd(1, 100), "line 2000000");
  EXPECT_EQ(moved.LinesFound(), 0);
}

// Reading back sees a Ctrl-Z only in what it reads; CheckEnd's search for one before that, a
// step at a time, ends the lines read back at the file's first, as the scan ends its lines.
TEST(LineIndex, LinesReadBackEndAtTheFirstCtrlZOnceChecked) {
  const std::string many = Numbered(1, 200000, "\r\n");
  struct Case {
    std::string bytes;
    bool readAgain;  // the page read back first lay past the first Ctrl-Z
    bool scanFirst;  // the scan reaches the end before the search does
  } cases[] = {
      {"abc\r\n\x1a" + many, true, false},
      {Numbered(1, 45, "\r\n") + "\x1a" + many, true, false},
      {many + "\x1a", false, false},
      {many + "\x1a" + "after\r\n", false, false},
      {Numbered(1, 1000) + "\x1a" + many + "\x1a" + "after", true, false},
      {many, false, false},
      {Numbered(1, 45, "\r\n") + "\x1a" + many, true, true},
  };
  testing::TempDir dir;
  int k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << k);
    LineIndex index(Open(dir.Write("z" + std::to_string(k++), c.bytes)), 0, c.bytes.size());
    ASSERT_TRUE(index.HasLineFromEnd(20));
    EXPECT_FALSE(index.EndChecked());
    if (c.scanFirst) index.LineCount();
    // A step looks at no more than it is given: a first one finds the Ctrl-Z or leaves
    // bytes to look at.
    bool readAgain = index.CheckEnd(4096);
    EXPECT_EQ(index.EndChecked(), readAgain);
    while (!index.EndChecked()) readAgain = index.CheckEnd(1 << 20) || readAgain;
    EXPECT_EQ(readAgain, c.readAgain);
    EXPECT_EQ(index.ReadBackEnd(), std::min(c.bytes.find('\x1a'), c.bytes.size()));
    const Lines want = PlainRead(c.bytes);
    for (std::size_t n = 1; n <= std::min<std::size_t>(want.size(), 30); ++n)
      ASSERT_EQ(index.LinePrefixFromEnd(static_cast<std::int64_t>(n), 100), want[want.size() - n]);
    EXPECT_EQ(index.HasLineFromEnd(static_cast<std::int64_t>(want.size()) + 1), false);
    EXPECT_FALSE(index.CheckEnd(1 << 20));
    EXPECT_FALSE(index.ReadFellShort());
  }
  // With a stop line, FindEnd's search, here or on its own thread, ends at the first Ctrl-Z:
  // nothing is left to check.
  const std::string help =
      dir.Write("help", Numbered(1, 30000) + "\x1a" + Numbered(1, 9) + "~~~\n");
  for (const bool ahead : {false, true}) {
    LineIndex section(Open(help), 0, LineIndex::kNoLimit, "~~~");
    if (ahead) section.FindEndAhead(OpenRandomAccessFile(help).file);
    section.FindEnd();
    ASSERT_TRUE(section.HasLineFromEnd(20));
    EXPECT_TRUE(section.EndChecked()) << ahead;
    EXPECT_EQ(section.LinePrefixFromEnd(1, 100), "line 30000");
  }
}

TEST(LineIndex, ALimitOrABeginningBoundsTheText) {
  testing::TempDir dir;
  const std::string path = dir.Write("f", "first\nsecond\nthird\n");
  LineIndex limited(Open(path), 0, 9);
  EXPECT_EQ(IndexedRead(limited), (Lines{"first", "sec"}));
  LineIndex later(Open(path), 6);
  EXPECT_EQ(IndexedRead(later), (Lines{"second", "third"}));
  LineIndex none(nullptr);
  EXPECT_EQ(none.LineCount(), 0);
  EXPECT_EQ(none.LinePrefix(1, 5), "");
}

TEST(LineIndex, AFileThatShrinksOrGrowsIsNeverReadPastTheIndex) {
  testing::TempDir dir;
  const std::string path = dir.Write("f", Numbered(1, 100000));
  LineIndex shrunk(Open(path));
  ASSERT_EQ(shrunk.LineCount(), 100000);
  ASSERT_EQ(::truncate(path.c_str(), 100), 0);
  EXPECT_EQ(shrunk.LinePrefix(2, 50), "line 2");
  EXPECT_FALSE(shrunk.ReadFellShort());
  EXPECT_EQ(shrunk.LinePrefix(99999, 50), "");
  EXPECT_TRUE(shrunk.ReadFellShort());
  EXPECT_EQ(shrunk.LineCount(), 100000);  // the count stays as scanned

  const std::string growing = dir.Write("g", Numbered(1, 100000));
  LineIndex halfway(Open(growing));
  ASSERT_TRUE(halfway.HasLine(30));
  ASSERT_EQ(::truncate(growing.c_str(), 2000), 0);  // shrinks before the scan gets there
  EXPECT_LT(halfway.LineCount(), 100000);
  EXPECT_EQ(halfway.LinePrefix(30, 50), "line 30");
  { std::ofstream(growing, std::ios::app) << Numbered(1, 1000); }
  LineIndex capped(Open(growing), 0, 2000);  // the size at opening caps a growing file
  std::ofstream(growing, std::ios::app) << "more\n";
  EXPECT_EQ(capped.LineCount(), PlainRead(Numbered(1, 100000).substr(0, 2000)).size());
}

}  // namespace
}  // namespace varquen
