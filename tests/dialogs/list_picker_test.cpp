// The list picker and the colour pickers: blank-framing, the box, the highlight under keys
// and the mouse, the status-line help, empty entries, the colour tables, bad arguments.
#include <string>
#include <vector>

#include <varquen/dialogs/list_picker.h>

#include "support/screen_test.h"

namespace varquen {
namespace {

// Each test builds a Script of key and mouse events, hands it to the console with Run, calls a
// picker and lets the picker consume the events. A script that closes the picker makes the call
// return, and the test checks the result. One that does not ends in ScriptExhausted, which leaves
// the open box on the screen to be read cell by cell. Pick serves the first kind and Leave the
// second, both through Start, so the console is reset before the script is set and the cursor
// placed. The colour pickers are run directly, without Locate.
constexpr int kBox = 0x70;
// The two halves of kBox swapped: 0 on 7 becomes 7 on 0.
constexpr int kHighlight = 0x07;
constexpr int kShadow = 0x08;
constexpr int kStatus = 0x30;  // boxFore on statusColor
constexpr int kTop = 5, kLeft = 10;
const KeyCode kEsc = "\x1b", kEnter = "\r";
const KeyCode kDown = ExtendedKey(scan::kDown), kUp = ExtendedKey(scan::kUp);

// The lower bound is 1, so an entry's index is also the result expected for it: "Green" in kColors
// is 2.
DialogLines Lines(std::initializer_list<std::string> texts) { return DialogLines(1, texts); }
std::vector<std::string> Values(const DialogLines& a) {
  std::vector<std::string> v;
  for (int i = a.First(); i <= a.Last(); ++i) v.push_back(a(i));
  return v;
}
// Nothing follows the last key, so a picker that is still open after it runs into ScriptExhausted
// instead of hanging.
Script After(const std::vector<KeyCode>& keys) {
  Script s;
  for (const KeyCode& k : keys) s.Key(k);
  return s;
}
Script Repeat(const KeyCode& key, int times) {
  Script s;
  for (int i = 0; i < times; ++i) s.Key(key);
  return s;
}

// " Red ", " Green ", " Blue " at (5, 10): width 7, frame rows 5..9, columns 10..18.
const DialogLines kColors = Lines({"Red", "Green", "Blue"});

class Picker : public testing::ScreenTest {
 protected:
  // The letter moves by 11 from row to row and by 1 from column to column, so a restore that is
  // off by one cell in either direction shows up. The attributes run from 0x14 to 0x63 and so
  // never equal the box, highlight or shadow colours.
  void FillScreen() {
    for (int row = 1; row <= 25; ++row)
      for (int col = 1; col <= 80; ++col) {
        WriteScreenByte(CellOffset(row, col), 'a' + (row * 11 + col) % 26);
        WriteScreenByte(CellOffset(row, col) + 1, 0x14 + (row * 3 + col) % 0x50);
      }
  }
  // The box opens at the cursor, so Locate is the last step before the picker is called. A test
  // that needs FillScreen can't use Start, because the ResetConsole here would come after the
  // pattern.
  void Start(Script script, bool mouse = false, int row = kTop, int col = kLeft) {
    ResetConsole();
    Run(std::move(script));
    if (mouse) StartMouse();
    Locate(row, col);
  }
  // Takes the entries by value because PickFromList writes the framing blanks into the array it is
  // given. The default help, DialogLines(1, 0), is an array with no lines.
  int Pick(Script script, DialogLines items = kColors, bool mouse = false,
           const DialogLines& help = DialogLines(1, 0)) {
    Start(std::move(script), mouse);
    // Neither an entry nor the 0 of a cancel, so a result that was never set can't pass for an
    // answer.
    int result = -1;
    PickFromList("", items, help, result);
    return result;
  }
  // Takes the entries by reference so the test can see how they were framed. The exception skips
  // the closing of the box, which is what keeps it on the screen for the checks that follow.
  void Leave(Script script, DialogLines& items, const std::string& title = "",
             const DialogLines& help = DialogLines(1, 0), bool mouse = false) {
    Start(std::move(script), mouse);
    int result = -1;
    EXPECT_THROW(PickFromList(title, items, help, result), ScriptExhausted);
  }
};

TEST_F(Picker, BlankFramingAndTheBox) {
  // One entry for each case: no blanks, both, only the trailing one, only the leading one, and an
  // empty entry that must stay empty.
  DialogLines items = Lines({"Red", " Blue ", "Cyan ", " Gray", ""});
  Leave(Script(), items, "Hue");
  EXPECT_EQ(Values(items), (std::vector<std::string>{" Red ", " Blue ", " Cyan ", " Gray ", ""}));
  // Width 6; four rows of entries (the trailing empty entry is not one).
  EXPECT_EQ(Text(5, 10, 17), "╔═╡Hue╞╗");
  EXPECT_EQ(Text(6, 10, 17), "║ Red  ║");
  EXPECT_EQ(Text(7, 10, 17), "║ Blue ║");
  EXPECT_EQ(Text(9, 10, 17), "║ Gray ║");
  EXPECT_EQ(Text(10, 10, 17), "╚══════╝");
  ExpectAttr(6, 11, 15, kHighlight);  // the first entry reversed, as long as it is
  ExpectAttr(6, 16, 16, kBox);
  ExpectAttr(7, 11, 16, kBox);
  // The shadow is one cell right of and one row below the frame, which spans rows 5..10 and
  // columns 10..17. It therefore starts at row 6 here and at column 11 in the row underneath.
  for (int row = 6; row <= 10; ++row) ExpectAttr(row, 18, 18, kShadow);
  ExpectAttr(11, 11, 18, kShadow);
  EXPECT_FALSE(textScreen.cursorVisible);
}

TEST_F(Picker, TitleWidensTheBox) {
  DialogLines items = kColors;
  // Three columns more than the title gives an inner width of 13, columns 11..23, with the walls
  // at 10 and 24.
  Leave(Script(), items, "Background");  // 10 + 3 > 7
  EXPECT_EQ(Text(5, 10, 24), "╔═╡Background╞╗");
  EXPECT_EQ(Text(9, 10, 24), "╚═════════════╝");
  EXPECT_EQ(Text(7, 11, 23), " Green       ");
  ExpectAttr(7, 11, 23, kBox);

  items = kColors;
  Leave(Script(), items, "Hues");  // 4 + 3 = 7: no wider
  EXPECT_EQ(Text(5, 10, 18), "╔═╡Hues╞╗");
}

// The extended codes of the down and up arrows on a PC end in 80 and 72, the character codes of P
// and H, and the typed capitals act like the arrows. The last case checks that lower case, the
// right arrow and the space bar do nothing.
TEST_F(Picker, Keys) {
  struct Case {
    std::vector<KeyCode> keys;
    int result;
  } cases[] = {
      {{kEnter}, 1},
      {{kDown, kEnter}, 2},
      {{"P", "P", kEnter}, 3},                    // a typed P moves down
      {{kDown, kDown, "H", kEnter}, 2},           // and H up
      {{kDown, kDown, kDown, kDown, kEnter}, 3},  // no wrap at the last
      {{kUp, "H", kEnter}, 1},                    // nor at the first
      {{kDown, kEsc}, 0},
      {{"p", "h", ExtendedKey(scan::kRight), " ", kEnter}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.keys.size() << " keys, result " << c.result);
    EXPECT_EQ(Pick(After(c.keys)), c.result);
  }
}

// Two down and one up end on entry 2. Rows 6 and 8 were both highlighted or passed on the way, so
// they must be back in the box colour.
TEST_F(Picker, HighlightMoves) {
  DialogLines items = kColors;
  Leave(After({kDown, kDown, kUp}), items);
  ExpectAttr(6, 11, 15, kBox);
  ExpectAttr(7, 11, 17, kHighlight);
  ExpectAttr(8, 11, 16, kBox);
}

TEST_F(Picker, ClosingRestoresTheScreenAndTheCursor) {
  FillScreen();
  const std::string before = Page0();
  // Set up without Start, which would reset the console after the pattern was written and the page
  // saved.
  Run(After({kDown, kEnter}));
  Locate(kTop, kLeft);
  DialogLines items = kColors;
  int result = -1;
  // Help is passed so that row 25 gets overwritten too and has to be put back on closing.
  PickFromList("", items, Lines({"one", "two", "three"}), result);
  EXPECT_EQ(result, 2);
  EXPECT_EQ(Page0(), before);  // the status line too
  EXPECT_EQ(CursorRow(), kTop);
  EXPECT_EQ(CursorCol(), kLeft);
  EXPECT_EQ(textScreen.attribute, 0x1F);
}

TEST_F(Picker, StatusLineHelp) {
  DialogLines items = kColors;
  Leave(Script(), items, "", Lines({"First help", "", "Third help"}));
  EXPECT_EQ(Text(25, 1, 12), "First help  ");
  ExpectAttr(25, 1, 80, kStatus);

  items = kColors;
  Leave(After({kDown}), items, "", Lines({"First help", "", "Third help"}));
  EXPECT_EQ(Text(25, 1, 12), "First help  ");  // an empty help line leaves it

  items = kColors;
  Leave(After({kDown, kDown}), items, "", Lines({"First help", "", "Third help"}));
  EXPECT_EQ(Text(25, 1, 12), "Third help  ");
  ExpectAttr(8, 11, 16, kHighlight);

  ResetConsole();
  FillScreen();
  // Read after FillScreen, so that even a status line blanked in its usual colour would differ
  // from it.
  const std::string row25 = Text(25, 1, 80);
  Run();
  Locate(kTop, kLeft);
  items = kColors;
  int result = 0;
  EXPECT_THROW(PickFromList("", items, Lines({"", "", ""}), result), ScriptExhausted);
  EXPECT_EQ(Text(25, 1, 80), row25);  // no help at all: the status line is left alone
}

// The press is on row 8, entry 3, and is there from the first poll. A result of 3 would mean it
// was taken as a choice; ENTER must still find the highlight on entry 1. The cases in Mouse start
// with Idle(2) so that the button is up when the picker opens.
TEST_F(Picker, PressHeldOnOpeningIsWaitedOut) {
  // The press that opened the picker (a click on a menu, say) chooses nothing.
  EXPECT_EQ(Pick(Script().PressAt(8, 12).Idle(2).Release().Key(kEnter), kColors, true), 1);
}

TEST_F(Picker, Mouse) {
  // Zone: rows 6..8, columns 11..17.
  struct Case {
    const char* what;
    Script script;
    int result;  // -1: still open
    // Row that must still be highlighted when the picker stays open; 0 where it closes and the row
    // is not looked at.
    int highlightRow;
  } cases[] = {
      {"release on an entry chooses it", Script().Idle(2).PressAt(8, 12).Idle(2).Release(), 3, 0},
      {"released in the poll that moved off",
       Script().Idle(2).PressAt(7, 17).Idle(2).ReleaseAt(20, 40), 2, 0},
      {"drag moves the highlight",
       Script()
           .Idle(2)
           .PressAt(6, 12)
           .Idle(2)
           .MoveTo(7, 12)
           .Idle(2)
           .MoveTo(8, 12)
           .Idle(2)
           .Release(),
       3, 0},
      {"dragged out of the list",
       Script().Idle(2).PressAt(7, 12).Idle(2).MoveTo(15, 12).Idle(2).Release(), -1, 7},
      {"and then ENTER",
       Script().Idle(2).PressAt(7, 12).Idle(2).MoveTo(15, 12).Idle(2).Release().Key(kEnter), 2, 0},
      {"the right button cancels",
       Script().Key(kDown).Idle(3).PressAt(20, 70, 1).Idle(2).Release(1), 0, 0},
      {"on an entry too", Script().Idle(2).PressAt(7, 12, 1).Idle(2).Release(1), 0, 0},
      {"the right wall is outside", Script().Idle(2).PressAt(7, 18).Idle(2).Release(), -1, 6},
      {"so is the bottom frame row", Script().Idle(2).PressAt(9, 12).Idle(2).Release(), -1, 6},
  };
  // A release chooses the entry last highlighted under the held button, even if the pointer leaves
  // in that same poll. Once a poll has seen the held pointer outside, the release chooses nothing,
  // but the highlight stays where it was and ENTER can still take it.
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.result >= 0) {
      EXPECT_EQ(Pick(c.script, kColors, true), c.result);
      EXPECT_EQ(host_->PointerCounter(), -1);  // as the call found it
    } else {
      DialogLines items = kColors;
      Leave(c.script, items, "", DialogLines(1, 0), true);
      ExpectAttr(c.highlightRow, 11, 15, kHighlight);
      // At 0 the pointer is shown, as it must be while the list waits for a click.
      EXPECT_EQ(host_->PointerCounter(), 0);
    }
  }
}

TEST_F(Picker, EmptyEntriesInTheMiddle) {
  // Entry 2 is empty: its row stays blank inside the frame, which has room for all three.
  DialogLines items = Lines({"One", "", "Three", "", ""});
  // The two trailing empty entries get no rows, so the bottom frame is on row 9, but they stay in
  // the caller's array.
  Leave(Script(), items);
  EXPECT_EQ(Values(items), (std::vector<std::string>{" One ", "", " Three ", "", ""}));
  EXPECT_EQ(Text(5, 10, 18), "╔═══════╗");
  EXPECT_EQ(Text(7, 10, 18), "║       ║");
  EXPECT_EQ(Text(8, 10, 18), "║ Three ║");
  EXPECT_EQ(Text(9, 10, 18), "╚═══════╝");

  const DialogLines gap = Lines({"One", "", "Three"});
  EXPECT_EQ(Pick(After({kDown, kEnter}), gap), 3);  // the highlight steps over it
  EXPECT_EQ(Pick(After({kDown, kUp, kEnter}), gap), 1);
  EXPECT_EQ(Pick(After({kDown, kDown, kEnter}), gap), 3);
  // A click on the blank row 7 neither chooses nor moves the highlight, so ENTER answers 1. A drag
  // from there onto row 8 does choose entry 3.
  EXPECT_EQ(Pick(Script().Idle(2).PressAt(7, 12).Idle(2).Release().Key(kEnter), gap, true), 1);
  EXPECT_EQ(
      Pick(Script().Idle(2).PressAt(7, 12).Idle(2).MoveTo(8, 12).Idle(2).Release(), gap, true), 3);
  EXPECT_EQ(Pick(After({kEnter}), Lines({"", "Two"})), 2);  // starts on the first entry
}

TEST_F(Picker, ColorPickers) {
  struct Case {
    bool back;
    Script script;
    // Colours count from 0 and entries from 1, so four steps down reach entry 5 and colour 4. A
    // cancel, entry 0, becomes -1 by the same shift.
    int color;
  } cases[] = {
      {true, After({kEsc}), -1},
      {true, After({kEnter}), 0},
      {true, Repeat(kDown, 4).Key(kEnter), 4},     // Red
      {true, Repeat(kDown, 12).Key(kEnter), 7},    // White: the last of 8
      {false, Repeat(kDown, 14).Key(kEnter), 14},  // Yellow
      {false, Repeat(kDown, 20).Key(kEnter), 15},
      {false, After({kDown, kEsc}), -1},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.back ? "back " : "fore ") << c.color);
    ResetConsole();
    Run(c.script);
    // Outside both colour tables and not -1, so a picker that leaves the variable alone fails each
    // case.
    int color = 99;
    if (c.back)
      PickBackColor(color);
    else
      PickForeColor(color);
    EXPECT_EQ(color, c.color);
  }
}

TEST_F(Picker, ColorPickerLayouts) {
  Run(Repeat(kDown, 4));
  int color = 0;
  EXPECT_THROW(PickBackColor(color), ScriptExhausted);
  EXPECT_EQ(Text(6, 28, 48), "╔═╡Background Color╞╗");  // width 16 + 3
  EXPECT_EQ(Text(7, 29, 47), " Black             ");
  // Black is on row 7, so colour 4 is on row 11 and the eighth colour on row 14. In the foreground
  // box the list starts on row 5, which puts colour 14 on row 19 and the frame's end on row 21.
  EXPECT_EQ(Text(11, 29, 33), " Red ");
  ExpectAttr(11, 29, 33, kHighlight);
  EXPECT_EQ(Text(14, 29, 35), " White ");
  EXPECT_EQ(Text(15, 28, 28), "╚");
  EXPECT_EQ(Text(25, 1, 48), "Select a Background Color or press ESC to Cancel");

  // The exception left the first box on the screen, so the console is reset before the second is
  // drawn.
  ResetConsole();
  Run(Repeat(kDown, 14));
  EXPECT_THROW(PickForeColor(color), ScriptExhausted);
  EXPECT_EQ(Text(4, 28, 48), "╔═╡Foreground Color╞╗");
  EXPECT_EQ(Text(19, 29, 36), " Yellow ");
  ExpectAttr(19, 29, 36, kHighlight);
  EXPECT_EQ(Text(20, 29, 42), " Bright White ");
  EXPECT_EQ(Text(21, 28, 28), "╚");
  ExpectAttr(22, 29, 49, kShadow);
  // Only the first entry has a help text, so it stays while the highlight moves.
  EXPECT_EQ(Text(25, 1, 48), "Select a Foreground Color or press ESC to Cancel");
}

TEST_F(Picker, RefusedLists) {
  // One more than the 22 entries that fit: with the two frame rows and the shadow they take all 25
  // rows.
  DialogLines many(1, 23);
  for (int i = 1; i <= 23; ++i) many(i) = "entry";
  const DialogLines cases[] = {DialogLines(1, 0), Lines({"", "", ""}), many};
  for (const DialogLines& list : cases) {
    SCOPED_TRACE(::testing::Message() << list.Last() << " entries");
    ResetConsole();
    FillScreen();
    const std::string before = Page0();
    Run();
    DialogLines items = list;
    // Not 0, so the check below proves that a refusal sets the result.
    int result = 5;
    PickFromList("Title", items, DialogLines(1, 0), result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Values(items), Values(list));  // not framed either
    EXPECT_EQ(Page0(), before);
    // Stops the test if there is no tone, since the next line reads the first one.
    ASSERT_EQ(host_->Tones().size(), 1u);
    EXPECT_EQ(host_->Tones()[0].frequency, 1000);
  }
}

TEST_F(Picker, BoxesMoveAndTextsAreCutToFit) {
  // 22 entries asked for at row 10 fill rows 1..24; an entry of 90 is cut to 76 and the box
  // moves to column 1.
  DialogLines items(1, 22);
  for (int i = 1; i <= 22; ++i) items(i) = "entry " + std::to_string(i);
  items(3) = std::string(90, 'W');
  // Entry 3 is 92 characters once framed and is cut to 76 in columns 2..77, with the walls at 1
  // and 78. The title may take 76 - 3 = 73, columns 4..76. Entry i is on row i + 1, so 21 steps
  // down end on row 23.
  Leave(Repeat(kDown, 21), items, std::string(100, 'T'));
  EXPECT_EQ(items(3), " " + std::string(90, 'W') + " ");  // the caller's entry is whole
  EXPECT_EQ(Text(1, 1, 1), "╔");
  EXPECT_EQ(Text(1, 77, 78), "╞╗");  // the title cut to 73
  EXPECT_EQ(Text(4, 2, 77), " " + std::string(75, 'W'));
  EXPECT_EQ(Text(4, 78, 78), "║");
  EXPECT_EQ(Text(23, 2, 11), " entry 22 ");
  ExpectAttr(23, 2, 11, kHighlight);
  EXPECT_EQ(Text(24, 1, 1), "╚");
  ExpectAttr(25, 2, 79, kShadow);
  EXPECT_EQ(Text(25, 80, 80), " ");

  // The box for kColors is 5 rows by 9 columns and can't open at (24, 79). It is moved up and
  // left, but the cursor must return to where the caller had it, not to the moved corner.
  Start(Repeat(kDown, 2).Key(kEnter), false, 24, 79);
  items = kColors;
  int result = 0;
  PickFromList("", items, DialogLines(1, 0), result);
  EXPECT_EQ(result, 3);
  EXPECT_EQ(CursorRow(), 24);  // back where the caller had it
  EXPECT_EQ(CursorCol(), 79);

  // The same call left open, to see where the box went.
  Start(Script(), false, 24, 79);
  items = kColors;
  EXPECT_THROW(PickFromList("", items, DialogLines(1, 0), result), ScriptExhausted);
  EXPECT_EQ(Text(20, 70, 70), "╔");  // rows 20..24, columns 70..78
  EXPECT_EQ(Text(24, 78, 78), "╝");
}

}  // namespace
}  // namespace varquen
