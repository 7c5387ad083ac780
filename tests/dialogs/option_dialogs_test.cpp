// Check-box and radio-button dialogs: layouts at the cursor, marks, keys, the mouse zones,
// the caller's hooks and refused or oversized arguments.
#include <string>
#include <vector>

#include <varquen/dialogs/option_dialogs.h>

#include "support/screen_test.h"

namespace varquen {
namespace {

// Drives the check-box and radio-button dialogs with scripted keys and mouse events and checks the
// drawn text, attributes, cursor and returned values. Each script is loaded before the dialog is
// called, and the dialog consumes it while polling. A script that closes the dialog lets the call
// return, so the results can be compared. One that runs out first makes the call throw
// ScriptExhausted with the box still on the screen, which is how the open layouts are inspected.
// The cursor position set before the call is the corner asked for, so it has to be set after the
// console is reset.
constexpr int kBox = 0x70;
constexpr int kPressed = 0x07;
constexpr int kShadow = 0x08;
constexpr int kTop = 5, kLeft = 10;
const KeyCode kEsc = "\x1b", kEnter = "\r", kTab = "\t", kSpace = " ";
const KeyCode kDown = ExtendedKey(scan::kDown), kUp = ExtendedKey(scan::kUp);

// Both helpers build arrays whose first index is 1, matching the item numbers the dialogs use. The
// check-box dialog refuses states that start elsewhere, as RefusedArgumentsBeep shows.
DialogLines Items(std::initializer_list<std::string> texts) { return DialogLines(1, texts); }
BasedArray<int> States(std::initializer_list<int> values) { return BasedArray<int>(1, values); }
std::vector<int> Values(const BasedArray<int>& a) {
  std::vector<int> v;
  // Walks the array's own bounds, so any base works and an empty array gives an empty vector. The
  // base itself is lost in the result.
  for (int i = a.First(); i <= a.Last(); ++i) v.push_back(a(i));
  return v;
}
// A click the dialog sees: pressed over two polls, then released.
class Taps : public Script {
 public:
  // Returns Taps& so that calls can go on chaining Tap. The button is held over two idle polls so
  // that the dialog notices the press before the release. Storing the result as a plain Script
  // loses nothing, because Taps adds no data of its own.
  Taps& Tap(int row, int col, int button = 0) {
    PressAt(row, col, button).Idle(2).Release(button).Idle(1);
    return *this;
  }
  // Hides Script::Key only to return Taps&, so that a Tap can follow a Key in one chain.
  Taps& Key(const KeyCode& key) {
    Script::Key(key);
    return *this;
  }
};

// Ends right after the last key. Unless one of the keys closes the dialog, the call therefore ends
// in ScriptExhausted.
Script After(const std::vector<KeyCode>& keys) {
  Script s;
  for (const KeyCode& k : keys) s.Key(k);
  return s;
}

// Check boxes "Alpha", "Beta longer", "Gamma" at (5, 10): W = 16, frame rows 5..9, columns
// 10..27; marks in column 12, texts from column 15.
const DialogLines kChecks = Items({"Alpha", "Beta longer", "Gamma"});
// Radio buttons at (5, 10): W = 11 + 10 = 21, frame rows 5..13, columns 10..32; items rows
// 6..10, button row 12 with "< OK >" at 12..17 and "< Cancel >" at 22..31.
const DialogLines kRadios =
    Items({"Small size", "Medium size", "Large size", "Extra large!!!", "Custom"});

// Checked and Chosen suit scripts that close the dialog. Tests that look at the open box call
// Start and the dialog themselves, so that they can catch ScriptExhausted and then read the
// screen.
class Options : public testing::ScreenTest {
 protected:
  // Gives neighbouring cells different letters and attributes, so that a restore that is off by a
  // row or column shows up. One row down moves the letter by 5 and one column by 1. Attributes run
  // from 0x13 to 0x62.
  void FillScreen() {
    for (int row = 1; row <= 25; ++row)
      for (int col = 1; col <= 80; ++col) {
        WriteScreenByte(CellOffset(row, col), 'a' + (row * 5 + col) % 26);
        WriteScreenByte(CellOffset(row, col) + 1, 0x13 + (row + col * 3) % 0x50);
      }
  }
  void Start(Script script, bool mouse = false, int row = kTop, int col = kLeft) {
    // Resetting first keeps the screen and script of an earlier case out of this one, which
    // matters in the loops that open many dialogs within one test.
    ResetConsole();
    Run(std::move(script));
    if (mouse) StartMouse();
    Locate(row, col);
  }
  void ExpectCursor(int row, int col, bool visible) {
    EXPECT_EQ(CursorRow(), row);
    EXPECT_EQ(CursorCol(), col);
    EXPECT_EQ(textScreen.cursorVisible, visible);
  }
  // Runs the check boxes over a script; returns the states and how they were closed.
  std::vector<int> Checked(Script script, BasedArray<int> states, CheckBoxClose& closedBy,
                           bool mouse = false) {
    Start(std::move(script), mouse);
    CheckBoxDialog("Opts", kChecks, states, closedBy);
    return Values(states);
  }
  // The choice passed in is 4, so a result of 4 has to be earned by the script and not merely left
  // over.
  int Chosen(Script script, bool mouse = false, int startItem = 1) {
    Start(std::move(script), mouse);
    int choice = 4;  // ignored: the mark starts on startItem
    RadioButtonDialog("Size", kRadios, choice, startItem);
    return choice;
  }
};

TEST_F(Options, CheckBoxLayoutAndMarks) {
  Start(Script());
  // Only the value 1 is drawn as on. The 7 shows an empty mark and must still come back as 7,
  // since drawing does not normalise the caller's values.
  BasedArray<int> states = States({1, 0, 7});
  EXPECT_THROW(CheckBoxDialog("Opts", kChecks, states), ScriptExhausted);
  EXPECT_EQ(Text(5, 10, 27), "┌─┤Opts├─────────┐");
  EXPECT_EQ(Text(6, 10, 27), "│[X] Alpha       │");
  EXPECT_EQ(Text(7, 10, 27), "│[ ] Beta longer │");
  EXPECT_EQ(Text(8, 10, 27), "│[ ] Gamma       │");  // 7 is off
  EXPECT_EQ(Text(9, 10, 27), "└────────────────┘");
  for (int row = 6; row <= 8; ++row) ExpectAttr(row, 11, 26, kBox);
  for (int row = 6; row <= 9; ++row) ExpectAttr(row, 28, 28, kShadow);
  ExpectAttr(10, 11, 28, kShadow);
  ExpectCursor(6, 12, true);  // focus shown by the cursor only: no bar
  EXPECT_EQ(Values(states), (std::vector<int>{1, 0, 7}));
}

// A toggle replaces a state s by 1 - s: 1 becomes 0, 7 becomes -6, and a second toggle brings 7
// back. Four Downs followed by Space change item 3, so the cursor stops at the last item; wrapping
// would have reached item 2. TAB steps down like the Down key.
TEST_F(Options, CheckBoxKeys) {
  struct Case {
    std::vector<KeyCode> keys;
    std::vector<int> states;
    CheckBoxClose closedBy;
  } cases[] = {
      {{kSpace, kEnter}, {0, 0, 7}, CheckBoxClose::Enter},
      {{kSpace, kSpace, kEnter}, {1, 0, 7}, CheckBoxClose::Enter},
      {{kSpace, kEsc}, {0, 0, 7}, CheckBoxClose::Escape},  // ESC keeps the change
      {{kDown, kDown, kSpace, kEnter}, {1, 0, -6}, CheckBoxClose::Enter},
      {{kDown, kDown, kSpace, kSpace, kEnter}, {1, 0, 7}, CheckBoxClose::Enter},
      {{kDown, kDown, kDown, kDown, kSpace, kEnter}, {1, 0, -6}, CheckBoxClose::Enter},
      {{kUp, kSpace, kEnter}, {0, 0, 7}, CheckBoxClose::Enter},
      {{kTab, kSpace, kEnter}, {1, 1, 7}, CheckBoxClose::Enter},
      {{kTab, kTab, kUp, kSpace, kEsc}, {1, 1, 7}, CheckBoxClose::Escape},
      {{"x", ExtendedKey(scan::kRight), "P", "H", kEnter}, {1, 0, 7}, CheckBoxClose::Enter},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.keys.size() << " keys");
    // Starts from a value no case expects, so the dialog has to write the reason itself.
    CheckBoxClose closedBy = CheckBoxClose::Refused;
    EXPECT_EQ(Checked(After(c.keys), States({1, 0, 7}), closedBy), c.states);
    EXPECT_EQ(closedBy, c.closedBy);
  }
}

// The toggles are already in the caller's array although the dialog has not closed.
TEST_F(Options, CheckBoxMarkFollowsWithoutMovingTheCursor) {
  Start(After({kDown, kSpace, kDown, kSpace, kSpace}));
  BasedArray<int> states = States({1, 0, 7});
  EXPECT_THROW(CheckBoxDialog("Opts", kChecks, states), ScriptExhausted);
  EXPECT_EQ(Text(6, 11, 13), "[X]");
  EXPECT_EQ(Text(7, 11, 13), "[X]");
  EXPECT_EQ(Text(8, 11, 13), "[ ]");  // 7 -> -6 -> 7: off all along
  EXPECT_EQ(Values(states), (std::vector<int>{1, 1, 7}));
  ExpectCursor(8, 12, true);
}

// The page is saved after filling and before the call, so the comparison covers box and shadow
// alike. The attribute must be 0x1F afterwards, not the 0x70 of the box.
TEST_F(Options, ClosingRestoresTheScreenAndHidesTheCursorOnTheCorner) {
  for (bool radio : {false, true}) {
    SCOPED_TRACE(radio ? "radio" : "check");
    ResetConsole();
    FillScreen();
    const std::string before = Page0();
    Run(After({kDown, kEnter}));
    Locate(kTop, kLeft);
    if (radio) {
      int choice = 0;
      RadioButtonDialog("Size", kRadios, choice);
      EXPECT_EQ(choice, 2);
    } else {
      BasedArray<int> states = States({1, 0, 7});
      CheckBoxDialog("Opts", kChecks, states);
    }
    EXPECT_EQ(Page0(), before);
    EXPECT_EQ(textScreen.attribute, 0x1F);
    ExpectCursor(kTop, kLeft, false);
  }
}

TEST_F(Options, KeysTypedAheadAreNotDrained) {
  ResetConsole();
  Run(After({kSpace, kEnter}));
  // Polling here takes both keys out of the script. If the dialog discarded waiting keys on entry,
  // nothing would be left to close it and the call would throw.
  host_->Poll();
  host_->Poll();  // both keys wait in the buffer before the call
  Locate(kTop, kLeft);
  BasedArray<int> states = States({1, 0, 7});
  CheckBoxClose closedBy{};
  CheckBoxDialog("Opts", kChecks, states, closedBy);
  EXPECT_EQ(Values(states), (std::vector<int>{0, 0, 7}));
  EXPECT_EQ(closedBy, CheckBoxClose::Enter);

  ResetConsole();
  Run(After({kDown, kEnter}));
  host_->Poll();
  host_->Poll();
  Locate(kTop, kLeft);
  int choice = 0;
  RadioButtonDialog("Size", kRadios, choice);
  EXPECT_EQ(choice, 2);
}

// Clicks on the top and bottom frame rows fall inside the zone: they toggle nothing and leave the
// box open, while the side walls close it as a click outside. The place of the press counts, so a
// drag that starts on the frame toggles nothing. Tapping item 3 and then pressing Up and Space
// changes items 3 and 2, giving {1, 1, -6}. The right button closes without toggling, even on an
// item.
TEST_F(Options, CheckBoxMouse) {
  // Item zone: rows 5..9, columns 11..26.
  struct Case {
    const char* what;
    Script script;
    std::vector<int> states;
    CheckBoxClose closedBy;
  } cases[] = {
      {"click on an item toggles it",
       Taps().Tap(7, 20).Key(kEnter),
       {1, 1, 7},
       CheckBoxClose::Enter},
      {"and makes it current",
       Taps().Tap(8, 11).Key(kUp).Key(kSpace).Key(kEnter),
       {1, 1, -6},
       CheckBoxClose::Enter},
      {"the zone's last column", Taps().Tap(6, 26).Key(kEnter), {0, 0, 7}, CheckBoxClose::Enter},
      {"the top frame row is no item",
       Taps().Tap(5, 15).Key(kEnter),
       {1, 0, 7},
       CheckBoxClose::Enter},
      {"nor the bottom frame row", Taps().Tap(9, 15).Key(kEnter), {1, 0, 7}, CheckBoxClose::Enter},
      {"a drag from the frame onto an item",
       Script().PressAt(5, 15).Idle(2).MoveTo(7, 15).Idle(2).Release().Key(kEnter),
       {1, 0, 7},
       CheckBoxClose::Enter},
      {"the right wall is outside", Taps().Tap(7, 27), {1, 0, 7}, CheckBoxClose::ClickOutside},
      {"the left wall is outside", Taps().Tap(7, 10), {1, 0, 7}, CheckBoxClose::ClickOutside},
      {"a click outside keeps changes",
       Taps().Key(kSpace).Tap(20, 60),
       {0, 0, 7},
       CheckBoxClose::ClickOutside},
      {"the right button", Taps().Tap(7, 20, 1), {1, 0, 7}, CheckBoxClose::RightButton},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    CheckBoxClose closedBy = CheckBoxClose::Refused;
    EXPECT_EQ(Checked(c.script, States({1, 0, 7}), closedBy, true), c.states);
    EXPECT_EQ(closedBy, c.closedBy);
    EXPECT_EQ(host_->PointerCounter(), -1);  // as the call found it
  }
}

// The "< OK >" label starts one column in from the wall and "< Cancel >" ends against the right
// wall, which for W = 21 leaves four blanks between them.
TEST_F(Options, RadioLayout) {
  Start(Script());
  int choice = 4;
  EXPECT_THROW(RadioButtonDialog("Size", kRadios, choice), ScriptExhausted);
  EXPECT_EQ(Text(5, 10, 32), "┌─┤Size├──────────────┐");
  EXPECT_EQ(Text(6, 10, 32), "│(*)  Small size      │");  // starts at 1 whatever was passed
  EXPECT_EQ(Text(7, 10, 32), "│( )  Medium size     │");
  EXPECT_EQ(Text(9, 10, 32), "│( )  Extra large!!!  │");  // the last two do not widen
  EXPECT_EQ(Text(10, 10, 32), "│( )  Custom          │");
  EXPECT_EQ(Text(11, 10, 32), "│                     │");
  EXPECT_EQ(Text(12, 10, 32), "│ < OK >    < Cancel >│");
  EXPECT_EQ(Text(13, 10, 32), "└─────────────────────┘");
  ExpectAttr(12, 11, 31, kBox);
  for (int row = 6; row <= 13; ++row) ExpectAttr(row, 33, 33, kShadow);
  ExpectAttr(14, 11, 33, kShadow);
  ExpectCursor(6, 12, true);
}

// A plain "P" has the same code as the Down key's scan code, so the last case would give 2 if the
// letter were taken for the extended key. ESC gives 0 even after the mark has moved.
TEST_F(Options, RadioKeys) {
  struct Case {
    std::vector<KeyCode> keys;
    int choice;
  } cases[] = {
      {{kEnter}, 1},
      {{kDown, kEnter}, 2},
      {{kTab, kTab, kEnter}, 3},
      {{kDown, kDown, kDown, kDown, kDown, kDown, kEnter}, 5},  // no wrap at the last
      {{kUp, kEnter}, 1},                                       // nor at the first
      {{kDown, kDown, kUp, kEnter}, 2},
      {{kDown, kEsc}, 0},
      {{kSpace, "x", "P", ExtendedKey(scan::kRight), kEnter}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.keys.size() << " keys, choice " << c.choice);
    EXPECT_EQ(Chosen(After(c.keys)), c.choice);
  }
}

TEST_F(Options, RadioMarkMovesWithTheCursor) {
  Start(After({kDown, kDown}));
  int choice = 0;
  EXPECT_THROW(RadioButtonDialog("Size", kRadios, choice), ScriptExhausted);
  EXPECT_EQ(Text(6, 11, 13), "( )");
  EXPECT_EQ(Text(7, 11, 13), "( )");
  EXPECT_EQ(Text(8, 11, 13), "(*)");
  ExpectCursor(8, 12, true);
}

// None of the expected results is the 4 that Chosen passes in, so each comes from startItem and
// the keys.
TEST_F(Options, RadioStartItem) {
  EXPECT_EQ(Chosen(After({kEnter}), false, 3), 3);
  EXPECT_EQ(Chosen(After({kUp, kEnter}), false, 3), 2);
  EXPECT_EQ(Chosen(After({kEnter}), false, 9), 5);  // outside 1..n: the nearer end
  EXPECT_EQ(Chosen(After({kEnter}), false, -2), 1);
  EXPECT_EQ(Chosen(After({kEsc}), false, 3), 0);
}

// A button acts on release: sliding off OK before releasing leaves the dialog open, and sliding
// back on first still chooses it. Unlike the check boxes, clicks outside the zones do not close
// this dialog, and the right button is ignored. The frame row and the blank row lie in the item
// zone but select nothing.
TEST_F(Options, RadioMouse) {
  // Item zone rows 5..11, columns 11..31; OK zone 12..16 and Cancel zone 22..31 on row 12.
  struct Case {
    const char* what;
    Script script;
    int choice;  // -1: still open
  } cases[] = {
      {"click on an item", Taps().Tap(8, 25).Key(kEnter), 3},
      {"click on an item, then Cancel", Taps().Tap(8, 25).Tap(12, 22), 0},
      {"OK's first column", Taps().Tap(9, 14).Tap(12, 12), 4},
      {"OK's fifth column", Taps().Tap(12, 16), 1},
      {"OK's sixth column is outside", Taps().Tap(12, 17), -1},
      {"Cancel's last column", Taps().Tap(12, 31), 0},
      {"between the buttons", Taps().Tap(12, 20), -1},
      {"the blank row", Taps().Tap(11, 20).Key(kEnter), 1},
      {"a drag from the blank row onto an item",
       Script().PressAt(11, 20).Idle(2).MoveTo(8, 20).Idle(2).Release().Key(kEnter), 1},
      {"the top frame row", Taps().Tap(5, 20).Key(kEnter), 1},
      {"the right button", Taps().Tap(8, 25, 1).Key(kEnter), 1},
      {"OK pressed, slid off and released",
       Script().PressAt(12, 13).Idle(2).MoveTo(12, 20).Idle(2).Release(), -1},
      {"then ENTER", Script().PressAt(12, 13).Idle(2).MoveTo(12, 20).Idle(2).Release().Key(kEnter),
       1},
      {"OK pressed, slid off and back",
       Script().PressAt(12, 13).Idle(2).MoveTo(12, 19).Idle(2).MoveTo(12, 14).Idle(2).Release(), 1},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Chosen would let ScriptExhausted escape, so the cases that stay open call the dialog here
    // and catch it.
    if (c.choice >= 0) {
      EXPECT_EQ(Chosen(c.script, true), c.choice);
      EXPECT_EQ(host_->PointerCounter(), -1);
    } else {
      Start(c.script, true);
      int choice = 0;
      EXPECT_THROW(RadioButtonDialog("Size", kRadios, choice), ScriptExhausted);
      ExpectAttr(12, 12, 17, kBox);  // OK drawn normally again
      ExpectCursor(6, 12, true);
    }
  }
}

TEST_F(Options, RadioPressedButtonIsReversed) {
  // With no release in the script, the box is seen while Cancel is still held. Only that label is
  // reversed, and the cursor stays on the current item.
  Start(Script().PressAt(12, 25), true);  // ends with the button held on Cancel
  int choice = 0;
  EXPECT_THROW(RadioButtonDialog("Size", kRadios, choice), ScriptExhausted);
  ExpectAttr(12, 22, 31, kPressed);
  ExpectAttr(12, 12, 17, kBox);
  ExpectCursor(6, 12, true);
}

TEST_F(Options, RefusedArgumentsBeep) {
  // Bounds 1..0 make an empty array. The 23 lines are one more than fit: 22 items and two borders
  // take 24 rows, and the shadow takes row 25.
  const DialogLines none(1, 0);
  DialogLines many(1, 23);
  for (int i = 1; i <= 23; ++i) many(i) = "item " + std::to_string(i);
  struct Case {
    const char* what;
    DialogLines items;
    BasedArray<int> states;
  } cases[] = {
      {"no items", none, States({1})},
      {"23 check boxes", many, BasedArray<int>(1, 23)},
      {"states shorter than the items", kChecks, States({1, 1})},
      {"states from 2", kChecks, BasedArray<int>(2, {1, 1, 1})},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetConsole();
    FillScreen();
    const std::string before = Page0();
    // The empty script would make a dialog that opened by mistake throw at once.
    Run();
    const std::vector<int> was = Values(c.states);
    CheckBoxClose closedBy = CheckBoxClose::Enter;
    CheckBoxDialog("Opts", c.items, c.states, closedBy);
    EXPECT_EQ(closedBy, CheckBoxClose::Refused);
    EXPECT_EQ(Values(c.states), was);
    EXPECT_EQ(Page0(), before);
    // ASSERT rather than EXPECT, because the next line indexes the first tone and must not run
    // when there is none.
    ASSERT_EQ(host_->Tones().size(), 1u);
    EXPECT_EQ(host_->Tones()[0].frequency, 1000);
  }
  // A radio box needs four rows besides its items, so 21 items would take all 25 rows and leave
  // none for the shadow.
  many.Resize(1, 21);
  for (const DialogLines& items : {none, many}) {
    ResetConsole();
    Run();
    // Neither the 3 passed in nor the start item 2 survives: a refusal gives 0, the same result as
    // ESC.
    int choice = 3;
    RadioButtonDialog("Size", items, choice, 2);
    EXPECT_EQ(choice, 0);
    EXPECT_EQ(host_->Tones().size(), 1u);
  }
}

TEST_F(Options, BoxesMoveToFitTheScreen) {
  // Three check boxes (W 16) asked for at (23, 75): the box moves to (20, 61), frame rows
  // 20..24 and columns 61..78, its shadow in column 79 and on row 25.
  Start(Script(), false, 23, 75);
  BasedArray<int> states = States({1, 0, 7});
  EXPECT_THROW(CheckBoxDialog("Opts", kChecks, states), ScriptExhausted);
  EXPECT_EQ(Text(20, 61, 61), "┌");
  EXPECT_EQ(Text(24, 78, 78), "┘");
  ExpectAttr(25, 62, 79, kShadow);
  EXPECT_EQ(Text(21, 62, 70), "[X] Alpha");
  ExpectCursor(21, 63, true);

  Start(After({kEnter}), false, 23, 75);
  CheckBoxDialog("Opts", kChecks, states);
  ExpectCursor(23, 75, false);  // back on the caller's corner

  // The radio box (frame rows top..top + 8) asked for at row 20 goes up to row 16.
  Start(After({kDown}), false, 20, 5);
  int choice = 0;
  EXPECT_THROW(RadioButtonDialog("Size", kRadios, choice), ScriptExhausted);
  EXPECT_EQ(Text(16, 5, 5), "┌");
  EXPECT_EQ(Text(24, 5, 5), "└");
  EXPECT_EQ(Text(23, 6, 12), " < OK >");
  ExpectCursor(18, 7, true);

  // 22 check boxes fill rows 1..24 wherever they are asked for.
  DialogLines many(1, 22);
  for (int i = 1; i <= 22; ++i) many(i) = "item " + std::to_string(i);
  BasedArray<int> all(1, 22);
  Start(Script(), false, 12, 30);
  EXPECT_THROW(CheckBoxDialog("", many, all), ScriptExhausted);
  EXPECT_EQ(Text(1, 30, 30), "┌");
  EXPECT_EQ(Text(24, 30, 30), "└");
  EXPECT_EQ(Text(23, 35, 41), "item 22");
  ExpectAttr(25, 31, 42, kShadow);
}

TEST_F(Options, LongTextsAreCut) {
  // 80 characters exceed each limit tested here. A check-box text is cut to 71, so the frame spans
  // columns 1..78, the shadow takes 79 and column 80 stays untouched.
  const std::string long80(80, 'L');
  Start(Script(), false, 3, 1);
  BasedArray<int> states = States({0, 0});
  EXPECT_THROW(CheckBoxDialog(std::string(90, 'T'), Items({"short", long80}), states),
               ScriptExhausted);
  EXPECT_EQ(Text(3, 78, 78), "┐");  // W = 71 + 5 = 76
  EXPECT_EQ(Text(3, 1, 4), "┌─┤T");
  EXPECT_EQ(Text(3, 74, 78), "TTT├┐");  // the title cut to W - 3
  EXPECT_EQ(Text(5, 6, 77), std::string(71, 'L') + " ");
  ExpectAttr(5, 79, 79, kShadow);
  EXPECT_EQ(Text(5, 80, 80), " ");

  // Radio: the first items count with at most 66; the last two are cut at the wall.
  Start(Script(), false, 3, 40);
  int choice = 0;
  EXPECT_THROW(RadioButtonDialog("", Items({"one", "two", "three", long80, "five"}), choice),
               ScriptExhausted);
  // W = 18 (the buttons' least width), so the box stays at column 40.
  EXPECT_EQ(Text(3, 40, 40), "┌");
  // The three leading texts would give only 5 + 10 = 15, but the buttons need 18. The mark and its
  // blanks take 5 of those, which leaves 13 for the fourth text.
  EXPECT_EQ(Text(7, 40, 59), "│( )  " + std::string(13, 'L') + "│");
  EXPECT_EQ(Text(10, 41, 58), " < OK > < Cancel >");  // the buttons never overlap
  EXPECT_EQ(Text(12, 41, 59), std::string(19, ' '));  // shadow row below the frame only

  Start(Script(), false, 3, 40);
  EXPECT_THROW(RadioButtonDialog("", Items({long80, "b", "c"}), choice), ScriptExhausted);
  EXPECT_EQ(Text(3, 1, 1), "┌");  // W = 66 + 10: moved to column 1
  // The limit of 66 applies only to the width calculation. The drawn text runs up to the wall, so
  // 76 - 5 = 71 characters show.
  EXPECT_EQ(Text(4, 1, 78), "│(*)  " + std::string(71, 'L') + "│");
}

}  // namespace
}  // namespace varquen
