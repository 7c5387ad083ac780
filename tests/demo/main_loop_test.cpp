// The demo's main loop: the choice report, the toggles, the ESC report, the scroll arrows,
// function keys, the F8 exit with its confirmation, and input that must not harm it.
#include "demo/main_loop.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <varquen/menu/help_globals.h>

#include "demo/demo_globals.h"
#include "demo/demo_program.h"
#include "demo/start_screen.h"
#include "demo/startup.h"
#include "support/screen_test.h"

namespace varquen {
namespace {

const KeyCode kEnter = "\r", kEsc = "\x1b", kTab = "\t";
const KeyCode kF8 = ExtendedKey(scan::kF8), kPgDn = ExtendedKey(scan::kPgDn),
              kUp = ExtendedKey(scan::kUp), kEnd = ExtendedKey(scan::kEnd),
              kIns = ExtendedKey(scan::kIns);
const KeyCode kAltF = ExtendedKey(33), kAltO = ExtendedKey(24);  // ALT+letter scan codes
constexpr int kDeskAttr = 0x1F;                                  // deskFore 15 on deskBack 1
constexpr int kStatusAttr = 0x30;                                // boxFore 0 on statusColor 3
const std::string kStatus = "Press ALT-Letter or Select with Mouse -- F8 to End Demo Program.";
const std::string kSpaces21(21, ' ');

using Steps = std::function<void(Script&)>;

// The about box answered once its keyboard drain is over, then, once editing waits for
// input, the given steps.
Script DemoScript(const Steps& steps) {
  Script s;
  s.Idle(3).Key(kEnter).Idle(5);
  steps(s);
  return s;
}

// F8 once every key typed before it has been read and, once the confirmation's type-ahead
// drain is over, the answer.
void AnswerExit(Script& s, const Steps& answer) {
  s.WaitKeysRead().Key(kF8).WaitKeysRead().Idle(5);
  answer(s);
  s.Idle(5);
}

// A press held for a while before its release: one click, however long.
void HeldClick(Script& s, int row, int col, int button = 0) {
  s.PressAt(row, col, button).Idle(60).Release(button).Idle(3);
}

// The cells where two pages differ, as " row,col" items.
std::string ChangedCells(const std::string& before, const std::string& after) {
  std::string out;
  for (int row = 1; row <= 25; ++row)
    for (int col = 1; col <= 80; ++col) {
      const std::size_t at = static_cast<std::size_t>(CellOffset(row, col));
      if (before.compare(at, 2, after, at, 2) != 0)
        out += " " + std::to_string(row) + "," + std::to_string(col);
    }
  return out;
}

// The editing area: rows 3 to 23, columns 2 to 79.
bool InEditingArea(int row, int col) { return row >= 3 && row <= 23 && col >= 2 && col <= 79; }

class MainLoop : public testing::ScreenTest {
 protected:
  MainLoop() {
    demoMenus = MenuSet{};
    statusText.clear();
    editKey.clear();
    selMenu = selItem = 0;
    exitAnswer = 1;
    helpFileName.clear();
    appTitle.clear();
  }

  // Start-up, the start screen (kept in start_) and the about box, answered by the script.
  void StartDemo(Script script, bool mouse) {
    Run(std::move(script), {.mouse = mouse, .pollsAfterScript = 300});
    DemoStartUp();
    std::string message;
    ASSERT_TRUE(FillDemoMenus(message)) << message;
    PaintStartScreen();
    start_ = ReadScreenBlock(0, 4000);
    ShowAboutBox();
  }

  // Runs the loop until the script is used up: the demo must still be running then.
  void RunUntilScriptEnds(const Steps& steps, bool mouse = true) {
    StartDemo(DemoScript(steps), mouse);
    EXPECT_THROW(DemoMainLoop(), ScriptExhausted) << "the demo ended\n" << Dump();
  }

  std::string StartCell(int row, int col) const { return start_.substr(CellOffset(row, col), 2); }
  static std::string NowCell(int row, int col) { return ReadScreenBlock(CellOffset(row, col), 2); }

  // Frame, title, scroll bars and menu bar as on the start screen, the editing status on
  // row 25, and the demo editing with cursor and pointer shown.
  void ExpectDesktopIntactWhileEditing() {
    std::string changed;
    for (int row = 1; row <= 24; ++row)
      for (int col = 1; col <= 80; ++col)
        if (!InEditingArea(row, col) && NowCell(row, col) != StartCell(row, col))
          changed += " " + std::to_string(row) + "," + std::to_string(col);
    EXPECT_EQ(changed, "") << Dump();
    EXPECT_EQ(RowText(25), kStatus + std::string(80 - kStatus.size(), ' '));
    for (int col = 1; col <= 80; ++col) EXPECT_EQ(host_->Cell(25, col).attr, kStatusAttr) << col;
    EXPECT_TRUE(textScreen.cursorVisible);
    EXPECT_TRUE(InEditingArea(host_->Cursor().cursorRow, host_->Cursor().cursorCol));
    if (mousePresent) {
      EXPECT_EQ(host_->PointerCounter(), 0);
    }
  }

  // Each area row now holds what row + shift held on the start screen.
  void ExpectAreaRowsFrom(int first, int last, int shift) {
    for (int row = first; row <= last; ++row)
      EXPECT_EQ(ReadScreenBlock(CellOffset(row, 2), 156),
                start_.substr(CellOffset(row + shift, 2), 156))
          << "row " << row << "\n"
          << Dump();
  }
  void ExpectBlankAreaRow(int row) {
    std::string blank;
    for (int col = 2; col <= 79; ++col) blank += std::string{' ', static_cast<char>(kDeskAttr)};
    EXPECT_EQ(ReadScreenBlock(CellOffset(row, 2), 156), blank) << "row " << row << "\n" << Dump();
  }
  void ExpectReportAttr(int row, int first, int last) {
    for (int col = first; col <= last; ++col)
      EXPECT_EQ(host_->Cell(row, col).attr, kDeskAttr) << row << "," << col;
  }

  std::string start_;
};

TEST_F(MainLoop, ChoicesAreReportedAndTheToggleItemsAlternate) {
  struct Case {
    const char* name;
    bool mouse;
    Steps steps;
    const char* top;
    const char* bottom;
    int syntaxState, fullState;
  } cases[] = {
      {"ALT+O then S", true, [](Script& s) { s.AltChord(kAltO).Key("s"); }, " 8 ", " 4 ", 3, 2},
      {"ALT+O then S twice", true,
       [](Script& s) { s.AltChord(kAltO).Key("s").Idle(5).AltChord(kAltO).Key("S"); }, " 8 ", " 4 ",
       2, 2},
      {"ALT+O then F", true, [](Script& s) { s.AltChord(kAltO).Key("f"); }, " 8 ", " 5 ", 2, 3},
      {"a press on Options, a release on Syntax Checking", true,
       [](Script& s) { s.PressAt(1, 75).Idle(5).MoveTo(6, 65).Idle(5).Release().Idle(3); }, " 8 ",
       " 4 ", 3, 2},
      {"Exit of the File menu only reports, without a mouse", false,
       [](Script& s) { s.AltChord(kAltF).Key("x"); }, " 1 ", " 15 ", 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetConsole();
    RunUntilScriptEnds(c.steps, c.mouse);
    const std::string top = std::string("Top Choice: ") + c.top + kSpaces21;
    const std::string bottom = std::string("Bottom Choice: ") + c.bottom + kSpaces21;
    const int topEnd = 1 + static_cast<int>(top.size()),
              bottomEnd = 1 + static_cast<int>(bottom.size());
    EXPECT_EQ(host_->RowText(22, 2, topEnd), top) << Dump();
    EXPECT_EQ(host_->RowText(23, 2, bottomEnd), bottom) << Dump();
    ExpectReportAttr(22, 2, topEnd);
    ExpectReportAttr(23, 2, bottomEnd);
    EXPECT_EQ(demoMenus.itemState(8, 4), c.syntaxState);
    EXPECT_EQ(demoMenus.itemState(8, 5), c.fullState);
    ExpectDesktopIntactWhileEditing();
  }
}

TEST_F(MainLoop, TheOptionsMenuShowsTheTogglesBulletsAsTheyStand) {
  // Items 4 and 5 of the Options menu hang on rows 6 and 7; a bullet marks an item that is on.
  RunUntilScriptEnds([](Script& s) { s.AltChord(kAltO); });
  EXPECT_NE(RowText(6).find("∙Syntax Checking"), std::string::npos) << Dump();
  EXPECT_NE(RowText(7).find("∙Full Menus"), std::string::npos) << Dump();

  ResetConsole();
  RunUntilScriptEnds([](Script& s) { s.AltChord(kAltO).Key("s").Idle(5).AltChord(kAltO); });
  EXPECT_NE(RowText(6).find("Syntax Checking"), std::string::npos) << Dump();
  EXPECT_EQ(RowText(6).find("∙"), std::string::npos) << Dump();
  EXPECT_NE(RowText(7).find("∙Full Menus"), std::string::npos) << Dump();
}

TEST_F(MainLoop, EscInAMenuReportsOnRow23AndLeavesRow22) {
  RunUntilScriptEnds(
      [](Script& s) { s.AltChord(kAltO).Key("s").Idle(5).AltChord(kAltO).Key(kEsc); });
  EXPECT_EQ(host_->RowText(22, 2, 37), "Top Choice:  8 " + kSpaces21) << Dump();
  EXPECT_EQ(host_->RowText(23, 2, 40), "ESC or Right Mouse Pressed.       " + std::string(5, ' '))
      << Dump();
  ExpectReportAttr(23, 2, 35);
  EXPECT_EQ(selItem, 0);
  EXPECT_EQ(demoMenus.itemState(8, 4), kItemToggleOff);  // a cancel switches nothing
  ExpectDesktopIntactWhileEditing();
}

TEST_F(MainLoop, APressOnTheMenuBarHandsOverToTheMenus) {
  RunUntilScriptEnds([](Script& s) {
    HeldClick(s, 1, 25);
    s.Key(kEsc);
  });
  EXPECT_EQ(host_->RowText(23, 2, 35), "ESC or Right Mouse Pressed.       ") << Dump();
  ExpectDesktopIntactWhileEditing();
}

TEST_F(MainLoop, ScrollArrowsMoveTheAreaOneLinePerClick) {
  struct Case {
    const char* name;
    Steps steps;
    int firstMoved, lastMoved, shift;
    std::vector<int> blankRows;
  } cases[] = {
      {"up arrow", [](Script& s) { HeldClick(s, 3, 80); }, 4, 23, -1, {3}},
      {"up arrow twice",
       [](Script& s) {
         HeldClick(s, 3, 80);
         HeldClick(s, 3, 80);
       },
       5,
       23,
       -2,
       {3, 4}},
      {"down arrow", [](Script& s) { HeldClick(s, 23, 80); }, 3, 22, 1, {23}},
      {"down arrow twice",
       [](Script& s) {
         HeldClick(s, 23, 80);
         HeldClick(s, 23, 80);
       },
       3,
       21,
       2,
       {22, 23}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetConsole();
    RunUntilScriptEnds(c.steps);
    ExpectAreaRowsFrom(c.firstMoved, c.lastMoved, c.shift);
    for (int row : c.blankRows) ExpectBlankAreaRow(row);
    ExpectDesktopIntactWhileEditing();
  }
}

TEST_F(MainLoop, FunctionKeysOtherThanF8RestartEditingAtTheTopLeftInInsertMode) {
  for (int scanCode : {scan::kF1, scan::kF2, scan::kF3, scan::kF4, scan::kF5, scan::kF6, scan::kF7,
                       scan::kF9, scan::kF10, scan::kF11, scan::kF12}) {
    SCOPED_TRACE(scanCode);
    ResetConsole();
    // To the bottom-right corner in overwrite mode, then the function key and a letter.
    RunUntilScriptEnds([scanCode](Script& s) {
      s.Keys({kPgDn, kEnd, kIns, ExtendedKey(scanCode)}).Text("X");
    });
    EXPECT_EQ(host_->Cell(3, 2).ch, 'X') << Dump();
    EXPECT_EQ(host_->RowText(3, 29, 51), "Varquen II Demo Program");  // shifted right by one
    EXPECT_EQ(host_->Cell(23, 79).ch, ' ');
    EXPECT_EQ(host_->Cursor().cursorRow, 3);
    EXPECT_EQ(host_->Cursor().cursorCol, 3);
    EXPECT_EQ(editKey, ExtendedKey(scanCode));  // the key that ended the last editing spell
  }
}

TEST_F(MainLoop, F8AsksWhetherToExitToDos) {
  RunUntilScriptEnds([](Script& s) { s.Key(kF8); });
  EXPECT_EQ(host_->RowText(10, 31, 49), "   Exit to DOS ?   ") << Dump();
  EXPECT_EQ(host_->RowText(13, 32, 49), "< OK >  < Cancel >") << Dump();
}

TEST_F(MainLoop, CancellingTheExitReturnsToEditingWithTheScreenUnchanged) {
  const Steps typing = [](Script& s) {
    s.Text("abc").Keys({kPgDn, kUp}).Text("row 22").WaitKeysRead();
  };
  RunUntilScriptEnds(typing);
  const std::string typed = ReadScreenBlock(0, 4000);

  struct Case {
    const char* name;
    Steps answer;
  } cases[] = {
      {"TAB then ENTER",
       [](Script& s) {
         s.Keys({kTab, kEnter});
       }},
      {"ESC", [](Script& s) { s.Key(kEsc); }},
      {"a click on Cancel's last column", [](Script& s) { HeldClick(s, 13, 50); }},
      {"OK pressed, slid off and released, then ESC",
       [](Script& s) { s.PressAt(13, 33).Idle(3).MoveTo(15, 33).Release().Idle(3).Key(kEsc); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetConsole();
    RunUntilScriptEnds([&](Script& s) {
      typing(s);
      AnswerExit(s, c.answer);
    });
    EXPECT_EQ(exitAnswer, 1);
    EXPECT_EQ(ChangedCells(typed, ReadScreenBlock(0, 4000)), "") << Dump();
    EXPECT_EQ(host_->Cursor().cursorRow, 3);  // editing again, from the top-left
    EXPECT_EQ(host_->Cursor().cursorCol, 2);
    ExpectDesktopIntactWhileEditing();
  }
}

TEST_F(MainLoop, ConfirmingTheExitClearsTheScreenToLightGreyOnBlackAndEnds) {
  struct Case {
    const char* name;
    Steps answer;
  } cases[] = {
      {"ENTER", [](Script& s) { s.Key(kEnter); }},
      {"TAB twice then ENTER",
       [](Script& s) {
         s.Keys({kTab, kTab, kEnter});
       }},
      {"a click on OK's first column", [](Script& s) { HeldClick(s, 13, 31); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetConsole();
    demoMenus = MenuSet{};
    Run(DemoScript([&](Script& s) {
          s.Text("typed").WaitKeysRead().AltChord(kAltO).Key("s");
          AnswerExit(s, c.answer);
        }),
        {.pollsAfterScript = 300});
    int status = -1;
    EXPECT_NO_THROW(status = RunDemo()) << Dump();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(exitAnswer, 0);
    std::string cleared;
    for (int i = 0; i < 2000; ++i) cleared += std::string{' ', '\x07'};
    EXPECT_EQ(ChangedCells(cleared, ReadScreenBlock(0, 4000)), "") << Dump();
  }
}

// Each extended key, prefix (0, or 224 as the enhanced keyboard has it) and scan code 0 to
// 255, but the scan codes in `skip`; the demo reads them all before the script goes on.
void EveryExtendedKey(Script& s, int prefix, std::initializer_list<int> skip = {}) {
  for (int code = 0; code <= 255; ++code)
    if (std::find(skip.begin(), skip.end(), code) == skip.end()) s.Bios(prefix, code);
  s.WaitKeysRead();
}

// Each character code 1 to 255 but those in `skip`, all read before the script goes on.
void EveryCharacter(Script& s, std::string_view skip = "") {
  for (int code = 1; code <= 255; ++code)
    if (skip.find(static_cast<char>(code)) == std::string_view::npos) s.Bios(code, 0);
  s.WaitKeysRead();
}

// Every key and mouse action that no table gives a meaning keeps the demo running
// with its desktop whole. Presses on the menu bar are left out: they open the menus.
TEST_F(MainLoop, OddInputKeepsTheDemoRunningAndTheDesktopWhole) {
  struct Case {
    const char* name;
    bool mouse;
    Steps steps;
  } cases[] = {
      {"every extended key but F8", true, [](Script& s) { EveryExtendedKey(s, 0, {scan::kF8}); }},
      {"every extended key with the 224 prefix but F8", true,
       [](Script& s) {
         EveryExtendedKey(s, 224, {0, scan::kF8});
       }},
      {"every character code, control characters and 255 included", true,
       [](Script& s) { EveryCharacter(s); }},
      {"every key but F8 without a mouse", false,
       [](Script& s) {
         EveryExtendedKey(s, 0, {scan::kF8});
         EveryCharacter(s);
       }},
      {"every key but TAB, ENTER and ESC in the exit confirmation, then ESC", true,
       [](Script& s) {
         AnswerExit(s, [](Script& box) {
           EveryExtendedKey(box, 0);
           EveryCharacter(box, "\t\r\x1b");
           box.Key(kEsc);
         });
       }},
      {"every extended key with ALT held, then ESC in the menu", true,
       [](Script& s) {
         s.AltDown();
         EveryExtendedKey(s, 0);
         s.AltUp().Idle(5).Key(kEsc);
       }},
      {"every extended key but F1 (help) in an open menu, then ESC", true,
       [](Script& s) {
         s.AltChord(kAltO);
         EveryExtendedKey(s, 0, {scan::kF1});
         s.Key(kEsc);
       }},
      {"every character in an open menu and after it", true,
       [](Script& s) {
         s.AltChord(kAltO);
         EveryCharacter(s);
       }},
      {"right clicks on every cell", true,
       [](Script& s) {
         for (int row = 1; row <= 25; ++row)
           for (int col = 1; col <= 80; ++col) s.PressAt(row, col, 1).Release(1);
       }},
      {"a right drag over every cell", true,
       [](Script& s) {
         s.PressAt(1, 1, 1);
         for (int row = 1; row <= 25; ++row)
           for (int col = 1; col <= 80; ++col) s.MoveTo(row, col);
         s.Release(1);
       }},
      {"left clicks on every cell below the menu bar", true,
       [](Script& s) {
         for (int row = 2; row <= 25; ++row)
           for (int col = 1; col <= 80; ++col) s.PressAt(row, col).Idle(2).Release();
       }},
      {"left drags out of the area over the frame, the bars and the status line", true,
       [](Script& s) {
         s.PressAt(12, 40);
         for (int col = 40; col <= 80; ++col) s.MoveTo(12, col);
         for (int row = 12; row <= 25; ++row) s.MoveTo(row, 80);
         for (int col = 80; col >= 1; --col) s.MoveTo(25, col);
         for (int row = 25; row >= 2; --row) s.MoveTo(row, 1);
         s.Release().Idle(2);
         s.PressAt(25, 40);
         for (int row = 25; row >= 2; --row) s.MoveTo(row, 40);
         s.Release();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetConsole();
    RunUntilScriptEnds(c.steps, c.mouse);
    ExpectDesktopIntactWhileEditing();
  }
}

}  // namespace
}  // namespace varquen
