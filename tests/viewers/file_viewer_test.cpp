// The file viewer: window and status row, paging and sideways steps, how bytes are drawn,
// keys and mouse, the screen restored, and files that are missing, empty, special or changing.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <varquen/viewers/file_viewer.h>

#include "recording_host.h"
#include "support/screen_test.h"
#include "temp_dir.h"
#include "viewer_keys.h"

namespace varquen {
namespace {

using testing::RecordingHost;
using testing::Shot;

constexpr int kTextColor = 1;
constexpr int kText = 16 * 7 + kTextColor;  // textColor on boxBack
constexpr int kStatus = 0x70;               // boxFore 0 on boxBack 7
constexpr int kPressed = 0x07;              // boxBack on boxFore
using namespace testing;                    // the viewers' keys and paging table
const std::string kKeys = "Keys: \x18\x19\x1B\x1A PgUp PgDn  Home  End   ESC=Exit ";

std::string Pad(const std::string& text, std::size_t width = 75) {
  std::string out = text.substr(0, width);
  out.resize(width, ' ');
  return out;
}

std::string Numbered(int from, int to, const char* end = "\r\n") {
  std::string s;
  for (int i = from; i <= to; ++i) s += "line " + std::to_string(i) + end;
  return s;
}

// What row 25 holds from column 2: the name (its last 30 characters after "..." when it
// is longer than 33), blanks to column 35, then from column 36 on.
std::string StatusRow(const std::string& name, const std::string& from36) {
  const std::string shown = name.size() > 33 ? "..." + name.substr(name.size() - 30) : name;
  return Pad(" " + shown, 34) + from36;
}

class FileViewing : public testing::ScreenTest {
 protected:
  RecordingHost& Start(const Script& script, ScriptedHost::Options options = {}) {
    binding_.reset();
    recordingBinding_.reset();
    recording_.emplace(script, options);
    recordingBinding_.emplace(*recording_);
    return *recording_;
  }
  // Views the file with these keys; the shots are the screen before each key.
  const std::vector<Shot>& View(const std::string& path, const std::vector<KeyCode>& keys) {
    Script s;
    for (const KeyCode& k : keys) s.Key(k);
    Start(s);
    FileViewer(path, kTextColor);
    EXPECT_EQ(recording_->shots.size(), keys.size());
    return recording_->shots;
  }
  // Rows 3-22 show lines first.. of "line n" texts, up to line count.
  static void ExpectPage(const Shot& shot, int first, int count) {
    for (int row = 3; row <= 22; ++row) {
      const int n = first + row - 3;
      EXPECT_EQ(shot.Text(row, 3, 77), Pad(n <= count ? "line " + std::to_string(n) : ""))
          << "row " << row << ", first " << first;
    }
  }
  static void FillScreens() {
    for (int offset = 0; offset < 2 * 4096; ++offset)
      WriteScreenByte(offset, (offset * 37 + offset / 160) % 256);
  }

  testing::TempDir dir_;
  std::optional<RecordingHost> recording_;
  std::optional<HostBinding> recordingBinding_;
};

TEST_F(FileViewing, OpensTheFramedWindowWithItsOwnStatusRow) {
  const std::string path = dir_.Write("a.txt", "The first line.\r\nSecond\r\n");
  FillScreens();
  const Shot s = View(path, {kLook, kEsc})[0];
  EXPECT_EQ(s.Text(2, 2, 7), "\xDA\xC4\xB4\xFE\xC3\xC4");
  EXPECT_EQ(s.Text(23, 72, 78), "\xC4\x1A\x1B\x18\x19\xC4\xD9");
  EXPECT_EQ(s.Text(3, 3, 77), Pad("The first line."));
  EXPECT_EQ(s.Text(4, 3, 77), Pad("Second"));
  EXPECT_EQ(s.Text(5, 3, 77), Pad(""));
  for (int col = 3; col <= 17; ++col) ASSERT_EQ(s.Attr(3, col), kText) << col;
  EXPECT_EQ(s.Text(25, 2, 78), StatusRow(path, kKeys));
  for (int col = 2; col <= 78; ++col) ASSERT_EQ(s.Attr(25, col), kStatus) << col;
  EXPECT_FALSE(textScreen.cursorVisible);
}

TEST_F(FileViewing, PagesThroughFilesOfTwentyTwentyOneAndFortyFiveLines) {
  for (const PagingCase& c : kPagingCases) {
    const std::string path = dir_.Write("n.txt", Numbered(1, c.lines));
    std::vector<KeyCode> keys = c.keys;
    keys.push_back(kEsc);
    const auto& shots = View(path, keys);
    ExpectPage(shots[0], 1, c.lines);
    for (std::size_t k = 0; k < c.keys.size(); ++k) {
      SCOPED_TRACE(::testing::Message() << c.lines << " lines, after key " << k + 1);
      ExpectPage(shots[k + 1], c.firstShown[k], c.lines);
    }
  }
}

TEST_F(FileViewing, RightStepsByTenToSixtyOneAndLeftComesBack) {
  std::string wide;
  for (int i = 0; i < 150; ++i) wide += static_cast<char>('!' + i % 90);
  const std::string path = dir_.Write("w.txt", wide + "\r\nshort\r\n");
  std::vector<KeyCode> keys(8, kRight);
  keys.insert(keys.end(), 8, kLeft);
  keys.push_back(kEsc);
  const auto& shots = View(path, keys);
  const int columns[] = {1, 11, 21, 31, 41, 51, 61, 61, 61, 51, 41, 31, 21, 11, 1, 1, 1};
  for (std::size_t k = 0; k < shots.size(); ++k) {
    EXPECT_EQ(shots[k].Text(3, 3, 77), Pad(wide.substr(columns[k] - 1, 75))) << "key " << k;
    EXPECT_EQ(shots[k].Text(4, 3, 77), Pad(columns[k] == 1 ? "short" : "")) << "key " << k;
    EXPECT_EQ(shots[k].Text(3, 78, 78), "\xB3") << "key " << k;  // nothing in the frame
  }
}

TEST_F(FileViewing, BytesAreDrawnAsGlyphsFormFeedAndBellAsBlanks) {
  const std::string path =
      dir_.Write("g.txt", std::string("a\fb\x07"
                                      "c\td\x1b[2J\x01\x7f\xE9\r\n") +
                              "Gr\xC3\xB6\xC3\x9F"
                              "e \xE2\x94\x80 \xE2\x82\xAC\r\n" +
                              "broken \xC3(\xB6\r\n" + std::string(200, 'L') + "\r\n");
  const Shot s = View(path, {kLook, kEsc})[0];
  EXPECT_EQ(s.Text(3, 3, 77), Pad("a b c\td\x1b[2J\x01\x7f\xE9"));
  EXPECT_EQ(s.Text(4, 3, 77), Pad("Gr\x94\xE1"
                                  "e \xC4 ?"));          // UTF-8: the bytes CP437, "?" without one
  EXPECT_EQ(s.CharAt(4, 11), U'€');                      // and the cell shows it as itself
  EXPECT_EQ(s.Text(5, 3, 77), Pad("broken \xC3(\xB6"));  // not UTF-8: every byte a glyph
  EXPECT_EQ(s.Text(6, 3, 78), std::string(75, 'L') + "\xB3");  // stops at column 77
}

// Wide characters take two columns and scroll sideways by them: from column 11 the fifth one
// (columns 10 and 11) is cut by the window's edge and leaves a blank, and the window takes
// only whole characters.
TEST_F(FileViewing, Utf8LinesShowTheirCharactersInTheColumnsTheyTake) {
  std::string line = "a";
  for (int i = 0; i < 50; ++i) line += "中";
  const auto& shots = View(dir_.Write("u.txt", line + "\n"), {kRight, kEsc});
  EXPECT_EQ(shots[0].Text(3, 3, 3), "a");
  EXPECT_EQ(shots[0].CharAt(3, 4), U'中');
  EXPECT_EQ(shots[0].CharAt(3, 5), kWideRightHalf);
  EXPECT_EQ(shots[0].CharAt(3, 76), U'中');  // the 37th, in the window's last two columns
  EXPECT_EQ(shots[0].Text(3, 78, 78), "\xB3");
  EXPECT_EQ(shots[1].Text(3, 3, 3), " ");
  EXPECT_EQ(shots[1].CharAt(3, 3), 0u);
  EXPECT_EQ(shots[1].CharAt(3, 4), U'中');
  EXPECT_EQ(shots[1].CharAt(3, 76), U'中');
  EXPECT_EQ(shots[1].Text(3, 78, 78), "\xB3");
}

TEST_F(FileViewing, ClosingRestoresTheScreenAndLeavesThePointerHidden) {
  const std::string path = dir_.Write("c.txt", Numbered(1, 60));
  struct Case {
    const char* how;
    Script script;
    bool star;
  } cases[] = {
      {"ESC", Script().Key(kPgDn).Key(kRight).Key(kF1).Key(kEsc), false},
      {"close mark", Script().Key(kPgDn).WaitKeysRead().PressAt(2, 5).Idle(5).Release(), true},
      {"right button", Script().Key(kPgDn).WaitKeysRead().PressAt(12, 40, 1).Idle(5).Release(1),
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    RecordingHost& host = Start(c.script);
    StartMouse();
    MouseShow();
    FillScreens();
    const std::string before = ReadScreenBlock(0, 4000);
    int starSeen = 0;
    host.onPoll = [&](const Shot& s) {
      if (s.Text(2, 5, 5) == "*" && s.Attr(2, 5) == kPressed) ++starSeen;
    };
    SetColor(4, 2);
    FileViewer(path, kTextColor);
    EXPECT_TRUE(host.ScriptDone());
    EXPECT_EQ(ReadScreenBlock(0, 4000), before);
    EXPECT_EQ(textScreen.attribute, 16 * deskBack + deskFore);
    EXPECT_FALSE(textScreen.cursorVisible);
    EXPECT_EQ(host.PointerCounter(), -1);  // one level hidden, for the next waiting routine
    if (c.star) {
      EXPECT_GE(starSeen, 5);
    } else {
      EXPECT_EQ(starSeen, 0);
    }
  }
}

TEST_F(FileViewing, TheArrowsScrollAndHoldingUpOrDownRepeats) {
  std::string lines;
  for (int i = 1; i <= 200; ++i) lines += std::string(30, 'a') + "line " + std::to_string(i) + "\n";
  const std::string path = dir_.Write("m.txt", lines);
  RecordingHost& host = Start(Script()
                                  .PressAt(23, 76)
                                  .Idle(8)
                                  .Release()
                                  .Key(kLook)
                                  .PressAt(23, 75)
                                  .Idle(3)
                                  .Release()
                                  .Key(kLook)
                                  .PressAt(23, 73)
                                  .Idle(2)
                                  .Release()
                                  .Key(kLook)
                                  .PressAt(23, 74)
                                  .Idle(2)
                                  .Release()
                                  .Key(kLook)
                                  .Key(kEsc));
  StartMouse();
  FileViewer(path, kTextColor);
  ASSERT_EQ(host.shots.size(), 5u);
  const int down = host.pausesAtShot[0];
  const int up = host.pausesAtShot[1] - down;
  EXPECT_GT(down, 5);
  EXPECT_GT(up, 2);
  const int first = 1 + down - up;
  EXPECT_EQ(host.shots[0].Text(3, 33, 77), Pad("line " + std::to_string(1 + down), 45));
  EXPECT_EQ(host.shots[1].Text(3, 33, 77), Pad("line " + std::to_string(first), 45));
  EXPECT_EQ(host.shots[2].Text(3, 23, 77), Pad("line " + std::to_string(first), 55));  // right
  EXPECT_EQ(host.shots[3].Text(3, 33, 77), Pad("line " + std::to_string(first), 45));  // left
}

TEST_F(FileViewing, WhatCannotBeShownGivesAnEmptyWindowAndItsReason) {
  const std::string fifo = dir_.Path("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string loop = dir_.Path("loop");
  ASSERT_EQ(::symlink("loop", loop.c_str()), 0);
  struct Case {
    std::string path, reason;
  } cases[] = {
      {dir_.Path("missing.txt"), "File not found"},
      {loop, "Symbolic link loop"},
      {dir_.Path(), "Is a directory"},
      {fifo, "Not a regular file"},
      {"/dev/zero", "Not a regular file"},
      {dir_.Write("empty.txt", ""), "Empty file"},
      {dir_.Write("ctrlz.txt",
                  "\x1a"
                  "after"),
       "Empty file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    FillScreens();
    const std::string before = ReadScreenBlock(0, 4000);
    const auto& shots = View(c.path, {kDown, kPgDn, kEnd, kRight, kLook, kEsc});
    for (const Shot& s : shots) {
      for (int row = 3; row <= 22; ++row) ASSERT_EQ(s.Text(row, 3, 77), Pad("")) << row;
      EXPECT_EQ(s.Text(25, 2, 78), StatusRow(c.path, Pad(c.reason, 34) + "ESC=Exit "));
    }
    EXPECT_EQ(ReadScreenBlock(0, 4000), before);
  }
}

TEST_F(FileViewing, ALongNameShowsItsTailBeforeTheKeys) {
  const std::string sub = dir_.Path("a-rather-long-directory-name");
  ASSERT_EQ(::mkdir(sub.c_str(), 0700), 0);
  const std::string path = dir_.Write("a-rather-long-directory-name/notes.txt", "x\n");
  const Shot s = View(path, {kLook, kEsc})[0];
  EXPECT_EQ(s.Text(25, 2, 78), Pad(" ..." + path.substr(path.size() - 30), 34) + kKeys);
}

TEST_F(FileViewing, AFileThatChangesWhileShownIsNeverReadPastWhatIsThere) {
  const std::string whole = Numbered(1, 100000);
  const std::string path = dir_.Path("s.txt");
  const std::string changed = Pad("File changed while shown", 34) + "ESC=Exit ";
  // Views the file, changing it after the first page is drawn, then End.
  const auto viewChanging = [&](const std::function<void()>& change) -> const std::vector<Shot>& {
    RecordingHost& host = Start(Script().Key(kLook).Key(kEnd).Key(kLook).Key(kEsc));
    bool done = false;
    host.onPoll = [&](const Shot&) {
      if (host.shots.size() == 1 && !done) change(), done = true;
    };
    FileViewer(path, kTextColor);
    EXPECT_EQ(host.shots.size(), 4u);
    return host.shots;
  };
  {  // cut short beyond the part first read: End finds the end where the file now ends
    dir_.Write("s.txt", whole);
    const std::size_t cut = whole.find("line 60000\r\n") + 7;
    const auto& shots = viewChanging([&] { ::truncate(path.c_str(), static_cast<off_t>(cut)); });
    ExpectPage(shots[0], 1, 100000);
    EXPECT_EQ(shots[2].Text(22, 3, 77), Pad("line 60"));
    EXPECT_EQ(shots[2].Text(21, 3, 77), Pad("line 59999"));
    EXPECT_EQ(shots[2].Text(25, 2, 78), StatusRow(path, changed));
  }
  {  // cut short within it: End reads back from where the file ends now
    dir_.Write("s.txt", whole);
    const auto& shots = viewChanging([&] { ::truncate(path.c_str(), 1000); });
    ExpectPage(shots[2], 92, 111);  // the first 1000 bytes end with line 111
    EXPECT_EQ(shots[2].Text(25, 2, 78), StatusRow(path, changed));
  }
  {  // grows: what was added after opening is not shown
    dir_.Write("s.txt", Numbered(1, 30));
    const auto& shots =
        viewChanging([&] { std::ofstream(path, std::ios::app) << Numbered(31, 40); });
    ExpectPage(shots[2], 11, 30);
    EXPECT_EQ(shots[2].Text(25, 2, 78), StatusRow(path, changed));
  }
}

TEST_F(FileViewing, LineNumbersPastSixteenBitsPageCorrectly) {
  const std::string path = dir_.Write("big.txt", Numbered(1, 70000, "\n"));
  const auto& shots = View(path, {kEnd, kPgUp, kUp, kDown, kDown, kLook, kEsc});
  ExpectPage(shots[1], 69981, 70000);
  ExpectPage(shots[2], 69961, 70000);
  ExpectPage(shots[3], 69960, 70000);
  ExpectPage(shots[5], 69962, 70000);
}

// End shows the page read back from the file's end at once; the search for a Ctrl-Z before
// it goes on between keys, and one found there moves the window to the true last page, from
// which Up, PgUp and Home page exactly.
TEST_F(FileViewing, EndNeverSettlesOnTextPastTheFirstCtrlZ) {
  const std::string after = Numbered(1, 300000, "\n");  // 4 MB: several steps of the search
  // The first page's scan reads the first 64 KiB, and on to the 21st line.
  const std::string pastFirstRead = std::string(70000, ' ') + "\r\n";
  struct Case {
    std::string bytes;
    int lines;    // before the first Ctrl-Z
    bool atOnce;  // End draws the true last page, with no page past the Ctrl-Z before it
  } cases[] = {
      {"line 1" + pastFirstRead + "\x1a" + after, 1, true},  // found by the first page
      {Numbered(1, 44) + "line 45" + pastFirstRead + "\x1a" + after, 45, false},
      {Numbered(1, 200000) + "\x1a" + after + "\x1a", 200000, false},
      {after + "\x1a" + Numbered(1, 5), 300000, true},  // the only Ctrl-Z is on the last page
      {after, 300000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.lines << " lines, " << c.bytes.size() << " bytes");
    const std::string path = dir_.Write("z.txt", c.bytes);
    Start(
        Script().Keys({kEnd, kLook}).Idle(40).Keys({kLook, kUp, kPgUp, kHome, kEnd, kLook, kEsc}));
    FileViewer(path, kTextColor);
    const auto& shots = recording_->shots;
    ASSERT_EQ(shots.size(), 9u);
    const int last = std::max(1, c.lines - 19);
    if (c.atOnce) ExpectPage(shots[1], last, c.lines);
    ExpectPage(shots[2], last, c.lines);
    EXPECT_EQ(shots[2].Text(25, 2, 78), StatusRow(path, kKeys));
    ExpectPage(shots[4], std::max(1, last - 1), c.lines);
    ExpectPage(shots[5], std::max(1, last - 21), c.lines);
    ExpectPage(shots[6], 1, c.lines);
    ExpectPage(shots[7], last, c.lines);
  }
}

// A read that takes longer than a frame shows " Reading File..." on the status row while it
// goes on; a quick step shows nothing of it. Each step is judged by its own flushes, and a
// quick step by when they came: a loaded machine may make any step last longer than a frame.
TEST_F(FileViewing, ALongReadShowsItsNoticeWhileItGoesOn) {
  const std::string notice = Pad(" Reading File...", 77);  // columns 2 to 78
  // The notice's flushes in a step: step 0 opens the file and draws the first page, step k
  // follows the k-th key, up to the next key. With `early`, only those made sooner than a
  // frame after the step began.
  const auto flushedNotice = [&](std::size_t step, bool early = false) {
    const RecordingHost& host = *recording_;
    const int from = step == 0 ? 0 : host.flushesAtShot[step - 1];
    const auto began = step == 0 ? host.started : host.shotTimes[step - 1];
    int count = 0;
    for (int i = from; i < host.flushesAtShot[step]; ++i) {
      const bool late = host.flushTimes[i] - began >= std::chrono::milliseconds(8);
      if (host.flushedStatus[i].substr(1, 77) == notice && !(early && late)) ++count;
    }
    return count;
  };
  const std::string huge(40 << 20, 'x');
  // The first page reads through a line of 40 MB to find that there is no third line.
  const auto& first = View(dir_.Write("first.txt", "first\n" + huge), {kLook, kEsc});
  EXPECT_EQ(flushedNotice(0), 1);
  EXPECT_EQ(first[0].Text(3, 3, 77), Pad("first"));
  EXPECT_EQ(first[0].Text(25, 36, 78), kKeys);
  // End reads back through it to find the line before it.
  const auto& end =
      View(dir_.Write("end.txt", Numbered(1, 100) + huge), {kLook, kEnd, kLook, kEsc});
  EXPECT_EQ(flushedNotice(2), 1);
  EXPECT_EQ(end[2].Text(21, 3, 77), Pad("line 100"));
  EXPECT_EQ(end[2].Text(25, 36, 78), kKeys);
  View(dir_.Write("short.txt", Numbered(1, 100)), {kEnd, kHome, kDown, kEsc});
  for (std::size_t step = 0; step < 4; ++step)
    EXPECT_EQ(flushedNotice(step, true), 0) << "step " << step;
}

}  // namespace
}  // namespace varquen
