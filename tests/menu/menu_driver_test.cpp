// The menu driver with the keyboard: entry, ALT mode, opening, the key table and exit.
#include <string>

#include <varquen/menu/desktop.h>
#include <varquen/menu/menu_bar.h>
#include <varquen/menu/menu_driver.h>

#include "demo_menus.h"

namespace varquen {
namespace {

using namespace varquen::testing;

// Runs MenuDriver over the demo menus with scripted keys and checks the choice, the screen, the
// tones and the pauses. Run installs the script, PaintStartScreen then draws the screen the driver
// is entered with, and the driver reads its keys from the script. Drive lets it return and
// requires the entry screen back, while DriveUntilScriptEnds stops it in the middle so that the
// open menu or ALT mode can be inspected. Tones and pauses are those of the latest run, so each
// case is counted on its own.
const KeyCode kRight = ExtendedKey(scan::kRight), kLeft = ExtendedKey(scan::kLeft),
              kDown = ExtendedKey(scan::kDown), kUp = ExtendedKey(scan::kUp);
const KeyCode kEnter = "\r", kEsc = "\x1b";
KeyCode AltLetterKey(int scanCode) { return ExtendedKey(scanCode); }
// O and Q lie within the scan codes 16 to 50 that AltLetter covers; 2 lies below them and gives no
// letter.
constexpr int kScanO = 24, kScanQ = 16, kScan1 = 2;

const std::string kAltPrompt = "Press a highlighted letter while holding down the ALT key...";
class Driver : public DemoMenus {
 protected:
  // Runs the driver to its end; the screen must then be exactly as on entry.
  Choice Drive(Script script, int selMenu = 1) {
    Run(std::move(script));
    PaintStartScreen();
    // 80 columns by 25 rows with a character and an attribute byte each make 4000 bytes, so a
    // wrong colour is noticed as well as a wrong character.
    const std::string entry = ReadScreenBlock(0, 4000);
    // -1 is no possible result, which shows that the driver sets the item even when nothing is
    // chosen.
    int selItem = -1;
    MenuDriver(menus_.menuText, menus_.helpText, menus_.itemCount, menus_.itemState, selMenu,
               selItem);
    EXPECT_EQ(ReadScreenBlock(0, 4000), entry) << Dump();
    ExpectCursor(5, 12);
    EXPECT_EQ(textScreen.attribute, kDeskAttr);
    // The driver writes the menu it ended with back into selMenu, so the value returned here can
    // differ from the one passed in.
    return {selMenu, selItem};
  }

  // Runs the driver until the script is used up, leaving the screen as the driver drew it.
  void DriveUntilScriptEnds(Script script, int selMenu = 1) {
    // The extra polls give the driver time to act on the last event and finish drawing before the
    // script counts as exhausted.
    Run(std::move(script), {.pollsAfterScript = 50});
    PaintStartScreen();
    int selItem = -1;
    // The exception leaves the driver before it can restore the screen, which keeps the open menu
    // there for the checks.
    EXPECT_THROW(MenuDriver(menus_.menuText, menus_.helpText, menus_.itemCount, menus_.itemState,
                            selMenu, selItem),
                 ScriptExhausted);
  }

  int Beeps() {
    int beeps = 0;
    // A beep is a single tone, so the number of tones is the number of refusals.
    for (const ToneRecord& t : host_->Tones()) {
      EXPECT_EQ(t.frequency, 1000);
      EXPECT_EQ(t.ticks, 0.25);
      ++beeps;
    }
    return beeps;
  }
};

TEST_F(Driver, KeyTableMovesBetweenMenusAndItems) {
  struct Case {
    const char* name;
    // A number outside 1 to 8 starts at menu 1: with -3, Left then wraps around to menu 8.
    int selMenu;
    // Item 7 of menu 1 is a separator, so six times Down from item 1 goes 2, 3, 4, 5, 6, 8. Undo,
    // item 1 of menu 2, is unavailable but not skipped: Down, Up, Down passes over it and ends on
    // item 2.
    std::vector<KeyCode> keys;
    Choice expected;
  } cases[] = {
      {"Enter on the first item", 3, {kEnter}, {3, 1}},
      {"Right from the last menu", 8, {kRight, kEnter}, {1, 1}},
      {"Left from the first menu", 1, {kLeft, kEnter}, {8, 1}},
      {"a new menu opens at item 1", 2, {kDown, kDown, kRight, kEnter}, {3, 1}},
      {"Up from item 1", 4, {kUp, kEnter}, {4, 5}},
      {"Down from the last item", 4, {kUp, kDown, kEnter}, {4, 1}},
      {"Down skips a separator", 1, {kDown, kDown, kDown, kDown, kDown, kDown, kEnter}, {1, 8}},
      {"Up skips a separator", 1, {kDown, kDown, kDown, kDown, kDown, kDown, kUp, kEnter}, {1, 6}},
      {"Up into the last item", 1, {kUp, kEnter}, {1, 15}},
      {"the highlight may rest on Undo", 2, {kDown, kUp, kDown, kEnter}, {2, 2}},
      {"ESC keeps the open menu", 3, {kRight, kEsc}, {4, 0}},
      {"selMenu 0 counts as 1", 0, {kEnter}, {1, 1}},
      {"a number that names no menu", 42, {kEnter}, {1, 1}},
      {"a negative number", -3, {kLeft, kEnter}, {8, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Script script;
    for (const KeyCode& k : c.keys) script.Key(k);
    EXPECT_EQ(Drive(script, c.selMenu), c.expected);
    EXPECT_EQ(Beeps(), 0);
  }
}

TEST_F(Driver, HotkeysChooseAvailableItemsIgnoringCaseAfterAVisiblePause) {
  struct Case {
    int selMenu;
    const char* typed;
    Choice expected;
  } cases[] = {
      {6, "a", {6, 1}}, {6, "A", {6, 1}},  // the first of two A items
      {1, "v", {1, 6}}, {1, "V", {1, 6}}, {1, "X", {1, 15}},
      {8, "s", {8, 4}}, {5, "x", {5, 6}}, {2, "o", {2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.selMenu) + " " + c.typed);
    EXPECT_EQ(Drive(Script().Text(c.typed), c.selMenu), c.expected);
    EXPECT_EQ(Beeps(), 0);
    // A hotkey chooses without Enter, so the one short pause is the user's only chance to see
    // which item was taken.
    ASSERT_EQ(host_->Pauses().size(), 1u);
    EXPECT_NEAR(host_->Pauses()[0], 0.1, 0.05);
  }
}

TEST_F(Driver, RefusedKeysBeepAndKeepTheMenuOpen) {
  struct Case {
    const char* name;
    int selMenu;
    // In "()Save" the character after the opening parenthesis is ")", so a lookup that did not
    // allow for an empty pair would accept that key as the hotkey. Typing it must be refused like
    // a letter no item has.
    std::vector<KeyCode> keys;
    int beeps;
    Choice expected;
  } cases[] = {
      {"Enter on the unavailable Undo", 2, {kEnter, kDown, kEnter}, 1, {2, 2}},
      {"the hotkey of the unavailable Undo", 2, {"U", "u", kEsc}, 2, {2, 0}},
      {"separator and empty-hotkey marks", 1, {"@", ")", kEsc}, 2, {1, 0}},
      {"a letter no item has", 4, {"z", kEnter}, 1, {4, 1}},
      {"keys the table does not list",
       4,
       {ExtendedKey(scan::kHome), ExtendedKey(scan::kPgDn), ExtendedKey(scan::kF1), "\t", kEnter},
       4,
       {4, 1}},
      {"the item without a hotkey", 7, {")", "u", kEnter}, 2, {7, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Script script;
    // Waiting for each key to be read keeps the keys apart, so that every refusal is met with the
    // menu still open.
    for (const KeyCode& k : c.keys) script.Key(k).WaitKeysRead();
    EXPECT_EQ(Drive(script, c.selMenu), c.expected);
    EXPECT_EQ(Beeps(), c.beeps);
    // Only a choice by hotkey pauses; a refused key and Enter do not.
    EXPECT_TRUE(host_->Pauses().empty());
  }
}

TEST_F(Driver, AltModeOpensTheMenuOfATitleLetterOrMenuOneOnRelease) {
  struct Case {
    const char* name;
    // The plain "e" beeps although Edit has that letter, because ALT mode wants the ALT key code.
    // In the same way "s" would choose item 4 of menu 8, but it is refused until ALT is released.
    Script script;
    int beeps;
    Choice expected;
  } cases[] = {
      {"ALT released alone", Script().AltDown().Idle(3).AltUp().Key(kEnter), 0, {1, 1}},
      {"ALT+O", Script().AltChord(AltLetterKey(kScanO)).Key(kEnter), 0, {8, 1}},
      {"ALT+1 and ALT+Q beep",
       Script()
           .AltDown()
           .Key(AltLetterKey(kScan1))
           .WaitKeysRead()
           .Key(AltLetterKey(kScanQ))
           .WaitKeysRead()
           .Key("e")
           .WaitKeysRead()
           .AltUp()
           .Key(kEnter),
       3,
       {1, 1}},
      {"a key while ALT is still held after opening",
       Script()
           .AltDown()
           .Key(AltLetterKey(kScanO))
           .WaitKeysRead()
           .Key("s")
           .WaitKeysRead()
           .AltUp()
           .Key(kEsc),
       1,
       {8, 0}},
      {"ALT in an open menu, then released",
       Script().Key(kDown).WaitKeysRead().AltDown().Idle(3).AltUp().Key(kEnter),
       0,
       {1, 1}},
      {"ALT in an open menu, then ALT+O",
       Script().Key(kDown).WaitKeysRead().AltChord(AltLetterKey(kScanO)).Key(kEnter),
       0,
       {8, 1}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Entering with menu 4 tells the two rules apart: releasing ALT alone opens menu 1, not the
    // menu that was passed in or was open before.
    EXPECT_EQ(Drive(c.script, 4), c.expected);
    EXPECT_EQ(Beeps(), c.beeps);
  }
}

TEST_F(Driver, AltModeShowsTheTitleLettersAndItsPrompt) {
  DriveUntilScriptEnds(Script().AltDown(), 3);
  EXPECT_EQ(RowText(25), kAltPrompt + std::string(80 - kAltPrompt.size(), ' '));
  for (int col : {4, 13, 23, 32, 43, 52, 62, 72}) EXPECT_EQ(Attr(1, col), kBarHotkeyAttr) << col;
  EXPECT_EQ(Attr(1, 5), kBarAttr);
  EXPECT_EQ(Text(3, 2, 11), "typed text");  // no menu is open
}

TEST_F(Driver, AnOpenMenuShowsItsTitleBoxHighlightAndHelpLine) {
  DriveUntilScriptEnds(Script().AltChord(AltLetterKey(kScanO)));
  ExpectAttr(1, 71, 79, kReverseAttr);
  EXPECT_EQ(Attr(1, 72), kReverseAttr);  // no hotkey letters once the menu is open
  // Menu 8's slot starts at column 71, where 18 text columns and a frame would run past column 80.
  // The box is moved left, and its text stands in columns 59 to 76.
  EXPECT_EQ(Text(2, 58, 58), "┌");
  EXPECT_EQ(Text(3, 59, 76), " Display          ");
  EXPECT_EQ(Attr(3, 59), 0x07);
  EXPECT_EQ(Attr(3, 60), 0x0F);  // the D
  ExpectAttr(3, 61, 76, 0x07);
  EXPECT_EQ(RowText(25), HelpRow("Changes display attributes"));
  EXPECT_FALSE(textScreen.cursorVisible);
}

TEST_F(Driver, ItemHelpLinesFollowTheHighlight) {
  DriveUntilScriptEnds(Script().Key(kDown).Key(kDown), 1);
  EXPECT_EQ(RowText(25), HelpRow("Inserts specified file into current module"));
  // Item j stands on row j + 2, so two steps down put the highlight on row 5.
  EXPECT_EQ(Text(5, 3, 19), " Merge...        ");
  EXPECT_EQ(Attr(5, 3), 0x07);
  EXPECT_EQ(Attr(3, 3), kBarAttr);  // the first item is no longer highlighted

  DriveUntilScriptEnds(Script().Idle(2), 7);
  EXPECT_EQ(RowText(25), HelpRow(""));  // a "-" help line shows nothing
}

TEST_F(Driver, PressingAltInAnOpenMenuRemovesThePulldown) {
  DriveUntilScriptEnds(Script().Key(kDown).WaitKeysRead().AltDown(), 2);
  // The last letter of this text is in column 11, where the left frame of menu 2's box was, so the
  // covered cells have been put back.
  EXPECT_EQ(Text(3, 2, 11), "typed text");
  EXPECT_EQ(Text(4, 11, 28), std::string(18, ' '));
  EXPECT_EQ(Attr(1, 13), kBarHotkeyAttr);
  ExpectAttr(1, 11, 12, kBarAttr);  // the title is no longer reversed
  EXPECT_EQ(Text(25, 1, static_cast<int>(kAltPrompt.size())), kAltPrompt);
}

TEST_F(Driver, PointerEndsOneLevelMoreHidden) {
  mousePresent = 1;
  // The script switches menus before it cancels, so hiding and showing the pointer has to balance
  // during the switch too.
  Run(Script().Key(kRight).Key(kEsc));
  PaintStartScreen();
  MouseShow();
  ASSERT_EQ(host_->PointerCounter(), 0);
  int selMenu = 1, selItem = -1;
  MenuDriver(menus_.menuText, menus_.helpText, menus_.itemCount, menus_.itemState, selMenu,
             selItem);
  EXPECT_EQ(selItem, 0);
  // The driver returns with the pointer hidden once more than on entry; a caller that wants it
  // visible has to call MouseShow.
  EXPECT_EQ(host_->PointerCounter(), -1);
}

TEST_F(Driver, TablesThatDoNotFitTheSizesAreRefused) {
  menus_.itemCount(3) = 17;  // more than maxItems
  Run(Script().Key(kEnter));
  PaintStartScreen();
  const std::string entry = ReadScreenBlock(0, 4000);
  // Starting from 5 shows that a refusal also sets the item to 0, the same result as a cancelled
  // menu.
  int selMenu = 3, selItem = 5;
  MenuDriver(menus_.menuText, menus_.helpText, menus_.itemCount, menus_.itemState, selMenu,
             selItem);
  EXPECT_EQ(selItem, 0);
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(ReadScreenBlock(0, 4000), entry);
}

TEST_F(Driver, AltLetterTableMapsScanCodesBackToLetters) {
  struct Case {
    int scanCode;
    // A blank stands for a key without a letter, both for gaps inside the range, such as 26 to 29,
    // and for codes outside it, such as 15 and 51.
    char letter;
  } cases[] = {{16, 'Q'}, {25, 'P'}, {26, ' '}, {29, ' '}, {30, 'A'}, {38, 'L'},
               {39, ' '}, {44, 'Z'}, {50, 'M'}, {15, ' '}, {51, ' '}, {0, ' '}};
  for (const Case& c : cases) EXPECT_EQ(AltLetter(c.scanCode), c.letter) << c.scanCode;
  // One entry for each scan code from 16 to 50: 50 - 16 + 1 = 35.
  EXPECT_EQ(altLetterTable.size(), 35u);
}

}  // namespace
}  // namespace varquen
