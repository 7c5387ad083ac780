// The list box: its layout and scroll bar, the keys on the list and between the buttons, the
// marks, the mouse on entries, scroll bar and buttons (and the presses it ignores), fitting
// long lists and long questions to the screen.
#include <string>
#include <vector>

#include <varquen/dialogs/list_box.h>

#include "dialogs/box_shot.h"

namespace varquen {
namespace {

constexpr int kBox = 0x70, kHighlight = 0x07;
const KeyCode kEsc = "\x1b", kEnter = "\r", kTab = "\t", kSpace = " ";
const KeyCode kDown = ExtendedKey(scan::kDown), kUp = ExtendedKey(scan::kUp);
const KeyCode kPgDn = ExtendedKey(scan::kPgDn), kPgUp = ExtendedKey(scan::kPgUp);
const KeyCode kHome = ExtendedKey(scan::kHome), kEnd = ExtendedKey(scan::kEnd);
const KeyCode kLeft = ExtendedKey(scan::kLeft), kRight = ExtendedKey(scan::kRight);
const KeyCode kBackTab = ExtendedKey(scan::kShiftTab);

const std::vector<std::string> kFruit = {"apple", "banana", "cherry", "date", "elder",
                                         "fig",   "grape",  "Guava",  "kiwi", "lime"};

std::vector<ListBoxEntry> Entries(const std::vector<std::string>& texts) {
  std::vector<ListBoxEntry> entries;
  for (const std::string& t : texts) entries.push_back({t, false, {}});
  return entries;
}

// Ten fruit, four rows, at (3, 5): frame rows 3..12 (prompt 4, list 6..9, buttons 11), an
// entry's row 8 wide from column 13, the scroll bar in column 21.
ListBoxForm Form(ListMarks marks = ListMarks::None) {
  ListBoxForm form;
  form.title = "Fruit";
  form.prompt = DialogLines(1, {"Pick one:"});
  form.listHeight = 4;
  form.marks = marks;
  form.row = 3;
  form.col = 5;
  return form;
}
constexpr int kListTop = 6, kListLeft = 13, kBarCol = 21, kButtonRow = 11;

struct Result {
  int button, current;
};

class ListBoxTest : public testing::BoxShotTest {
 protected:
  Result Ask(Script script, std::vector<ListBoxEntry>& entries, const ListBoxForm& form = Form(),
             int current = 1) {
    Run(std::move(script));
    StartMouse();
    int button = -1;
    ListBox(form, entries, current, button);
    return {button, current};
  }
  // Runs the box until the script ends, leaving it on the screen.
  void Show(Script script, std::vector<ListBoxEntry>& entries, const ListBoxForm& form = Form()) {
    Run(ShotAfter(std::move(script), this));
    StartMouse();
    int current = 1, button = -1;
    EXPECT_THROW(ListBox(form, entries, current, button), ScriptExhausted);
    ShowShot();
  }
  // The texts of the list's four rows.
  std::vector<std::string> Shown() {
    std::vector<std::string> rows;
    for (int r = kListTop; r < kListTop + 4; ++r) rows.push_back(Text(r, kListLeft, kBarCol - 1));
    return rows;
  }
  std::string Bar() {
    std::string bar;
    for (int r = kListTop; r < kListTop + 4; ++r) bar += Text(r, kBarCol, kBarCol);
    return bar;
  }
};

// A click the box's alternate mouse and key polls cannot miss: the press held for two polls.
Script Tap(Script s, int row, int col, int button = 0) {
  s.MoveTo(row, col).Press(button).Idle(2).Release(button);
  return s;
}
Script Taps(std::initializer_list<std::pair<int, int>> places, const KeyCode& last = {}) {
  Script s;
  for (const auto& [row, col] : places) s = Tap(std::move(s), row, col);
  if (!last.empty()) s.Key(last);
  return s;
}

Script Keys(const std::vector<KeyCode>& keys) {
  Script s;
  for (const KeyCode& k : keys) s.Key(k);
  return s;
}

TEST_F(ListBoxTest, QuestionListScrollBarAndButtonsInOneFrame) {
  auto entries = Entries(kFruit);
  Show(Script(), entries);
  EXPECT_EQ(Text(3, 5, 29), "┌─┤Fruit├───────────────┐");
  EXPECT_EQ(Text(4, 5, 29), "│ Pick one:             │");
  EXPECT_EQ(Shown(), (std::vector<std::string>{" apple  ", " banana ", " cherry ", " date   "}));
  EXPECT_EQ(Bar(), "↑█▓↓");
  ExpectAttr(kListTop, kListLeft, kBarCol - 1, kHighlight);
  ExpectAttr(kListTop + 1, kListLeft, kBarCol - 1, kBox);
  EXPECT_EQ(Text(kButtonRow, 6, 28), "  < OK >  < Cancel >   ");
  EXPECT_EQ(Text(5, 5, 29), "│                       │");
  EXPECT_EQ(Text(12, 5, 29), "└───────────────────────┘");
  EXPECT_EQ(CursorRow(), kListTop);  // the focus on the current entry
  EXPECT_TRUE(textScreen.cursorVisible);
}

// UTF-8 entries are laid out by the columns they take: the widest, "東京  日本語", is 12
// columns (17 bytes), so the rows are 14 wide from column 10 and the bar is in column 24; the
// title is 17 columns (25 bytes) and leaves the box 25 wide, as the fruit's.
TEST_F(ListBoxTest, Utf8EntriesShowAsThemselvesInTheColumnsTheyTake) {
  auto entries = Entries({"Zürich", "東京  日本語", "5 € – é", "apple", "banana"});
  entries[1].help = "Japan – 東京";
  ListBoxForm form = Form();
  form.title = "Zeitzone – Europa";
  form.encoding = TextEncoding::Utf8;
  Show(Keys({kDown}), entries, form);
  EXPECT_EQ(Text(3, 5, 29), "┌─┤Zeitzone – Europa├───┐");
  EXPECT_EQ(Text(6, 5, 29), "│     Zürich       ↑    │");
  EXPECT_EQ(Text(7, 5, 29), "│     東京  日本語 █    │");
  EXPECT_EQ(Text(8, 5, 29), "│     5 € – é      ▓    │");
  EXPECT_EQ(Text(12, 5, 29), "└───────────────────────┘");
  EXPECT_EQ(Text(25, 1, 13), "Japan – 東京 ");  // the current entry's help
  ExpectAttr(7, 10, 23, kHighlight);            // both cells of each wide character
  ExpectAttr(8, 10, 23, kBox);
  // The bytes, what an output without UTF-8 shows: '?' in each cell of a character outside
  // code page 437, the code page's own where it has one.
  EXPECT_EQ(ScreenCharAt(7, 11), '?');
  EXPECT_EQ(ScreenCharAt(7, 12), '?');
  EXPECT_EQ(ScreenCharAt(8, 13), '?');   // €
  EXPECT_EQ(ScreenCharAt(8, 17), 0x82);  // é
  EXPECT_EQ(Ask(Keys({kDown, kEnter}), entries, form).current, 2);
}

// An entry wider than the screen is cut by columns: the 74 columns of a row hold a blank and
// 36 wide characters, and the 37th, which would take the row's last column and one beyond it,
// is left out whole.
TEST_F(ListBoxTest, AWideCharacterIsNeverHalvedAtTheBoxEdge) {
  std::string wide;
  for (int i = 0; i < 40; ++i) wide += "中";
  auto entries = Entries({wide});
  ListBoxForm form = Form();
  form.encoding = TextEncoding::Utf8;
  Show(Script(), entries, form);
  std::string row = " ";
  for (int i = 0; i < 36; ++i) row += "中";
  EXPECT_EQ(Text(6, 1, 78), "│ " + row + "  │");
  EXPECT_EQ(Text(3, 1, 1) + Text(3, 78, 78), "┌┐");
}

TEST_F(ListBoxTest, KeysMoveAndChoose) {
  struct Case {
    std::vector<KeyCode> keys;
    int button, current;
  } cases[] = {
      {{kEnter}, 1, 1},
      {{kDown, kDown, kUp, kEnter}, 1, 2},
      {{kUp, kEnter}, 1, 1},  // no wrap at either end
      {{kEnd, kDown, kEnter}, 1, 10},
      {{kEnd, kHome, kEnter}, 1, 1},
      {{kPgDn, kEnter}, 1, 5},  // a list's height of rows
      {{kPgDn, kPgDn, kPgDn, kEnter}, 1, 10},
      {{kEnd, kPgUp, kEnter}, 1, 7},  // one row less in a menu
      {{kTab, kEnter}, 1, 1},
      {{kDown, kTab, kTab, kEnter}, 2, 2},
      {{kTab, kTab, kSpace}, 2, 1},
      {{kTab, kTab, kTab, kDown, kEnter}, 1, 2},  // round to the list again
      {{kRight, kRight, kEnter}, 2, 1},
      {{kRight, kRight, kLeft, kEnter}, 1, 1},
      {{kLeft, kDown, kEnter}, 1, 2},  // Left on the list stays there
      {{kBackTab, kEnter}, 2, 1},
      {{kDown, kEsc}, 0, 2},
      // On a button Up and Down step between list and buttons, PgUp and PgDn go to the first
      // and the last, never round; Home and End leave the focus where it is.
      {{kTab, kDown, kEnter}, 2, 1},
      {{kTab, kTab, kDown, kEnter}, 2, 1},
      {{kTab, kPgDn, kEnter}, 2, 1},
      {{kTab, kTab, kUp, kEnter}, 1, 1},
      {{kTab, kUp, kDown, kEnter}, 1, 2},
      {{kTab, kTab, kPgUp, kDown, kEnter}, 1, 2},
      {{kTab, kTab, kHome, kEnd, kEnter}, 2, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case ending in button " << c.button << ", entry "
                                      << c.current << ", " << c.keys.size() << " keys");
    auto entries = Entries(kFruit);
    const Result r = Ask(Keys(c.keys), entries);
    EXPECT_EQ(r.button, c.button);
    EXPECT_EQ(r.current, c.current);
  }
}

// A letter (either case) moves to the next entry starting with it when the current one
// does, staying on the last such; from any other entry, to the first in the list; digits and
// other characters do nothing.
TEST_F(ListBoxTest, ALetterJumpsAmongTheEntriesStartingWithIt) {
  const std::vector<std::string> texts = {"Africa", "bay", "Europe", "  cape", "Etc", "Bay"};
  struct Case {
    int from;
    std::vector<KeyCode> keys;
    int current;
  } cases[] = {
      {1, {"e"}, 3},            // the first E
      {1, {"e", "E"}, 5},       // then the next after it
      {1, {"e", "e", "e"}, 5},  // and no further: the last one stays, not round
      {5, {"e"}, 5},
      {5, {"a"}, 1},  // from an entry of another letter: the first from the top
      {4, {"b"}, 2},  // even where one follows the current entry
      {2, {"B"}, 6},
      {1, {"c"}, 4},  // the first letter after leading blanks
      {3, {"z"}, 3},  // no entry: no move
      {1, {"1", "-", "_"}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "from " << c.from << ", " << c.keys.size() << " keys");
    auto entries = Entries(texts);
    auto keys = c.keys;
    keys.push_back(kEnter);
    EXPECT_EQ(Ask(Keys(keys), entries, Form(), c.from).current, c.current);
  }
  auto entries = Entries({"1st", "2nd"});  // digits do not jump where entries start with them
  EXPECT_EQ(Ask(Keys({"2", kEnter}), entries).current, 1);
}

// Right leaves a menu's list for the buttons; a list with marks keeps the focus.
TEST_F(ListBoxTest, RightOnAListWithMarksStaysOnTheList) {
  auto entries = Entries(kFruit);
  const Result r = Ask(Keys({kRight, kDown, kSpace, kEnter}), entries, Form(ListMarks::Check));
  EXPECT_EQ(r.button, 1);
  EXPECT_TRUE(entries[1].on);
}

// PgUp: a list with marks moves its height of rows, a menu of one row still one.
TEST_F(ListBoxTest, PgUpInListsWithMarksAndOneRowMenus) {
  auto entries = Entries(kFruit);
  EXPECT_EQ(Ask(Keys({kEnd, kPgUp, kEnter}), entries, Form(ListMarks::Check)).current, 6);
  ListBoxForm one = Form();
  one.listHeight = 1;
  EXPECT_EQ(Ask(Keys({kEnd, kPgUp, kEnter}), entries, one).current, 9);
}

TEST_F(ListBoxTest, TheShownPartFollowsTheCurrentEntry) {
  auto entries = Entries(kFruit);
  Show(Keys({kEnd}), entries);
  EXPECT_EQ(Shown(), (std::vector<std::string>{" grape  ", " Guava  ", " kiwi   ", " lime   "}));
  EXPECT_EQ(Bar(), "↑▓█↓");
  ExpectAttr(kListTop + 3, kListLeft, kBarCol - 1, kHighlight);

  Show(Keys({kEnd, kUp, kUp, kUp, kUp}), entries);  // one row up from the top of the part
  EXPECT_EQ(Text(kListTop, kListLeft, kBarCol - 1), " fig    ");
}

TEST_F(ListBoxTest, MarksToggleAndComeBackWhicheverWayTheBoxCloses) {
  auto entries = Entries(kFruit);
  entries[1].on = true;
  Ask(Keys({kSpace, kDown, kSpace, kDown, kSpace, kSpace, kTab, kTab, kEnter}), entries,
      Form(ListMarks::Check));
  EXPECT_TRUE(entries[0].on);
  EXPECT_FALSE(entries[1].on);
  EXPECT_FALSE(entries[2].on);

  Show(Script(), entries, Form(ListMarks::Check));
  EXPECT_EQ(Text(kListTop, 11, 22), " [X] apple  ");
  EXPECT_EQ(Text(kListTop + 1, 11, 22), " [ ] banana ");

  auto radio = Entries(kFruit);
  radio[4].on = true;
  const Result r =
      Ask(Keys({kDown, kSpace, kDown, kDown, kSpace, kEnter}), radio, Form(ListMarks::Radio));
  EXPECT_EQ(r.button, 1);
  for (std::size_t i = 0; i < radio.size(); ++i) EXPECT_EQ(radio[i].on, i == 3) << i;
}

TEST_F(ListBoxTest, MouseOnTheScrollBarScrollsAndOnEntriesAndButtonsAnswers) {
  struct Case {
    const char* what;
    Script script;
    int button, current;
  } cases[] = {
      {"down arrow twice: the part moves, the current entry with it",
       Taps({{kListTop + 3, kBarCol}, {kListTop + 3, kBarCol}}, kEnter), 1, 3},
      {"track below the block: a page", Taps({{kListTop + 2, kBarCol}}, kEnter), 1, 5},
      {"page, then up arrow: the current entry still shown stays",
       Taps({{kListTop + 2, kBarCol}, {kListTop, kBarCol}}, kEnter), 1, 5},
      {"a menu entry clicked is chosen", Taps({{kListTop + 2, kListLeft + 3}}), 1, 3},
      {"pressed on one entry, released on another: not chosen",
       Script()
           .PressAt(kListTop + 2, kListLeft + 3)
           .Idle(2)
           .ReleaseAt(kListTop + 3, kListLeft + 3)
           .Key(kEsc),
       0, 3},
      {"Cancel clicked", Taps({{kButtonRow, 17}}), 2, 1},
      {"outside, on the frame, on the question, the right button: nothing",
       Tap(Taps({{20, 60}, {3, 10}, {4, 8}}), kListTop + 1, kListLeft + 2, 1).Key(kEsc), 0, 1},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto entries = Entries(kFruit);
    const Result r = Ask(std::move(c.script), entries);
    EXPECT_EQ(r.button, c.button);
    EXPECT_EQ(r.current, c.current);
  }

  auto entries = Entries(kFruit);
  Show(Taps({{kListTop + 3, kBarCol}}), entries);
  EXPECT_EQ(Text(kListTop, kListLeft, kBarCol - 1), " banana ");
}

TEST_F(ListBoxTest, ClicksOnCheckBoxesToggleThemAndOthersDoNot) {
  auto entries = Entries(kFruit);
  // With marks the rows are 12 wide, from column 11.
  const Script s = Tap(Taps({{kListTop + 1, 12}, {kListTop + 2, 12}, {kListTop + 2, 18}, {22, 70}}),
                       kListTop, 12, 1);
  const Result r = Ask(Script(s).Key(kEsc), entries, Form(ListMarks::Check));
  EXPECT_EQ(r.button, 0);
  EXPECT_EQ(r.current, 3);
  EXPECT_FALSE(entries[0].on);
  EXPECT_TRUE(entries[1].on);
  EXPECT_FALSE(entries[2].on);
}

TEST_F(ListBoxTest, ClosingRestoresTheScreenAndTheCursor) {
  for (int row = 1; row <= 25; ++row) {
    Locate(row, 1);
    PrintText(std::string(80, static_cast<char>('a' + row % 26)));
  }
  const std::string before = Page0();
  auto entries = Entries(kFruit);
  Run(Keys({kDown, kEnter}));
  Locate(7, 9);
  int current = 1, button = -1;
  ListBox(Form(), entries, current, button);
  EXPECT_EQ(Page0(), before);
  EXPECT_EQ(CursorRow(), 7);
  EXPECT_EQ(CursorCol(), 9);
  EXPECT_EQ(current, 2);
}

TEST_F(ListBoxTest, LongListsAndLongQuestionsKeepToTheScreen) {
  std::vector<std::string> many;
  for (int i = 1; i <= 100000; ++i) many.push_back("entry " + std::to_string(i));
  auto entries = Entries(many);
  ListBoxForm form;  // no sizes: centred, as tall as the screen allows
  DialogLines prompt(1, 30);
  for (int i = 1; i <= 30; ++i) prompt(i) = "line " + std::to_string(i);
  form.prompt = prompt;
  const Result r = Ask(Keys({kEnd, kUp, kEnter}), entries, form);
  EXPECT_EQ(r.current, 99999);

  Show(Keys({kEnd}), entries, form);
  // Rows 2..24: the list keeps three rows, the question starts at its first line in the rows left.
  EXPECT_EQ(Text(2, 1, 80).find("┌"), Text(24, 1, 80).find("└"));
  EXPECT_NE(RowText(3).find("line 1 "), std::string::npos);
  EXPECT_NE(RowText(17).find("line 15"), std::string::npos);
  EXPECT_EQ(RowText(18).find("line 16"), std::string::npos);
  EXPECT_NE(RowText(21).find("entry 100000"), std::string::npos);
}

// 60 lines over two entries: the list keeps its two rows, the question rows 3..18 in columns
// 30..50 with its scroll bar in column 51; on a button Home and End scroll it, and Down and
// PgDn on the last; on the list the keys move the list.
TEST_F(ListBoxTest, AQuestionTooLongForTheScreenScrolls) {
  DialogLines prompt(1, 60);
  for (int i = 1; i <= 60; ++i) prompt(i) = "line " + std::to_string(i);
  ListBoxForm form;
  form.prompt = prompt;
  const auto shows = [this](int row, const std::string& line) {
    return Text(row, 30, 50).rfind(line + " ", 0) == 0;
  };
  struct Case {
    const char* what;
    Script script;
    int firstLine;
  } cases[] = {
      {"at first, the first lines", Script(), 1},
      {"End on a button: the last line on the last row", Keys({kTab, kEnd}), 45},
      {"Down and PgDn on the last button", Keys({kTab, kTab, kDown, kPgDn}), 18},
      {"Down and PgDn on the first button move the focus", Keys({kTab, kDown, kTab, kPgDn}), 1},
      {"End, Home", Keys({kTab, kEnd, kHome}), 1},
      {"the keys on the list move the list", Keys({kPgDn, kEnd, kDown}), 1},
      {"the bar's down arrow", Taps({{18, 51}}), 2},
      {"the bar's track below the block", Taps({{10, 51}}), 17},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto entries = Entries({"a x", "b y"});
    Show(std::move(c.script), entries, form);
    EXPECT_TRUE(shows(3, "line " + std::to_string(c.firstLine))) << Text(3, 30, 50);
    EXPECT_TRUE(shows(18, "line " + std::to_string(c.firstLine + 15))) << Text(18, 30, 50);
    EXPECT_EQ(Text(3, 51, 51) + Text(18, 51, 51), "↑↓");
    EXPECT_NE(RowText(20).find("a x"), std::string::npos);
  }
  auto entries = Entries({"a x", "b y"});
  const Result r = Ask(Keys({kTab, kEnd, kRight, kEnter}), entries, form);
  EXPECT_EQ(r.button, 2);  // the buttons still answer
}

// With the prompt a stop the focus starts there: its keys scroll it and move nothing else, TAB
// reaches the list, PgUp on a button the prompt again, ENTER there chooses the first button.
TEST_F(ListBoxTest, APromptThatIsAStopTakesTheFocusFirst) {
  ListBoxForm form = Form();
  form.textStop = true;
  form.focus = -1;
  struct Case {
    std::vector<KeyCode> keys;
    int button, current;
  } cases[] = {
      {{kEnter}, 1, 1},
      {{kDown, kEnd, kTab, kDown, kEnter}, 1, 2},
      {{kTab, kTab, kTab, kEnter}, 2, 1},
      {{kTab, kTab, kPgUp, kTab, kDown, kEnter}, 1, 2},
      {{kBackTab, kEnter}, 2, 1},
      {{kRight, kDown, kEnter}, 1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.keys.size() << " keys to button " << c.button);
    auto entries = Entries(kFruit);
    const Result r = Ask(Keys(c.keys), entries, form);
    EXPECT_EQ(r.button, c.button);
    EXPECT_EQ(r.current, c.current);
  }
}

TEST_F(ListBoxTest, AnEmptyListStillAnswersWithItsButtons) {
  std::vector<ListBoxEntry> none;
  EXPECT_EQ(Ask(Keys({kDown, kSpace, "a", kEnter}), none).button, 1);
  const Result r = Ask(Keys({kTab, kTab, kEnter}), none);
  EXPECT_EQ(r.button, 2);
  EXPECT_EQ(r.current, 0);
}

}  // namespace
}  // namespace varquen
