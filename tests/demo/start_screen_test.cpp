// The demo's menu tables, its start screen cell by cell, and the about box over it.
#include "demo/start_screen.h"

#include <string>
#include <vector>

#include <varquen/menu/help_globals.h>
#include <varquen/menu/pulldown.h>

#include "demo/demo_globals.h"
#include "demo/startup.h"
#include "support/screen_test.h"

namespace varquen {
namespace {

// One screen cell: a character byte and its attribute. The default is a blank with attribute 0,
// which lasts only until the ExpectedScreen constructor fills the cells with the desktop colour.
struct Cell {
  unsigned char ch = ' ';
  int attr = 0;
};

// The colours the start screen is drawn in, from the colour scheme's two columns.
struct Scheme {
  // Each attribute below is 16 times the background plus the foreground. For kColour that makes
  // Desk 16*1+15 = 31, Frame 16*1+7 = 23, Title 16*7+1 = 113, Bar 16*7+0 = 112 and Track 16*0+7 =
  // 7.
  int deskFore, deskBack, boxFore, boxBack;
  int Desk() const { return 16 * deskBack + deskFore; }
  int Frame() const { return 16 * deskBack + boxBack; }
  int Title() const { return 16 * boxBack + deskBack; }
  int Bar() const { return 16 * boxBack + boxFore; }  // also the scroll-bar arrows
  int Track() const { return 16 * boxFore + boxBack; }
};
// Values follow the field order deskFore, deskBack, boxFore, boxBack. In monochrome Desk, Frame
// and Track all come to 7, and Title and Bar to 112, so only the colour cases can tell a wrong
// choice among these apart.
constexpr Scheme kColour{15, 1, 0, 7}, kMonochrome{7, 0, 0, 7};

// Row and column count from 1, as Put expects.
struct WelcomeRow {
  int row, col;
  std::string text;
};

const std::vector<WelcomeRow> kWelcome = {
    {3, 28, "Varquen II Demo Program"},
    {5, 2, "Welcome to Varquen, a Text Mode GUI (Graphical User Interface) for"},
    {6, 2, "Quorvantix that provides a CUA-Compliant interface similar (but not"},
    {7, 2, "identical) to that used by the MS-DOS Editor Program.  Also included"},
    {8, 2, "is Dolmire, a library of support routines for VARQUEN.  You may be"},
    {9, 2, "surprised to discover that Varquen and Dolmire were written ENTIRELY"},
    {10, 2, "in Quorvantix Source Code -- \x22No Assembly Required.\x22 This makes it easy"},
    {11, 2, "for you to alter and modify the subprograms to fit your specific needs."},
    {13, 2, "This demo program uses colors and menu options similar to those used by a"},
    {14, 2,
     "certain competing BASIC compiler <grin>.  Most of the options are \x22"
     "dummy\x22"},
    {15, 2, "options -- I.E. they don't do anything.  Use the mouse or the ALT key to"},
    {16, 2, "select menu options.  Note: Menu selection Edit/Undo (2,1)  has been set to"},
    {17, 2, "unavailable status to demonstrate that this availability choice exists"},
    {18, 2, "in Varquen.  Also, selections Options/Syntax (8,4) and Options/Full (8,5) are"},
    {19, 2, "toggle-type options, and will be displayed with a bullet next to them when"},
    {20, 2, "toggled ON.  Press F8 to end this demonstration."},
};

// Row 1: column 1 blank, each title from the start of its 10-column slot.
const std::string kBar =
    "   File     Edit      View     Search     Run      Debug     Calls     Options  ";

// The start screen as the desktop, the welcome table and the menu bar make it.
class ExpectedScreen {
 public:
  // The order of the Put calls matters, since a later one overwrites an earlier one: the desktop
  // fill comes first, and the title replaces columns 30 to 48 of the top border. Column 80 of rows
  // 3 to 23 holds the vertical scroll bar instead of a border, and row 25 stays plain desktop.
  explicit ExpectedScreen(const Scheme& s) {
    for (Cell& c : cells_) c = {' ', s.Desk()};
    Put(1, 1, kBar, s.Bar());
    Put(2, 1, "\xDA" + std::string(78, '\xC4') + "\xBF", s.Frame());
    for (int row = 3; row <= 23; ++row) Put(row, 1, "\xB3", s.Frame());
    Put(24, 1, "\xC0", s.Frame());
    Put(24, 80, "\xD9", s.Frame());
    Put(2, 30, " DEMONSTRATION.BAS ", s.Title());
    Put(3, 80, "\x18", s.Bar());
    for (int row = 4; row <= 22; ++row) Put(row, 80, "\xB2", s.Track());
    Put(23, 80, "\x19", s.Bar());
    Put(24, 2, "\x1B", s.Bar());
    // 76 track cells fill columns 3 to 78, between the arrows in columns 2 and 79 and the corners
    // in 1 and 80.
    Put(24, 3, std::string(76, '\xB2'), s.Track());
    Put(24, 79, "\x1A", s.Bar());
    for (const WelcomeRow& w : kWelcome) Put(w.row, w.col, w.text, s.Desk());
  }

  // Every cell that differs from page 0, as "row,col: expected ch/attr, got ch/attr".
  std::vector<std::string> Differences() const {
    // Reads the live screen memory, so it has to be called after Paint. Each cell is two bytes,
    // the character and then its attribute, and either one differing reports the cell.
    std::vector<std::string> out;
    for (int row = 1; row <= 25; ++row)
      for (int col = 1; col <= 80; ++col) {
        const Cell& want = At(row, col);
        const int offset = CellOffset(row, col);
        const int ch = ReadScreenByte(offset), attr = ReadScreenByte(offset + 1);
        if (ch == want.ch && attr == want.attr) continue;
        out.push_back(std::to_string(row) + "," + std::to_string(col) + ": expected " +
                      std::to_string(want.ch) + "/" + std::to_string(want.attr) + ", got " +
                      std::to_string(ch) + "/" + std::to_string(attr));
      }
    return out;
  }

 private:
  void Put(int row, int col, const std::string& text, int attr) {
    // The cast is required: a char in a braced initialiser for an unsigned char would be a
    // narrowing conversion. The column is not checked here, so a text running past column 80 would
    // go on in the next row.
    for (char ch : text) cells_[Index(row, col++)] = {static_cast<unsigned char>(ch), attr};
  }
  // Maps the 1-based position to the row-by-row vector: (1,1) gives 0, (2,1) gives 80 and (25,80)
  // gives 1999, the last of the 2000 cells.
  static std::size_t Index(int row, int col) {
    return static_cast<std::size_t>((row - 1) * 80 + col - 1);
  }
  const Cell& At(int row, int col) const { return cells_[Index(row, col)]; }

  std::vector<Cell> cells_ = std::vector<Cell>(2000);
};

// Caps the failure message, because one wrong colour can make hundreds of cells differ. With the
// default limit, 15 lines become the first 12 and then "... 3 more".
std::string Joined(const std::vector<std::string>& lines, std::size_t most = 12) {
  std::string out;
  for (std::size_t i = 0; i < lines.size() && i < most; ++i) out += lines[i] + "\n";
  if (lines.size() > most) out += "... " + std::to_string(lines.size() - most) + " more\n";
  return out;
}

class StartScreen : public testing::ScreenTest {
 protected:
  // The menu tables, the selection, the help file name and the title are globals that outlive a
  // test, so each test starts by clearing what an earlier one may have left.
  StartScreen() {
    demoMenus = MenuSet{};
    selMenu = selItem = 0;
    helpFileName.clear();
    appTitle.clear();
  }

  // Start-up and the painted start screen on a host with the given display and mouse.
  void Paint(int videoMode, bool mouse, int pollsAfterScript = 20000, Script script = {},
             bool loneAlt = true) {
    // Run has to come first, because DemoStartUp picks the mouse setting and the colours from the
    // host that Run sets up. The tests that open the about box pass a small pollsAfterScript, as
    // they wait for the script to run out.
    Run(std::move(script), {.mouse = mouse,
                            .videoMode = videoMode,
                            .pollsAfterScript = pollsAfterScript,
                            .loneAlt = loneAlt});
    DemoStartUp();
    std::string message;
    // The painting relies on filled tables. A failed ASSERT_TRUE returns from Paint only, so the
    // calling test still goes on.
    ASSERT_TRUE(FillDemoMenus(message)) << message;
    PaintStartScreen();
  }

  // The first column of row `row` that shows the character `ch`, or 0.
  int ColumnOf(int row, int ch) {
    // Columns start at 1, so 0 is free to mean that the character is not in the row.
    for (int col = 1; col <= 80; ++col)
      if (host_->Cell(row, col).ch == ch) return col;
    return 0;
  }

  // The column of "< OK >" on the about box's button row, read off the open box.
  int OkButtonColumn() {
    // With no script to answer it, the box runs into ScriptExhausted, and its text is then read
    // from the host's screen. The search stops at column 75 because the six characters of the
    // label then end in column 80.
    Paint(3, true, 20);
    EXPECT_THROW(ShowAboutBox(), ScriptExhausted);
    for (int col = 1; col <= 75; ++col)
      if (host_->RowText(13, col, col + 5) == "< OK >") return col;
    // The function returns an int, so it can't use a fatal ASSERT. It records the failure and
    // hands back a column that is still on the screen.
    ADD_FAILURE() << "no OK button on row 13\n" << Dump();
    return 1;
  }
};

TEST_F(StartScreen, EveryCellIsTheDesktopWelcomeTextAndMenuBar) {
  struct Case {
    const char* name;
    int videoMode;
    bool mouse;
    Scheme scheme;
  } cases[] = {
      {"colour display with a mouse", 3, true, kColour},
      {"colour display without a mouse", 3, false, kColour},
      {"monochrome display", 7, true, kMonochrome},
  };
  // ResetConsole keeps the screen of one case from hiding cells that the next case fails to paint.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetConsole();
    Paint(c.videoMode, c.mouse);
    const std::vector<std::string> diff = ExpectedScreen(c.scheme).Differences();
    EXPECT_TRUE(diff.empty()) << Joined(diff) << Dump();
  }
}

TEST_F(StartScreen, TablesHoldTheBuiltInMenusWithTheirInitialStates) {
  Paint(3, true);
  for (int m = 1; m <= 8; ++m)
    for (int j = 1; j <= 16; ++j) {
      // The loop covers all 16 slots of each menu, also those past the menu's item count, which
      // must be normal too. The exceptions are (2,1), unavailable, and (8,4) and (8,5), toggled
      // on.
      const bool toggle = m == 8 && (j == 4 || j == 5);
      const int expected = m == 2 && j == 1 ? kItemUnavailable
                           : toggle         ? kItemToggleOn
                                            : kItemNormal;
      EXPECT_EQ(demoMenus.itemState(m, j), expected) << m << "," << j;
    }
  const int counts[] = {15, 8, 9, 5, 9, 13, 1, 5};
  for (int m = 1; m <= 8; ++m) EXPECT_EQ(demoMenus.itemCount(m), counts[m - 1]) << m;
  // Index 0 of the first dimension holds the menu bar titles, so (0,8) is the title of the menu
  // whose items are (8,1) to (8,5).
  EXPECT_EQ(demoMenus.menuText(0, 8), " (O)ptions");
  EXPECT_EQ(demoMenus.menuText(8, 4), "(S)yntax Checking");
  EXPECT_EQ(demoMenus.helpText(8, 4), "Turns editor's syntax checking on or off");
}

TEST_F(StartScreen, FillingAgainDiscardsEarlierStatesAndWidenedTexts) {
  Paint(3, true);
  std::string hotkeys;
  // DrawPulldown changes menuText in place, which gives the refill below a widened text to undo.
  // The two states set next differ from the built-in ones for the same reason.
  DrawPulldown(8, demoMenus.menuText, demoMenus.itemCount, demoMenus.itemState, hotkeys);
  demoMenus.itemState(8, 4) = kItemToggleOff;
  demoMenus.itemState(3, 3) = kItemUnavailable;
  // Without this check the test would still pass if drawing left the text alone, and would prove
  // nothing about the refill.
  ASSERT_NE(demoMenus.menuText(8, 4), "(S)yntax Checking");  // widened by the drawing
  std::string message;
  ASSERT_TRUE(FillDemoMenus(message)) << message;
  EXPECT_EQ(demoMenus.menuText(8, 4), "(S)yntax Checking");
  EXPECT_EQ(demoMenus.itemState(8, 4), kItemToggleOn);
  EXPECT_EQ(demoMenus.itemState(3, 3), kItemNormal);
}

TEST_F(StartScreen, AboutBoxIsDrawnOverTheFinishedStartScreen) {
  Paint(3, true, 20);
  // 25 rows of 80 cells at two bytes each make 4000 bytes, the whole page.
  const std::string start = ReadScreenBlock(0, 4000);
  EXPECT_THROW(ShowAboutBox(), ScriptExhausted);  // the box waits for an answer
  EXPECT_EQ(appTitle, "Varquen Demo");
  EXPECT_FALSE(helpFileName.empty());  // the test program's folder holds the help file

  // Three lines: the box spans rows 8 to 14 and its shadow reaches row 15.
  const int col = ColumnOf(8, 0xDA);  // the top-left corner
  // The frame of the start screen takes column 1, and ColumnOf gives 0 for a missing corner, so a
  // box that was drawn must start further right. The column ranges below depend on it.
  ASSERT_GT(col, 1) << Dump();
  EXPECT_EQ(host_->RowText(9, col + 1, col + 31), "   Varquen Test/Example Program") << Dump();
  // These rows are only required to hold some text, so their wording can change without breaking
  // the test.
  for (int row : {10, 11})
    EXPECT_NE(host_->RowText(row, col + 1, col + 35).find_first_not_of(' '), std::string::npos)
        << "authorship line on row " << row << "\n"
        << Dump();
  EXPECT_NE(RowText(13).find("< OK >"), std::string::npos) << Dump();

  // Outside the box and its shadow the start screen stays as it was.
  const std::string now = ReadScreenBlock(0, 4000);
  for (int row = 1; row <= 25; ++row)
    for (int c = 1; c <= 80; ++c) {
      // Skips the whole band of rows 8 to 15 between the side columns, not just the box. Columns 1
      // and 80 are still compared in those rows, so the start screen's frame and scroll bar must
      // survive.
      if (row >= 8 && row <= 15 && c > 1 && c < 80) continue;
      const int offset = CellOffset(row, c);
      EXPECT_EQ(now.substr(offset, 2), start.substr(offset, 2)) << row << "," << c;
    }
}

TEST_F(StartScreen, AboutBoxNamesF10WhereALoneAltIsNotSeen) {
  for (bool loneAlt : {true, false}) {
    SCOPED_TRACE(loneAlt ? "ALT alone seen" : "ALT only with a key");
    Paint(3, true, 20, {}, loneAlt);
    EXPECT_THROW(ShowAboutBox(), ScriptExhausted);
    const int col = ColumnOf(8, 0xDA);
    ASSERT_GT(col, 1) << Dump();
    // Rows 10 and 11 are joined before the search, so the notice is found on whichever of the two
    // it falls.
    const std::string notice =
        host_->RowText(10, col + 1, col + 38) + host_->RowText(11, col + 1, col + 38);
    // Checks both directions: F10 must be named when ALT alone is not seen, and must be absent
    // when it is.
    EXPECT_EQ(notice.find("F10") != std::string::npos, !loneAlt) << Dump();
  }
}

TEST_F(StartScreen, ClosingTheAboutBoxRestoresTheStartScreenExactly) {
  // Has to run before the table is built, since the click case needs the column. It leaves its own
  // box behind, which the ResetConsole in the loop clears.
  const int okCol = OkButtonColumn();
  struct Case {
    const char* name;
    Script answer;
  } cases[] = {
      {"ENTER", Script().Idle(3).Key("\r")},
      {"ESC", Script().Idle(3).Key("\x1b")},
      {"SPACE", Script().Idle(3).Key(" ")},
      {"a click on OK", Script().Idle(3).PressAt(13, okCol + 3).Idle(5).Release()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetConsole();
    Paint(3, true, 20, c.answer);
    // Taken after painting and before the box opens, so it is the exact state that closing must
    // bring back. Here ShowAboutBox returns normally, because the script holds an answer.
    const std::string start = ReadScreenBlock(0, 4000);
    ShowAboutBox();
    EXPECT_EQ(ReadScreenBlock(0, 4000), start) << Dump();
    // Later output uses the current attribute, so the box must leave the desktop colours set as
    // well as the cells: 16*1+15 = 31 here.
    EXPECT_EQ(textScreen.attribute, 16 * deskBack + deskFore);
  }
}

}  // namespace
}  // namespace varquen
