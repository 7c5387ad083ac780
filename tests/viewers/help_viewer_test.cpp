// The help viewer: window and frame, paging and sideways scrolling, keys and mouse,
// the screen restored, files that are missing, broken or huge.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <varquen/demo/menu_data.h>
#include <varquen/menu/help_globals.h>
#include <varquen/menu/menu_data_reader.h>
#include <varquen/menu/menu_driver.h>
#include <varquen/menu/menu_set.h>
#include <varquen/menu/pulldown.h>
#include <varquen/viewers/help_file.h>
#include <varquen/viewers/help_viewer.h>

#include "recording_host.h"
#include "support/screen_test.h"
#include "temp_dir.h"
#include "viewer_keys.h"

namespace varquen {
namespace {

using testing::RecordingHost;
using testing::Shot;

// An attribute is background * 16 + foreground, so 7 * 16 + 0 gives 0x70 and 1 * 16 + 15 gives
// 0x1F.
constexpr int kText = 0x70;     // patternFore 0 on boxBack 7
constexpr int kDesk = 0x1F;     // deskFore 15 on deskBack 1
constexpr int kShadow = 0x08;   // dark grey on black
constexpr int kPressed = 0x07;  // boxBack on boxFore
using namespace testing;        // the viewers' keys and paging table

// Cuts or fills the text to an exact width, so a comparison also proves that the rest of the row
// is blank. The default of 75 is the width of the text area, columns 3 to 77.
std::string Pad(const std::string& text, std::size_t width = 75) {
  std::string out = text.substr(0, width);
  out.resize(width, ' ');
  return out;
}

// "[menu/item]", lines "line 1" to "line n", "~~~".
std::string Numbered(int menu, int item, int n) {
  // The section carries its own terminator, so results can be joined to make a file of several
  // sections.
  std::string s = HelpHeader(menu, item) + "\r\n";
  for (int i = 1; i <= n; ++i) s += "line " + std::to_string(i) + "\r\n";
  return s + "~~~\r\n";
}

// A script whose Hold(row, col) presses the left button there for a few polls.
class Holds : public Script {
 public:
  Holds& Hold(int row, int col) {
    PressAt(row, col).Idle(2).Release();
    return *this;
  }
  // Hides Script::Key to return Holds&. Otherwise the chain would turn into a plain Script after
  // the first Key, and Hold could not follow it.
  Holds& Key(const KeyCode& key) {
    Script::Key(key);
    return *this;
  }
};

Script Keys(const std::vector<KeyCode>& keys) {
  Script s;
  for (const KeyCode& k : keys) s.Key(k);
  return s;
}

// Runs the viewer against a scripted host that records the screen. The viewer takes its file name,
// title and colours from globals, so the fixture sets them before a test and puts them back
// afterwards.
class HelpViewing : public testing::ScreenTest {
 protected:
  HelpViewing() {
    appTitle = "Varquen Demo";
    patternFore = 0;
  }
  // These globals outlive the test. numMenus and maxItems are cleared here too, because the
  // pull-down test sets them.
  ~HelpViewing() override {
    helpFileName.clear();
    appTitle.clear();
    patternFore = 0;
    numMenus = maxItems = 0;
  }

  // Both bindings are dropped before emplace destroys the previous host, since the old one still
  // refers to it. The reference returned, and the shots in it, last until the next Start.
  RecordingHost& Start(const Script& script, ScriptedHost::Options options = {}) {
    binding_.reset();
    recordingBinding_.reset();
    recording_.emplace(script, options);
    recordingBinding_.emplace(*recording_);
    return *recording_;
  }
  // Tests call this after Start, so that the mouse is started with the recording host already in
  // place.
  static void StartMouse() {
    ScreenTest::StartMouse();
    MouseShow();
  }
  // The file keeps the same name on each call, so within a test a later call replaces the earlier
  // contents.
  void UseHelp(const std::string& bytes) {
    helpFileName = dir_.Write("help.hlp", bytes);
    SetMenuHelp(HelpViewer);
  }
  // Views the section with these keys; the shots are the screen before each key.
  const std::vector<Shot>& View(int menu, int item, const std::vector<KeyCode>& keys) {
    // The last key has to close the viewer. A shot is taken before its key, so the effect of
    // keys[k] is seen in shots[k + 1] and the closing key's effect in none; the count check proves
    // that all the keys were read.
    Start(Keys(keys));
    HelpViewer(menu, item);
    EXPECT_EQ(recording_->shots.size(), keys.size());
    return recording_->shots;
  }
  // Rows 3-22 show lines first.. of "line n" texts, up to line count, the text in `attr`.
  static void ExpectPage(const Shot& shot, int first, int count, int attr = kText) {
    // Rows past the last line must be blank. The colour is checked under the text alone;
    // ExpectWindowAttr covers the blank cells.
    for (int row = 3; row <= 22; ++row) {
      const int n = first + row - 3;
      const std::string want = n <= count ? "line " + std::to_string(n) : "";
      EXPECT_EQ(shot.Text(row, 3, 77), Pad(want)) << "row " << row << ", first " << first;
      for (int col = 3; col < 3 + static_cast<int>(want.size()); ++col)
        ASSERT_EQ(shot.Attr(row, col), attr) << row << "," << col;
    }
  }
  static void ExpectWindowAttr(const Shot& shot, int attr) {
    for (int row = 3; row <= 22; ++row)
      for (int col = 3; col <= 77; ++col) ASSERT_EQ(shot.Attr(row, col), attr) << row << "," << col;
  }
  // A screen to be covered and restored: every cell different, pages 1 and 2 in use too.
  static void FillScreens() {
    // A row is 160 bytes. Without the row number the values would repeat every 256 bytes; with it,
    // offset 0 holds 0, offset 256 holds 1 and offset 4096, the same place on the next page, holds
    // 25, so data put back in the wrong place is noticed.
    for (int offset = 0; offset < 3 * 4096; ++offset)
      WriteScreenByte(offset, (offset * 37 + offset / 160) % 256);
  }

  testing::TempDir dir_;
  // Declared before the binding, so the binding is destroyed first, while its host still exists.
  std::optional<RecordingHost> recording_;
  std::optional<HostBinding> recordingBinding_;
};

TEST_F(HelpViewing, OpensAFramedWindowWithArrowsAndKeysOnTheStatusLine) {
  UseHelp("[1/2]\r\nThe first line.\r\nSecond\r\n~~~\r\n");
  const auto& shots = View(1, 2, {kLook, kEsc});
  const Shot& s = shots[0];
  // Column 5 holds the close mark that the mouse tests press.
  EXPECT_EQ(s.Text(2, 2, 7), "\xDA\xC4\xB4\xFE\xC3\xC4");
  EXPECT_EQ(s.Text(2, 76, 79), "\xC4\xC4\xBF ");
  EXPECT_EQ(s.Text(3, 2, 2), "\xB3");
  EXPECT_EQ(s.Text(22, 78, 78), "\xB3");
  EXPECT_EQ(s.Text(23, 2, 3), "\xC0\xC4");
  // The arrows stand in columns 73 to 76 as right, left, up and down, and the mouse tests press
  // them there.
  EXPECT_EQ(s.Text(23, 72, 78), "\xC4\x1A\x1B\x18\x19\xC4\xD9");
  // The shadow lies one row down and one column right of the window, which covers rows 2 to 23 and
  // columns 2 to 78. That is why the corners at (2, 79) and (24, 2), checked below, keep the desk
  // colour.
  for (int row = 3; row <= 23; ++row) EXPECT_EQ(s.Attr(row, 79), kShadow) << row;
  for (int col = 3; col <= 79; ++col) EXPECT_EQ(s.Attr(24, col), kShadow) << col;
  EXPECT_EQ(s.Attr(2, 79), kDesk);
  EXPECT_EQ(s.Text(1, 1, 80), std::string(80, ' '));
  EXPECT_EQ(s.Attr(1, 40), kDesk);
  EXPECT_EQ(s.Attr(24, 2), kDesk);
  EXPECT_EQ(s.Text(3, 3, 77), Pad("The first line."));
  EXPECT_EQ(s.Text(4, 3, 77), Pad("Second"));
  EXPECT_EQ(s.Text(5, 3, 77), Pad(""));
  EXPECT_EQ(
      s.Text(25, 1, 80),
      Pad("Varquen Demo Help \xB3 Keys: \x18\x19\x1B\x1A PgUp PgDn  Home  End    ESC/F1=Exit", 80));
  EXPECT_EQ(s.Attr(25, 1), 0x30);
  EXPECT_EQ(s.Attr(25, 80), 0x30);
  // The waiting message has been replaced by the time the first key is read, so no shot can hold
  // it; it is looked for among the status lines flushed along the way.
  const auto& flushed = recording_->flushedStatus;
  EXPECT_NE(std::find(flushed.begin(), flushed.end(),
                      Pad("Varquen Demo Help \xB3 READING HELP FILE -- PLEASE WAIT", 80)),
            flushed.end());
}

TEST_F(HelpViewing, ASectionIsFoundOnlyUnderItsExactHeader) {
  // The notice has 41 characters, and the rule of 41 dashes below it starts at the same indent.
  const std::string noHelp = std::string(15, ' ') + "No Help Available for this Menu Selection";
  const std::string rule = std::string(15, ' ') + std::string(41, '-');
  struct Case {
    const char* file;
    std::string row3, row4, row5;
  } cases[] = {
      {"[2/1]\r\nbody\r\n~~~\r\n", "body", "", ""},
      {"[2/1] \r\nbody\r\n~~~\r\n", " ", noHelp, rule},
      {"[02/1]\r\nbody\r\n~~~\r\n", " ", noHelp, rule},
      {"", " ", noHelp, rule},
  };
  for (const Case& c : cases) {
    UseHelp(c.file);
    // Down, PgDn and End must leave such a short text where it is, so all the shots are compared
    // with the same rows. The empty file in the table still opens a window with the notice, unlike
    // a file that cannot be opened.
    const auto& shots = View(2, 1, {kLook, kDown, kPgDn, kEnd, kEsc});
    for (const Shot& s : shots) {
      EXPECT_EQ(s.Text(3, 3, 77), Pad(c.row3)) << c.file;
      EXPECT_EQ(s.Text(4, 3, 77), Pad(c.row4)) << c.file;
      EXPECT_EQ(s.Text(5, 3, 77), Pad(c.row5)) << c.file;
      EXPECT_EQ(s.Text(6, 3, 77), Pad("")) << c.file;
    }
  }
}

TEST_F(HelpViewing, PagesThroughSectionsOfTwentyTwentyOneAndFortyFiveLines) {
  for (const PagingCase& c : kPagingCases) {
    // A second section with similar lines follows, so running past the end would put text in rows
    // that must be blank.
    UseHelp(Numbered(4, 2, c.lines) + Numbered(4, 3, 99));
    std::vector<KeyCode> keys = c.keys;
    keys.push_back(kEsc);
    const auto& shots = View(4, 2, keys);
    ExpectPage(shots[0], 1, c.lines);
    for (std::size_t k = 0; k < c.keys.size(); ++k) {
      SCOPED_TRACE(::testing::Message() << c.lines << " lines, after key " << k + 1);
      // Shot 0 is the view before the first key, so the result of key k is one shot later.
      ExpectPage(shots[k + 1], c.firstShown[k], c.lines);
    }
  }
}

TEST_F(HelpViewing, RightAndLeftMoveTheViewInStepsOfFiveBetweenColumnsOneAndSixtyOne) {
  std::string wide;
  // 150 columns are enough to fill the window at its furthest right, where it shows columns 61 to
  // 135.
  for (int i = 0; i < 150; ++i) wide += static_cast<char>('!' + i % 90);
  UseHelp("[1/1]\r\n" + wide + "\r\nshort\r\n~~~\r\n");
  // Twelve steps of five go from column 1 to 61, and the thirteenth must change nothing. The
  // thirteen Left keys test the other limit in the same way.
  std::vector<KeyCode> keys(13, kRight);
  keys.insert(keys.end(), 13, kLeft);
  keys.push_back(kEsc);
  const auto& shots = View(1, 1, keys);
  int expected = 1;
  // The expected column is moved on after the comparison, because shot k shows the screen before
  // key k. "short" has five letters, so one step to the right already empties its row.
  for (std::size_t k = 0; k < shots.size(); ++k) {
    EXPECT_EQ(shots[k].Text(3, 3, 77), Pad(wide.substr(expected - 1, 75))) << "key " << k;
    EXPECT_EQ(shots[k].Text(4, 3, 77), Pad(expected == 1 ? "short" : "")) << "key " << k;
    if (k < 13)
      expected = std::min(expected + 5, 61);
    else
      expected = std::max(expected - 5, 1);
  }
  EXPECT_EQ(shots[5].Text(3, 3, 77), wide.substr(25, 75));  // five presses: 26 to 100
}

TEST_F(HelpViewing, TabsAreFiveSpacesAndOnlyTheFirstFormFeedIsRemoved) {
  // Sent to a terminal as a stream, the third line would clear the screen and ring the bell; here
  // each byte must take up one cell.
  UseHelp("[1/1]\r\na\tb\r\n\f\fx\r\n\x01\x1b[2J\x07\r\n~~~\r\n");
  const Shot s = View(1, 1, {kLook, kEsc})[0];
  EXPECT_EQ(s.Text(3, 3, 77), Pad("a     b"));
  EXPECT_EQ(s.Text(4, 3, 77), Pad("\fx"));
  EXPECT_EQ(s.Text(5, 3, 77), Pad("\x01\x1b[2J\x07"));  // shown as glyphs, cell by cell
}

TEST_F(HelpViewing, TextIsDrawnInPatternForeOnBoxBackEvenAfterScrolls) {
  for (int fore : {0, 14}) {
    patternFore = fore;
    UseHelp(Numbered(1, 1, 30));
    const auto& shots = View(1, 1, {kDown, kPgDn, kUp, kRight, kEsc});
    ExpectPage(shots[1], 2, 30, 16 * 7 + fore);
    ExpectPage(shots[2], 22, 30, 16 * 7 + fore);
    ExpectWindowAttr(shots[2], 16 * 7 + fore);  // cleared in the same colours
    ExpectPage(shots[3], 21, 30, 16 * 7 + fore);
    ExpectWindowAttr(shots[4], 16 * 7 + fore);
  }
}

TEST_F(HelpViewing, ClosingPutsBackTheScreenTheCursorAndThePointer) {
  UseHelp(Numbered(3, 3, 60));
  for (const KeyCode& close : {kEsc, kF1}) {
    Start(Keys({kPgDn, kRight, kDown, close}));
    StartMouse();
    FillScreens();
    const std::string before = ReadScreenBlock(0, 3 * 4096);
    Locate(7, 33);
    // Neither these colours nor the cursor's place is what the viewer uses, so the checks below
    // can tell what is put back from what is not: the position returns, but the attribute is left
    // at the desk colour and the cursor hidden.
    SetColor(4, 2);
    HelpViewer(3, 3);
    EXPECT_EQ(recording_->shots.size(), 4u);
    EXPECT_EQ(ReadScreenBlock(0, 3 * 4096), before);  // page 0 with its tail, pages 1 and 2
    EXPECT_EQ(CursorRow(), 7);
    EXPECT_EQ(CursorCol(), 33);
    EXPECT_FALSE(textScreen.cursorVisible);
    EXPECT_EQ(textScreen.attribute, kDesk);
    EXPECT_EQ(recording_->PointerCounter(), 0);
    EXPECT_TRUE(recording_->ScriptDone());
  }
}

TEST_F(HelpViewing, AnOpenPullDownAndTheMenuSnapshotsSurviveTheVisit) {
  numMenus = 8;
  maxItems = 16;
  MenuSet menus;
  CreateMenuTables(menus);
  ASSERT_TRUE(ReadMenuData(DemoMenuData(), kDemoMenuCount, menus).ok);
  UseHelp(Numbered(6, 2, 50));
  Start(Keys({kEnd, kRight, kUp, kEsc}));
  StartMouse();
  FillScreens();
  std::string hotkeys;
  DrawPulldown(6, menus.menuText, menus.itemCount, menus.itemState, hotkeys);
  // The highlight leaves the cursor where the menu expects to find it again, so the position is
  // noted after this call.
  PrintItemHighlighted(6, 2, menus.menuText, menus.itemState);
  const std::string before = ReadScreenBlock(0, 3 * 4096);  // the pull-down, bar snapshot, page 2
  const int row = CursorRow(), col = CursorCol();
  HelpViewer(6, 2);
  EXPECT_EQ(ReadScreenBlock(0, 3 * 4096), before);
  EXPECT_EQ(CursorRow(), row);
  EXPECT_EQ(CursorCol(), col);
  EXPECT_EQ(recording_->PointerCounter(), 0);
  ExpectPage(recording_->shots[1], 31, 50);
}

TEST_F(HelpViewing, NoNameNoFileOrAnUnreadableNameChangesNothing) {
  dir_.Write("a.hlp", "[1/1]\nx\n~~~\n");
  for (const std::string& name :
       {std::string(), dir_.Path("missing.hlp"), dir_.Path(), dir_.Path("*.hlp")}) {
    helpFileName = name;
    Start(Keys({kEsc}));
    FillScreens();
    // FillScreens covers pages 0 to 2, so page 3 gets a pattern of its own to show whether
    // anything is written there.
    WriteScreenBlock(3 * 4096, std::string(4096, 'p'));
    const std::string before = ReadScreenBlock(0, 4 * 4096);
    Locate(5, 6);
    HelpViewer(1, 1);
    EXPECT_EQ(ReadScreenBlock(0, 4 * 4096), before) << name;  // page 3 not touched either
    // No polls means that the viewer returned at once without waiting for a key; the Esc in the
    // script is still unread. The cursor also stays visible, where a real visit hides it.
    EXPECT_EQ(recording_->Polls(), 0) << name;
    EXPECT_TRUE(textScreen.cursorVisible) << name;
    EXPECT_EQ(CursorRow(), 5);
  }
}

TEST_F(HelpViewing, HoldingTheUpOrDownArrowRepeatsAtAReadablePace) {
  UseHelp(Numbered(1, 1, 200));
  // The first press is on the down arrow and the second on the up arrow. Each kLook takes a shot
  // after the release, when the scrolling has stopped.
  RecordingHost& host = Start(Script()
                                  .PressAt(23, 76)
                                  .Idle(8)
                                  .Release()
                                  .Key(kLook)
                                  .PressAt(23, 75)
                                  .Idle(3)
                                  .Release()
                                  .Key(kLook)
                                  .Key(kEsc));
  StartMouse();
  HelpViewer(1, 1);
  ASSERT_EQ(host.shots.size(), 3u);
  const int down = host.pausesAtShot[0];
  const int up = host.pausesAtShot[1] - down;
  EXPECT_GT(down, 5);  // one line per pass while the button is held
  EXPECT_GT(up, 2);
  ExpectPage(host.shots[0], 1 + down, 200);
  ExpectPage(host.shots[1], 1 + down - up, 200);
  for (double pause : host.Pauses()) {
    EXPECT_GE(pause, 0.03);  // real time passes between lines ...
    EXPECT_LE(pause, 0.15);  // ... but not so much that holding feels stuck
  }
}

TEST_F(HelpViewing, ArrowClicksScrollSidewaysAndOtherLeftClicksDoNothing) {
  UseHelp("[1/1]\r\n" + std::string(10, 'a') + std::string(10, 'b') + "\r\n~~~\r\n");
  // Right twice and left once move the view to columns 6, 11 and 6. The three presses on the text,
  // on the frame beside the arrows and beside the close mark must leave it at 6, and the last left
  // press brings it back to 1.
  RecordingHost& host = Start(Holds()
                                  .Hold(23, 73)
                                  .Key(kLook)
                                  .Hold(23, 73)
                                  .Key(kLook)
                                  .Hold(23, 74)
                                  .Key(kLook)
                                  .Hold(10, 40)
                                  .Hold(23, 77)
                                  .Hold(2, 4)
                                  .Key(kLook)
                                  .Hold(23, 74)
                                  .Key(kLook)
                                  .Key(kEsc));
  StartMouse();
  HelpViewer(1, 1);
  ASSERT_EQ(host.shots.size(), 6u);
  const std::string expected[] = {"aaaaabbbbbbbbbb", "bbbbbbbbbb", "aaaaabbbbbbbbbb",
                                  "aaaaabbbbbbbbbb", std::string(10, 'a') + std::string(10, 'b')};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(host.shots[k].Text(3, 3, 77), Pad(expected[k])) << k;
  // Unlike the up and down arrows, a sideways arrow moves one step per press, however long it is
  // held, and uses no pauses.
  EXPECT_TRUE(host.Pauses().empty());
}

TEST_F(HelpViewing, TheCloseMarkAndTheRightButtonClose) {
  UseHelp(Numbered(1, 1, 30));
  // Button 0 presses the close mark and button 1 a place in the middle of the text, since the
  // right button closes from there too.
  for (int button : {0, 1}) {
    const int row = button == 0 ? 2 : 12, col = button == 0 ? 5 : 40;
    RecordingHost& host =
        Start(Script().Key(kPgDn).WaitKeysRead().PressAt(row, col, button).Idle(5).Release(button));
    StartMouse();
    FillScreens();
    const std::string before = ReadScreenBlock(0, 4000);
    int starSeen = 0;
    // The star is there just while the button is down and is gone with the window, so it is
    // counted at the polls and not looked for in a shot.
    host.onPoll = [&](const Shot& s) {
      if (s.Text(2, 5, 5) == "*" && s.Attr(2, 5) == kPressed) ++starSeen;
    };
    HelpViewer(1, 1);
    EXPECT_TRUE(host.ScriptDone());
    EXPECT_EQ(ReadScreenBlock(0, 4000), before);
    EXPECT_EQ(host.PointerCounter(), 0);
    if (button == 0) {
      EXPECT_GE(starSeen, 5);  // marked while the button is held
    } else {
      EXPECT_EQ(starSeen, 0);
    }
  }
}

TEST_F(HelpViewing, WithoutAMouseOnlyKeysCount) {
  UseHelp(Numbered(1, 1, 30));
  // Without a mouse, the click on the close mark and the right click must both be ignored. Had
  // either closed the window, the two keys would not both have been read and there would be fewer
  // than two shots.
  RecordingHost& host =
      Start(Script().Click(2, 5).Click(10, 10, 1).Key(kLook).Key(kEsc), {.mouse = false});
  HelpViewer(1, 1);
  ASSERT_EQ(host.shots.size(), 2u);
  ExpectPage(host.shots[0], 1, 30);
}

TEST_F(HelpViewing, EndOnASectionLargerThanAnyBoundShowsItsLastLines) {
  // 20 MB of section, past any fixed text space the viewer could have had.
  const int lines = 250000;
  // [1/1] has no terminator, so [1/2] is also a line of its body. The search must still stop
  // there, because it looks at each line and does not skip over sections.
  std::string big = "[1/1]\r\n[1/2]\r\n";
  for (int i = 1; i <= lines; ++i)
    big += "line " + std::to_string(i) + " " + std::string(70, '.') + "\r\n";
  UseHelp(big + "~~~\r\n[1/3]\r\nnext\r\n~~~\r\n");
  const auto& shots = View(1, 2, {kEnd, kDown, kPgDn, kUp, kPgUp, kHome, kEsc});
  const auto lineText = [](int n) {
    return Pad("line " + std::to_string(n) + " " + std::string(70, '.'));
  };
  for (int row = 3; row <= 22; ++row) {
    EXPECT_EQ(shots[0].Text(row, 3, 77), lineText(row - 2)) << row;
    EXPECT_EQ(shots[1].Text(row, 3, 77), lineText(lines - 22 + row)) << row;  // End
    EXPECT_EQ(shots[2].Text(row, 3, 77), lineText(lines - 22 + row)) << row;  // Down: no more
    EXPECT_EQ(shots[3].Text(row, 3, 77), lineText(lines - 22 + row)) << row;  // PgDn: no more
    EXPECT_EQ(shots[4].Text(row, 3, 77), lineText(lines - 23 + row)) << row;  // Up
    EXPECT_EQ(shots[5].Text(row, 3, 77), lineText(lines - 43 + row)) << row;  // PgUp
    EXPECT_EQ(shots[6].Text(row, 3, 77), lineText(row - 2)) << row;           // Home
  }
}

TEST_F(HelpViewing, BadFilesOpenPageAndCloseSafely) {
  std::string binary;
  for (long i = 0; i < 200000; ++i) binary += static_cast<char>((i * 7919 + i / 7) % 256);
  std::string manySections;
  // The 100000 sections each hold one line, and the case asks for the last, so the search has to
  // pass through the whole file.
  for (int i = 1; i <= 100000; ++i) manySections += Numbered(i, 1, 1);
  std::string longSection = "[1/1]\n";
  for (int i = 1; i <= 100000; ++i) longSection += "line " + std::to_string(i) + "\n";
  std::string megabyte(std::size_t{1} << 20, '.');
  // Twelve Rights show columns 61 to 135. Letters fill the first 140 columns, so a view that is
  // off by a column gives different text, which the dots alone would not.
  for (std::size_t i = 0; i < 140; ++i) megabyte[i] = static_cast<char>('A' + i % 26);
  const std::size_t hugeLine = std::size_t{1} << 19;
  std::string huge = "[1/1]\n";
  // 40 lines of 512 KiB make a section of 20 MiB, in which the last page alone takes up half.
  for (int i = 0; i < 40; ++i) huge += std::string(hugeLine, 'h') + "\n";
  struct Case {
    const char* what;
    std::string file;
    int menu;
    bool scrolledRight;  // looked at after Right twelve times, else after End
    int row;             // this row of the window ...
    std::string text;    // ... starts with this text
  } cases[] = {
      {"binary", binary, 1, false, 4, "               No Help Available"},
      {"binary section", "[1/1]\n" + binary, 1, false, 0, ""},
      {"no line ends", "[1/1]" + std::string(3 << 20, 'n'), 1, false, 4,
       "               No Help Available"},
      {"100 000 sections", manySections, 100000, false, 3, "line 1 "},
      {"100 000-line section", longSection + "~~~\n", 1, false, 22, "line 100000 "},
      {"1 MB line", "[1/1]\n" + megabyte + "\n~~~\n", 1, true, 3, megabyte.substr(60, 75)},
      {"huge section", huge + "~~~\n", 1, false, 22, std::string(75, 'h')},
      {"empty section", "[1/1]\n~~~\n", 1, false, 3, std::string(75, ' ')},
      {"no terminator", "[1/1]\nfirst\nlast", 1, false, 4, "last "},
  };
  std::vector<KeyCode> keys = {kPgDn, kPgDn, kDown, kUp, kPgUp};
  keys.insert(keys.end(), 12, kRight);
  keys.push_back(kLook);
  // This is the index of the kLook just added, whose shot shows the screen after the twelfth
  // Right. The Left keys that follow bring the view back to column 1 before End.
  const std::size_t afterRight = keys.size() - 1;
  keys.insert(keys.end(), 12, kLeft);
  keys.insert(keys.end(), {kHome, kEnd, kLook, kEsc});
  // Counting back from the end, the last key is Esc and the one before it kLook, whose shot shows
  // the result of End.
  const std::size_t afterEnd = keys.size() - 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UseHelp(c.file);
    Start(Keys(keys));
    FillScreens();
    const std::string before = ReadScreenBlock(0, 4000);
    HelpViewer(c.menu, 1);
    EXPECT_EQ(ReadScreenBlock(0, 4000), before);
    ASSERT_EQ(recording_->shots.size(), keys.size());
    const Shot& shot = recording_->shots[c.scrolledRight ? afterRight : afterEnd];
    ExpectWindowAttr(shot, kText);
    // Row 0 marks the case whose text is not predicted. There the window's colours, the number of
    // keys read and the restored screen are the whole check.
    if (c.row) {
      EXPECT_EQ(shot.Text(c.row, 3, 2 + static_cast<int>(c.text.size())), c.text);
    }
  }
}

}  // namespace
}  // namespace varquen
