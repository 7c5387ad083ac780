// The question box: its layout from height and width, the field edited in place, the focus
// and the buttons, a question that scrolls, and the mouse on field, buttons and elsewhere.
#include <string>
#include <vector>

#include <varquen/dialogs/question_box.h>

#include "dialogs/box_shot.h"

namespace varquen {
namespace {

const KeyCode kEsc = "\x1b", kEnter = "\r", kTab = "\t", kBackspace = "\b";
const KeyCode kDown = ExtendedKey(scan::kDown), kUp = ExtendedKey(scan::kUp);
const KeyCode kPgDn = ExtendedKey(scan::kPgDn), kEnd = ExtendedKey(scan::kEnd);
const KeyCode kPgUp = ExtendedKey(scan::kPgUp);
const KeyCode kHome = ExtendedKey(scan::kHome), kDel = ExtendedKey(scan::kDel);
const KeyCode kLeft = ExtendedKey(scan::kLeft), kRight = ExtendedKey(scan::kRight);

// 10 rows by 40 at (3, 5): text rows 4..7, the field on row 9 from column 7 (36 wide),
// OK at column 13 and Cancel at 26 on row 11.
QuestionBoxForm Form() {
  QuestionBoxForm form;
  form.title = "Name";
  form.text = DialogLines(1, {"Your name:", "(as on the card)"});
  form.height = 10;
  form.width = 40;
  form.field = true;
  form.buttons = {"< OK >", "< Cancel >"};
  form.row = 3;
  form.col = 5;
  return form;
}
constexpr int kFieldRow = 9, kFieldLeft = 7, kButtonRow = 11, kCancelCol = 26;

Script Keys(const std::vector<KeyCode>& keys) {
  Script s;
  for (const KeyCode& k : keys) s.Key(k);
  return s;
}

// A click the box's alternate mouse and key polls cannot miss: the press held for two polls.
Script& Tap(Script& s, int row, int col, int button = 0) {
  return s.MoveTo(row, col).Press(button).Idle(2).Release(button);
}

struct Result {
  int button;
  std::string answer;
};

class QuestionBoxTest : public testing::BoxShotTest {
 protected:
  Result Ask(Script script, const QuestionBoxForm& form = Form(), std::string answer = "abc") {
    Run(std::move(script));
    StartMouse();
    int button = -1;
    QuestionBox(form, answer, button);
    return {button, answer};
  }
  void Show(Script script, const QuestionBoxForm& form = Form(), std::string answer = "abc") {
    Run(ShotAfter(std::move(script), this));
    StartMouse();
    int button = -1;
    EXPECT_THROW(QuestionBox(form, answer, button), ScriptExhausted);
    ShowShot();
  }
};

TEST_F(QuestionBoxTest, TitleTextFieldAndButtonsInABoxOfTheGivenSize) {
  Show(Script());
  EXPECT_EQ(Text(3, 5, 44), "┌─┤Name├───────────────────────────────┐");
  EXPECT_EQ(Text(4, 5, 44), "│ Your name:                           │");
  EXPECT_EQ(Text(5, 5, 44), "│ (as on the card)                     │");
  EXPECT_EQ(Text(kFieldRow, kFieldLeft, kFieldLeft + 4), "abc  ");
  EXPECT_EQ(Attr(kFieldRow, kFieldLeft + 20), 0x07);  // the field's whole width shows
  EXPECT_EQ(Text(kButtonRow, 13, 35), "< OK >       < Cancel >");
  EXPECT_EQ(Text(12, 5, 44), "└──────────────────────────────────────┘");
  EXPECT_EQ(CursorRow(), kFieldRow);
  EXPECT_EQ(CursorCol(), kFieldLeft + 3);  // after the default
}

TEST_F(QuestionBoxTest, TheFieldIsEditedInPlace) {
  struct Case {
    std::vector<KeyCode> keys;
    const char* answer;
  } cases[] = {
      {{"X", kEnter}, "abcX"},
      {{kLeft, "X", kEnter}, "abXc"},
      {{kHome, "X", kEnter}, "Xabc"},
      {{kHome, kRight, "X", kEnter}, "aXbc"},
      {{kHome, kDel, kEnter}, "bc"},
      {{kLeft, kLeft, kDel, kEnter}, "ac"},
      {{kDel, kEnter}, "abc"},  // nothing under the cursor at the end
      {{kBackspace, kEnter}, "ab"},
      {{kHome, kBackspace, kEnter}, "abc"},
      {{kHome, kEnd, "Y", kEnter}, "abcY"},
      {{kRight, kRight, "Z", kEnter}, "abcZ"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    const Result r = Ask(Keys(c.keys));
    EXPECT_EQ(r.button, 1);
    EXPECT_EQ(r.answer, c.answer);
  }
  QuestionBoxForm limited = Form();
  limited.maxLen = 4;
  limited.lowCode = '0';
  limited.highCode = '9';
  EXPECT_EQ(Ask(Keys({"x", "1", "2", kEnter}), limited, "ab").answer, "ab12");
  EXPECT_EQ(Ask(Keys({kHome, "5", kEnter}), limited, "1234").answer, "1234");
}

// In UTF-8 the cursor steps over whole characters (a mark with its letter, a broken byte
// alone), a typed key goes in as its UTF-8 and the bytes not edited come back as they came.
TEST_F(QuestionBoxTest, AUtf8FieldIsEditedByCharacters) {
  QuestionBoxForm form = Form();
  form.encoding = TextEncoding::Utf8;
  const std::string kDefault = "Größe 東京";
  struct Case {
    std::vector<KeyCode> keys;
    std::string start, answer;
  } cases[] = {
      {{kEnter}, kDefault, kDefault},
      {{kLeft, "X", kEnter}, kDefault, "Größe 東X京"},
      {{kBackspace, kBackspace, "-", kEnter}, kDefault, "Größe -"},
      {{kHome, kRight, kRight, kDel, kEnter}, kDefault, "Grße 東京"},
      {{kHome, "\x82", kEnd, "\x9c", kEnter}, kDefault, "éGröße 東京£"},  // é and £ typed
      {{kBackspace, kEnter}, "ae\u0301", "a"},
      {{kLeft, kBackspace, kEnter},
       "a\xff"
       "b",
       "ab"},
      {{kEnter}, "a\xff\xe4\xb8", "a\xff\xe4\xb8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    EXPECT_EQ(Ask(Keys(c.keys), form, c.start).answer, c.answer);
  }
  form.maxLen = 3;
  EXPECT_EQ(Ask(Keys({"x", "y", kEnter}), form, "東京").answer, "東京x");

  // The cursor stands in the column after the characters before it.
  Show(Keys({kLeft}), form, kDefault);
  EXPECT_EQ(Text(kFieldRow, kFieldLeft, kFieldLeft + 10), kDefault + " ");
  EXPECT_EQ(CursorCol(), kFieldLeft + 8);
  form.maskChar = '*';
  Show(Script(), form, kDefault);
  EXPECT_EQ(Text(kFieldRow, kFieldLeft, kFieldLeft + 8), "******** ");
  EXPECT_EQ(CursorCol(), kFieldLeft + 8);
}

// A field of 16 columns holding 20 wide characters: at the end 7 of them show and the
// cursor after them; from Home the first 8 fill it.
TEST_F(QuestionBoxTest, AUtf8FieldScrollsSidewaysByColumns) {
  QuestionBoxForm form = Form();
  form.encoding = TextEncoding::Utf8;
  form.buttons = {"< OK >"};
  form.width = 20;
  std::string wide;
  for (int i = 0; i < 20; ++i) wide += "中";
  Show(Script(), form, wide);
  EXPECT_EQ(Text(kFieldRow, kFieldLeft, kFieldLeft + 15), "中中中中中中中  ");
  EXPECT_EQ(CursorCol(), kFieldLeft + 14);
  Show(Keys({kHome}), form, wide);
  EXPECT_EQ(Text(kFieldRow, kFieldLeft, kFieldLeft + 15), "中中中中中中中中");
  Script click;
  Tap(click.Key(kHome), kFieldRow, kFieldLeft + 3).Key("x").Key(kEnter);  // the 2nd's right half
  EXPECT_EQ(Ask(click, form, wide).answer, "中x" + wide.substr(3));
}

// Title, text and buttons in UTF-8 fit the box by their columns: the longest line (23 columns,
// 32 bytes) and the buttons (12 columns for 16 bytes) make the box 27 wide, and the frame and
// the buttons stand where the columns put them.
TEST_F(QuestionBoxTest, Utf8TextsSizeTheBoxByColumns) {
  QuestionBoxForm form;
  form.title = "Größe";
  form.text = DialogLines(1, {"東京は晴れ – 25 € heute", "é"});
  form.buttons = {"< Ja >", "< Nein – ✗ >"};
  form.encoding = TextEncoding::Utf8;
  form.row = 3;
  form.col = 5;
  Show(Script(), form);
  EXPECT_EQ(Text(3, 5, 31), "┌─┤Größe├─────────────────┐");
  EXPECT_EQ(Text(4, 5, 31), "│ 東京は晴れ – 25 € heute │");
  EXPECT_EQ(Text(7, 5, 31), "│  < Ja >  < Nein – ✗ >   │");
  EXPECT_EQ(Text(8, 5, 31), "└─────────────────────────┘");
}

TEST_F(QuestionBoxTest, TheFocusMovesBetweenFieldAndButtons) {
  struct Case {
    std::vector<KeyCode> keys;
    int button;
    const char* answer;
  } cases[] = {
      {{kTab, kEnter}, 1, "abc"},
      {{kTab, kTab, kEnter}, 2, "abc"},
      {{kTab, kTab, kTab, "Z", kEnter}, 1, "abcZ"},  // round to the field
      {{kDown, kDown, kEnter}, 2, "abc"},            // Down and Up a stop, never round
      {{kDown, kDown, kDown, kEnter}, 2, "abc"},
      {{kUp, "Z", kEnter}, 1, "abcZ"},
      {{ExtendedKey(scan::kShiftTab), kUp, kEnter}, 1, "abc"},
      {{kTab, kUp, "Z", kEnter}, 1, "abcZ"},
      {{kPgDn, kEnter}, 2, "abc"},  // PgDn to the last button, PgUp to the field
      {{kTab, kTab, kPgUp, "Z", kEnter}, 1, "abcZ"},
      {{kTab, kLeft, "Z", kEnter}, 1, "abcZ"},  // Left from the first button to the field
      {{kTab, kRight, kEnter}, 2, "abc"},
      {{kTab, kTab, kRight, kEnter}, 2, "abc"},  // not past the last button
      {{kTab, kTab, kLeft, kLeft, "Z", kEnter}, 1, "abcZ"},
      {{kTab, " "}, 1, "abc"},
      {{"q", kEsc}, 0, "abcq"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.keys.size() << " keys to button " << c.button);
    const Result r = Ask(Keys(c.keys));
    EXPECT_EQ(r.button, c.button);
    EXPECT_EQ(r.answer, c.answer);
  }
}

TEST_F(QuestionBoxTest, AQuestionTooLongForTheScreenScrolls) {
  QuestionBoxForm form;
  DialogLines text(1, 40);
  for (int i = 1; i <= 40; ++i) text(i) = "line " + std::to_string(i);
  form.text = text;
  // Rows 2..24: 19 lines of text on rows 3..21, the button on row 23.
  Show(Script(), form);
  EXPECT_NE(RowText(3).find("line 1 "), std::string::npos);
  EXPECT_NE(RowText(21).find("line 19 "), std::string::npos);
  EXPECT_NE(RowText(24).find("└"), std::string::npos);
  EXPECT_NE(RowText(3).find("↑"), std::string::npos);
  EXPECT_NE(RowText(21).find("↓"), std::string::npos);
  Show(Keys({kDown, kDown}), form);
  EXPECT_NE(RowText(3).find("line 3 "), std::string::npos);
  Show(Keys({kEnd}), form);
  EXPECT_NE(RowText(21).find("line 40"), std::string::npos);
  Show(Keys({kPgDn, kUp}), form);
  EXPECT_NE(RowText(3).find("line 19 "), std::string::npos);
  EXPECT_EQ(Ask(Keys({kEnd, kEnter}), form).button, 1);
  // With two buttons Down first moves the focus, then (on the last) scrolls.
  form.buttons = {"< Yes >", "< No >"};
  Show(Keys({kDown, kDown}), form);
  EXPECT_NE(RowText(3).find("line 2 "), std::string::npos);
  EXPECT_EQ(Ask(Keys({kDown, kDown, kEnter}), form).button, 2);
}

// With the text a stop the focus starts there: its keys scroll it and move nothing else, TAB
// and Right move on, Left and Up from the first stop after it come back, ENTER there chooses
// the first button.
TEST_F(QuestionBoxTest, ATextThatIsAStopTakesTheFocusFirst) {
  QuestionBoxForm form;
  DialogLines text(1, 40);
  for (int i = 1; i <= 40; ++i) text(i) = "line " + std::to_string(i);
  form.text = text;
  form.buttons = {"< Yes >", "< No >"};
  form.textStop = true;
  form.focus = -1;
  struct Case {
    std::vector<KeyCode> keys;
    int button;
  } cases[] = {
      {{kEnter}, 1},
      {{kDown, kPgDn, kEnd, kTab, kTab, kEnter}, 2},
      {{kRight, kRight, kEnter}, 2},
      {{kTab, kLeft, kTab, kTab, kEnter}, 2},
      {{kTab, kTab, kPgUp, kTab, kEnter}, 1},
      {{ExtendedKey(scan::kShiftTab), kEnter}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.keys.size() << " keys to button " << c.button);
    EXPECT_EQ(Ask(Keys(c.keys), form).button, c.button);
  }
  Show(Keys({kDown, kDown}), form);
  EXPECT_NE(RowText(3).find("line 3 "), std::string::npos);
  EXPECT_FALSE(textScreen.cursorVisible);

  form.focus = 2;  // a stop, but the focus starts on No
  EXPECT_EQ(Ask(Keys({ExtendedKey(scan::kShiftTab), kEnter}), form).button, 1);
  EXPECT_EQ(Ask(Keys({kTab, kTab, kEnter}), form).button, 1);

  QuestionBoxForm field = Form();
  field.textStop = true;
  field.focus = -1;
  EXPECT_EQ(Ask(Keys({kTab, "Z", kTab, kUp, kUp, kTab, "Y", kEnter}), field).answer, "abcZY");
}

TEST_F(QuestionBoxTest, ALongFieldScrollsSideways) {
  QuestionBoxForm form = Form();
  form.buttons = {"< OK >"};
  form.width = 20;  // a field of 16
  const std::string alphabet = "abcdefghijklmnopqrstuvwxyz";
  Show(Script(), form, alphabet);
  EXPECT_EQ(Text(kFieldRow, kFieldLeft, kFieldLeft + 15), "lmnopqrstuvwxyz ");
  EXPECT_EQ(CursorCol(), kFieldLeft + 15);
  Show(Keys({kHome}), form, alphabet);
  EXPECT_EQ(Text(kFieldRow, kFieldLeft, kFieldLeft + 15), "abcdefghijklmnop");
  EXPECT_EQ(Ask(Keys({kHome, "-", kEnter}), form, alphabet).answer, "-" + alphabet);
}

TEST_F(QuestionBoxTest, MaskedFieldShowsTheMaskAndGivesTheText) {
  QuestionBoxForm form = Form();
  form.maskChar = '*';
  Show(Keys({"d"}), form);
  EXPECT_EQ(Text(kFieldRow, kFieldLeft, kFieldLeft + 4), "**** ");
  EXPECT_EQ(Ask(Keys({kLeft, "x", kEnter}), form).answer, "abxc");
}

TEST_F(QuestionBoxTest, MouseOnFieldAndButtonsOnlyTheLeftButtonCounts) {
  Script s;
  Tap(s, kFieldRow, kFieldLeft + 1).Key("X").Key(kEnter);
  EXPECT_EQ(Ask(s).answer, "aXbc");
  Script cancel;
  Tap(cancel, kButtonRow, kCancelCol + 3);
  EXPECT_EQ(Ask(cancel).button, 2);
  Script ignored;
  Tap(Tap(Tap(ignored, 20, 70), 4, 10), kButtonRow, kCancelCol + 3, 1).Key(kEnter);
  const Result r = Ask(ignored);
  EXPECT_EQ(r.button, 1);
  EXPECT_EQ(r.answer, "abc");
}

TEST_F(QuestionBoxTest, WithoutAFieldTheFocusIsOnTheButtons) {
  QuestionBoxForm form = Form();
  form.field = false;
  form.buttons = {"< Yes >", "< No >"};
  EXPECT_EQ(Ask(Keys({kEnter}), form).button, 1);
  EXPECT_EQ(Ask(Keys({kTab, kEnter}), form).button, 2);
  EXPECT_EQ(Ask(Keys({kTab, kTab, kEnter}), form).button, 1);
  EXPECT_EQ(Ask(Keys({kRight, kRight, kEnter}), form).button, 2);
  EXPECT_EQ(Ask(Keys({kDown, kDown, kEnter}), form).button, 2);
  EXPECT_EQ(Ask(Keys({kPgDn, kUp, kUp, kEnter}), form).button, 1);
  form.focus = 2;
  const Result r = Ask(Keys({"x", kEnter}), form);
  EXPECT_EQ(r.button, 2);
  EXPECT_EQ(r.answer, "abc");  // no field: the answer is left alone
}

TEST_F(QuestionBoxTest, ClosingRestoresTheScreenAndTheCursor) {
  for (int row = 1; row <= 25; ++row) {
    Locate(row, 1);
    PrintText(std::string(80, static_cast<char>('a' + row % 26)));
  }
  const std::string before = Page0();
  Run(Keys({"x", kEnter}));
  Locate(7, 9);
  std::string answer;
  int button = -1;
  QuestionBox(Form(), answer, button);
  EXPECT_EQ(Page0(), before);
  EXPECT_EQ(CursorRow(), 7);
  EXPECT_EQ(CursorCol(), 9);
  EXPECT_EQ(answer, "x");
}

}  // namespace
}  // namespace varquen
