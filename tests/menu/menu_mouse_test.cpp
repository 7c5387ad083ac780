// The menu driver with the mouse and help: opening and switching by clicks on the bar,
// press-drag-release choice, the right button for help or cancel, F1, help switched off.
#include <string>
#include <vector>

#include <varquen/menu/desktop.h>
#include <varquen/menu/help_globals.h>
#include <varquen/menu/menu_bar.h>
#include <varquen/menu/menu_driver.h>
#include <varquen/viewers/help_viewer.h>

#include "demo_menus.h"
#include "viewers/temp_dir.h"

namespace varquen {
namespace {

using namespace varquen::testing;

const KeyCode kDown = ExtendedKey(scan::kDown), kF1 = ExtendedKey(scan::kF1);
const KeyCode kEnter = "\r", kEsc = "\x1b";
constexpr int kLeft = 0, kRight = 1;
constexpr int kNormalAttr = 0x70, kHighlightAttr = 0x07;

const std::string kMergeHelp = "Merge reads a file into the current module.";
const std::string kPasteHelp = "Paste inserts the buffer.";
const std::string kHelpFile =
    "[1/3]\r\n" + kMergeHelp + "\r\n~~~\r\n[2/4]\r\n" + kPasteHelp + "\r\n~~~\r\n";

// Mouse gestures whose presses last a few polls, so that the driver sees every one.
class Gestures : public Script {
 public:
  // Lets the driver open its menu first, so that a press is not the one it was entered with.
  static Gestures InOpenMenu() {
    Gestures g;
    g.Idle(3);
    return g;
  }
  Gestures& Hold(int row, int col, int button = kLeft) {
    PressAt(row, col, button).Idle(3);
    return *this;
  }
  Gestures& Slide(int row, int col) {
    MoveTo(row, col).Idle(3);
    return *this;
  }
  Gestures& Let(int button = kLeft) {
    Release(button);
    return *this;
  }
  Gestures& Tap(int row, int col, int button = kLeft) { return Hold(row, col, button).Let(button); }
  // A key, and the script waits until it has been read.
  Gestures& Key(const KeyCode& key) {
    Script::Key(key).WaitKeysRead();
    return *this;
  }
  // A key typed ahead: the script goes on at once.
  Gestures& TypeAhead(const KeyCode& key) {
    Script::Key(key);
    return *this;
  }
  Gestures& Idle(int polls) {
    Script::Idle(polls);
    return *this;
  }
  Gestures& AltDown() {
    Script::AltDown();
    return *this;
  }
  Gestures& AltUp() {
    Script::AltUp();
    return *this;
  }
};

class MenuMouse : public DemoMenus {
 protected:
  ~MenuMouse() override { helpFileName.clear(); }

  void UseHelpFile() {
    helpFileName = dir_.Write("demo.hlp", kHelpFile);
    SetMenuHelp(HelpViewer);
  }

  // The demo's start screen with the cursor inside the editing area and the pointer shown.
  void Start(const Script& script, ScriptedHost::Options options = {}) {
    Run(script, options);
    mousePresent = 1;
    MouseShow();
    PaintStartScreen();
  }

  // Runs the driver to its end: the screen must be as on entry, no button may be down and
  // the pointer is one level more hidden.
  Choice Drive(const Script& script, int selMenu = 1) {
    Start(script);
    const std::string entry = ReadScreenBlock(0, 4000);
    int selItem = -1;
    MenuDriver(menus_.menuText, menus_.helpText, menus_.itemCount, menus_.itemState, selMenu,
               selItem);
    EXPECT_EQ(ReadScreenBlock(0, 4000), entry) << Dump();
    ExpectCursor(5, 12);
    EXPECT_EQ(textScreen.attribute, kDeskAttr);
    EXPECT_EQ(host_->Mouse()->Buttons(), 0);
    EXPECT_TRUE(host_->ScriptDone());
    EXPECT_EQ(host_->PointerCounter(), -1);
    return {selMenu, selItem};
  }

  // Runs the driver until the script is used up, leaving the screen as it was drawn then.
  void DriveUntilScriptEnds(const Script& script, int selMenu = 1) {
    Start(script, {.pollsAfterScript = 50});
    int selItem = -1;
    EXPECT_THROW(MenuDriver(menus_.menuText, menus_.helpText, menus_.itemCount, menus_.itemState,
                            selMenu, selItem),
                 ScriptExhausted);
  }

  // The rows from first to last whose item shows the highlight at the text column col.
  std::vector<int> HighlightedRows(int first, int last, int col) {
    std::vector<int> rows;
    for (int row = first; row <= last; ++row) {
      const int attr = Attr(row, col);
      const int disabledAttr = 16 * boxBack + disabledFore;
      EXPECT_TRUE(attr == kNormalAttr || attr == disabledAttr || attr == kHighlightAttr)
          << "row " << row;
      if (attr == kHighlightAttr) rows.push_back(row);
    }
    return rows;
  }

  // The help viewer's first text row, without the blanks after the text.
  std::string HelpWindowLine() {
    std::string line = Text(3, 3, 77);
    return line.substr(0, line.find_last_not_of(' ') + 1);
  }

  int Beeps() {
    for (const ToneRecord& t : host_->Tones()) EXPECT_EQ(t.frequency, 1000);
    return static_cast<int>(host_->Tones().size());
  }

  TempDir dir_;
};

TEST_F(MenuMouse, EnteringWithTheButtonOnTheBarOpensTheMenuUnderThePointer) {
  struct Case {
    int menus, col;
    Choice expected;
  } cases[] = {
      {8, 1, {1, 1}},  {8, 10, {1, 1}}, {8, 11, {2, 2}},
      {8, 38, {4, 1}}, {8, 71, {8, 1}}, {8, 80, {8, 1}},  // the blank end of the last slot
      {5, 45, {5, 1}}, {5, 51, {5, 1}}, {5, 80, {5, 1}},  // beyond the last menu
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.menus) + " menus, column " + std::to_string(c.col));
    numMenus = c.menus;
    Gestures g;
    g.Hold(1, c.col).Let();
    if (c.expected.menu == 2) g.Key(kDown);  // past the unavailable Undo
    g.Key(kEnter);
    EXPECT_EQ(Drive(g, 3), c.expected);
    EXPECT_EQ(Beeps(), 0);
  }
}

TEST_F(MenuMouse, ClicksOnTheBarSwitchMenusButNotPastTheLastOne) {
  numMenus = 5;
  struct Case {
    const char* name;
    Gestures script;
    Choice expected;
  } cases[] = {
      {"another title", Gestures::InOpenMenu().Tap(1, 35).Key(kEnter), {4, 1}},
      {"past the last menu", Gestures::InOpenMenu().Tap(1, 70).Key(kEnter), {3, 1}},
      {"the open title", Gestures::InOpenMenu().Tap(1, 25).Key(kEnter), {3, 1}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Drive(c.script, 3), c.expected);
  }
}

TEST_F(MenuMouse, HoldingTheButtonOnTheOpenTitleKeepsTheKeyboardWaiting) {
  DriveUntilScriptEnds(Gestures::InOpenMenu().Hold(1, 25).TypeAhead(kEsc).Idle(30), 3);
  EXPECT_EQ(host_->PendingKeys(), 1u);  // ESC not read while the button is on the bar
  EXPECT_EQ(HighlightedRows(3, 11, 22), std::vector<int>{3});
  ExpectAttr(1, 21, 29, kReverseAttr);

  EXPECT_EQ(Drive(Gestures::InOpenMenu().Hold(1, 25).TypeAhead(kEsc).Idle(30).Let(), 3),
            (Choice{3, 0}));
}

TEST_F(MenuMouse, SlidingAlongTheBarOpensEachMenuWithoutAHighlightUntilRelease) {
  const Gestures slide = Gestures().Hold(1, 5).Slide(1, 15).Slide(1, 25);
  DriveUntilScriptEnds(slide);
  ExpectAttr(1, 21, 29, kReverseAttr);
  ExpectAttr(1, 11, 19, kBarAttr);
  EXPECT_EQ(Text(2, 21, 21), "┌");
  EXPECT_EQ(Text(4, 11, 20), std::string(10, ' '));  // menu 2's box is gone
  EXPECT_EQ(Text(3, 2, 11), "typed text");           // and so is menu 1's
  EXPECT_EQ(HighlightedRows(3, 11, 22), std::vector<int>{});
  EXPECT_EQ(host_->PointerCounter(), 0);

  Gestures released = slide;
  released.Let();
  DriveUntilScriptEnds(released);
  EXPECT_EQ(HighlightedRows(3, 11, 22), std::vector<int>{3});
  EXPECT_EQ(RowText(25),
            HelpRow("Displays a loaded SUB, FUNCTION, module, include file, or document"));
  EXPECT_EQ(host_->PointerCounter(), 0);

  released.Key(kEnter);
  EXPECT_EQ(Drive(released), (Choice{3, 1}));
}

TEST_F(MenuMouse, PressDragAndReleaseChoosesTheItemUnderThePointer) {
  struct Case {
    const char* name;
    int selMenu;
    Gestures script;
    Choice expected;
  } cases[] = {
      {"a click on an item", 1, Gestures().Tap(4, 10), {1, 2}},
      {"the item's first column", 1, Gestures().Tap(5, 3), {1, 3}},
      {"the item's last column", 1, Gestures().Tap(5, 20), {1, 3}},
      {"released on another item", 1, Gestures().Hold(3, 8).Slide(4, 8).Slide(6, 8).Let(), {1, 4}},
      {"down from the title", 1, Gestures::InOpenMenu().Hold(1, 15).Slide(6, 20).Let(), {2, 4}},
      {"a menu moved left of its slot", 8, Gestures().Tap(4, 59), {8, 2}},
      {"with the right button while help is off", 1, Gestures().Tap(5, 10, kRight), {1, 3}},
      {"the frame is no item", 1, Gestures().Tap(5, 21).Tap(5, 2).Key(kEnter), {1, 1}},
      {"nor is the frame of a moved menu", 8, Gestures().Tap(4, 58).Key(kEnter), {8, 1}},
      {"nor the desktop", 1, Gestures().Tap(20, 60).Key(kEnter), {1, 1}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Drive(c.script, c.selMenu), c.expected);
    EXPECT_EQ(Beeps(), 0);
  }
}

TEST_F(MenuMouse, TheHighlightFollowsThePointerFromItemToItem) {
  DriveUntilScriptEnds(Gestures().Hold(3, 8).Slide(4, 8).Slide(6, 8));
  EXPECT_EQ(HighlightedRows(3, 17, 3), std::vector<int>{6});
  EXPECT_EQ(RowText(25), HelpRow("Writes current module to file on disk"));
}

TEST_F(MenuMouse, SlidingOffAnItemRemovesTheHighlightButEnterKeepsTheItem) {
  struct Case {
    const char* name;
    int selMenu;
    Gestures script;
    std::vector<int> highlighted;
    Choice expected;
  } cases[] = {
      {"opened by the keyboard", 1, Gestures().Hold(5, 8).Slide(20, 40).Let(), {}, {1, 3}},
      {"onto a separator", 1, Gestures().Hold(8, 8).Slide(9, 8).Let(), {}, {1, 6}},
      {"opened by the entry click",
       3,
       Gestures().Hold(1, 5).Slide(5, 8).Slide(20, 40).Let(),
       {},
       {1, 3}},
      {"after a switch by mouse",
       1,
       Gestures::InOpenMenu().Hold(1, 15).Slide(5, 15).Slide(20, 40).Let(),
       {5},
       {2, 3}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    DriveUntilScriptEnds(c.script, c.selMenu);
    const int textCol = c.expected.menu == 1 ? 3 : 12;
    const int lastRow = c.expected.menu == 1 ? 17 : 10;
    EXPECT_EQ(HighlightedRows(3, lastRow, textCol), c.highlighted);
    Gestures chosen = c.script;
    EXPECT_EQ(Drive(chosen.Key(kEnter), c.selMenu), c.expected);
    EXPECT_EQ(Beeps(), 0);
  }
}

TEST_F(MenuMouse, ReleasingOnAnUnavailableItemBeepsAndKeepsTheMenuOpen) {
  struct Case {
    const char* name;
    int button;
  } cases[] = {{"left", kLeft}, {"right with help off", kRight}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DriveUntilScriptEnds(Gestures().Tap(3, 15, c.button), 2);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(HighlightedRows(3, 10, 12), std::vector<int>{3});
    EXPECT_EQ(Drive(Gestures().Tap(3, 15, c.button).Key(kEsc), 2), (Choice{2, 0}));
  }
}

TEST_F(MenuMouse, TheRightButtonAwayFromTheItemsCancels) {
  UseHelpFile();
  struct Case {
    const char* name;
    int row, col;
  } cases[] = {{"a separator", 9, 10},
               {"another title", 1, 15},
               {"the open title", 1, 5},
               {"the frame", 5, 21},
               {"the desktop", 20, 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The button is still down when the menu closes: the driver waits for it.
    EXPECT_EQ(Drive(Gestures().Hold(c.row, c.col, kRight).Idle(20).Let(kRight)), (Choice{1, 0}));
    EXPECT_EQ(Beeps(), 0);
  }
}

TEST_F(MenuMouse, TheRightButtonOnAnItemShowsItsHelpWhenHelpIsOn) {
  UseHelpFile();
  // A long press: the help opens only once the button is up, or it would close at once.
  DriveUntilScriptEnds(Gestures().Hold(5, 10, kRight).Idle(20).Let(kRight));
  EXPECT_EQ(HelpWindowLine(), kMergeHelp);
  EXPECT_EQ(Text(2, 2, 2), "┌");

  // After the help, the menu is open with that item highlighted, exactly as before.
  DriveUntilScriptEnds(Gestures().Key(kDown).Key(kDown));
  const std::string beforeHelp = ReadScreenBlock(0, 4000);
  DriveUntilScriptEnds(Gestures().Tap(5, 10, kRight).Key(kEsc));
  EXPECT_EQ(ReadScreenBlock(0, 4000), beforeHelp) << Dump();
  EXPECT_EQ(host_->PointerCounter(), 0);

  EXPECT_EQ(Drive(Gestures().Tap(5, 10, kRight).Key(kEsc).Key(kEnter)), (Choice{1, 3}));
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(MenuMouse, F1ShowsTheHighlightedItemsHelpOrBeepsWithoutAHelpFile) {
  const Gestures f1 = Gestures().Key(kDown).Key(kDown).Key(kDown).Key(kF1);
  DriveUntilScriptEnds(f1, 2);
  EXPECT_EQ(Beeps(), 1);  // no help file named
  EXPECT_EQ(HighlightedRows(3, 10, 12), std::vector<int>{6});

  UseHelpFile();
  DriveUntilScriptEnds(f1, 2);
  EXPECT_EQ(HelpWindowLine(), kPasteHelp);
  Gestures closed = f1;
  EXPECT_EQ(Drive(closed.Key(kEsc).Key(kEnter), 2), (Choice{2, 4}));
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(MenuMouse, F1DoesNotWaitForAHeldButton) {
  UseHelpFile();
  DriveUntilScriptEnds(Gestures().Hold(20, 60).Key(kDown).Key(kDown).Key(kF1), 1);
  EXPECT_EQ(HelpWindowLine(), kMergeHelp);
  EXPECT_EQ(host_->Mouse()->Buttons(), 1);
}

TEST_F(MenuMouse, TheMouseIsIgnoredInAltModeAndUntilAltIsReleased) {
  struct Case {
    const char* name;
    Gestures script;
    Choice expected;
  } cases[] = {
      {"a click on a title in ALT mode",
       Gestures().AltDown().Tap(1, 75).AltUp().Key(kEnter),
       {1, 1}},
      {"a right click before ALT is released",
       Gestures().AltDown().Key(ExtendedKey(24)).Tap(20, 60, kRight).AltUp().Key(kEnter),
       {8, 1}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Drive(c.script, 3), c.expected);
  }
}

}  // namespace
}  // namespace varquen
