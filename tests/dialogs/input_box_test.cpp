// The input box: layouts, the selected default, append-only editing, the code range and the
// length limit, the three outcomes, the OK button, the masked echo and arguments out of range.
#include <string>
#include <vector>

#include <varquen/dialogs/input_box.h>

#include "support/screen_test.h"

namespace varquen {
namespace {

constexpr int kBox = 0x70;
constexpr int kSelected = 0x07;  // boxBack on boxFore
constexpr int kShadow = 0x08;
const KeyCode kEsc = "\x1b", kEnter = "\r", kBackspace = "\b";
const std::string kPrompt10 = "File name:";
const std::string kAcceptedEmpty = "\r";

class Input : public testing::ScreenTest {
 protected:
  void FillScreen() {
    for (int row = 1; row <= 25; ++row)
      for (int col = 1; col <= 80; ++col) {
        WriteScreenByte(CellOffset(row, col), 'a' + (row * 7 + col) % 26);
        WriteScreenByte(CellOffset(row, col) + 1, 0x12 + (row + 2 * col) % 0x50);
      }
  }
  // Runs the box over keys typed after its drain; returns the text it gives back.
  std::string Answer(const std::vector<KeyCode>& keys, std::string text = "", int maxLen = 20,
                     int low = 32, int high = 255, int mask = 0) {
    ResetConsole();
    Script s;
    s.Idle(2);
    for (const KeyCode& k : keys) s.Key(k);
    Run(s);
    InputBox(kPrompt10, text, maxLen, low, high, mask);
    return text;
  }
  // Opens the box with keys typed and leaves it waiting, to look at the screen.
  void Leave(const std::vector<KeyCode>& keys, std::string text = "", int maxLen = 20,
             int mask = 0) {
    ResetConsole();
    Script s;
    s.Idle(2);
    for (const KeyCode& k : keys) s.Key(k);
    Run(s);
    EXPECT_THROW(InputBox(kPrompt10, text, maxLen, 32, 255, mask), ScriptExhausted);
  }
  void ExpectCursor(int row, int col) {
    EXPECT_EQ(CursorRow(), row);
    EXPECT_EQ(CursorCol(), col);
    EXPECT_TRUE(textScreen.cursorVisible);
  }
};

TEST_F(Input, Layouts) {
  struct Case {
    int promptLength, maxLen;
    int left, right;            // the box's frame columns (rows 8 and 14)
    int fieldLeft, fieldRight;  // the field's frame columns (rows 9 and 11)
    int buttonCol;
  } cases[] = {
      {10, 20, 21, 60, 34, 56, 37},
      {5, 10, 28, 52, 36, 48, 36},  // left R(28.5) = 28, button R(36.5) = 36
      {30, 37, 2, 78, 35, 74, 36},  // the widest box: P + maxLen = 67
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "prompt " << c.promptLength << ", maxLen " << c.maxLen);
    ResetConsole();
    Run();
    const std::string prompt(static_cast<std::size_t>(c.promptLength), 'p');
    std::string text;
    EXPECT_THROW(InputBox(prompt, text, c.maxLen, 32, 255), ScriptExhausted);
    EXPECT_EQ(Text(8, c.left, c.left), "┌");
    EXPECT_EQ(Text(8, c.right, c.right), "┐");
    EXPECT_EQ(Text(14, c.left, c.left), "└");
    EXPECT_EQ(Text(14, c.right, c.right), "┘");
    EXPECT_EQ(Text(10, c.left + 2, c.left + 1 + c.promptLength), prompt);
    EXPECT_EQ(Text(9, c.fieldLeft, c.fieldLeft), "┌");
    EXPECT_EQ(Text(9, c.fieldRight, c.fieldRight), "┐");
    EXPECT_EQ(Text(10, c.fieldLeft, c.fieldLeft), "│");
    EXPECT_EQ(Text(10, c.fieldRight, c.fieldRight), "│");
    EXPECT_EQ(Text(11, c.fieldLeft, c.fieldLeft), "└");
    EXPECT_EQ(Text(11, c.fieldRight + 1, c.fieldRight + 1), " ");  // no shadow on the field
    EXPECT_EQ(Text(12, c.left, c.left), "├");
    EXPECT_EQ(Text(12, c.right, c.right), "┤");
    EXPECT_EQ(Text(13, c.buttonCol, c.buttonCol + 5), "< OK >");
    ExpectAttr(13, c.buttonCol, c.buttonCol + 5, kBox);
    for (int row = 9; row <= 14; ++row) ExpectAttr(row, c.right + 1, c.right + 1, kShadow);
    ExpectAttr(15, c.left + 1, c.right + 1, kShadow);
    ExpectAttr(8, c.right + 1, c.right + 1, 0x07);
    ExpectCursor(10, c.fieldLeft + 1);
  }
}

TEST_F(Input, ListedGeometryInFull) {
  Leave({}, "");
  EXPECT_EQ(Text(10, 23, 32), kPrompt10);
  EXPECT_EQ(Text(9, 34, 56), "┌─────────────────────┐");
  EXPECT_EQ(Text(10, 35, 55), std::string(21, ' '));
  ExpectAttr(10, 35, 55, kBox);
  EXPECT_EQ(Text(13, 37, 42), "< OK >");
  ExpectCursor(10, 35);
}

TEST_F(Input, DefaultIsSelectedUntilTouched) {
  Leave({}, "abc");
  EXPECT_EQ(Text(10, 35, 38), "abc ");
  ExpectAttr(10, 35, 37, kSelected);
  ExpectAttr(10, 38, 38, kBox);
  ExpectCursor(10, 38);

  Leave({"x"}, "abc");  // the first character replaces the whole default
  EXPECT_EQ(Text(10, 35, 38), "x   ");
  ExpectAttr(10, 35, 37, kBox);
  ExpectCursor(10, 36);

  Leave({kBackspace}, "abc");  // BACKSPACE unselects and drops the last character
  EXPECT_EQ(Text(10, 35, 38), "ab  ");
  ExpectAttr(10, 35, 37, kBox);
  ExpectCursor(10, 37);

  EXPECT_EQ(Answer({"x", kEnter}, "abc"), "x");
  EXPECT_EQ(Answer({kBackspace, kEnter}, "abc"), "ab");
  EXPECT_EQ(Answer({kBackspace, "z", kEnter}, "abc"), "abz");  // no longer selected
  EXPECT_EQ(Answer({kBackspace, kBackspace, kBackspace, kBackspace, "q", kEnter}, "abc"), "q");
}

TEST_F(Input, Outcomes) {
  struct Case {
    const char* what;
    std::vector<KeyCode> keys;
    std::string in, out;
  } cases[] = {
      {"ESC with a default", {kEsc}, "abc", ""},
      {"ESC after typing", {"h", "i", kEsc}, "", ""},
      {"ENTER on an empty field", {kEnter}, "", kAcceptedEmpty},
      {"ENTER with the default untouched", {kEnter}, "abc", "abc"},
      {"ENTER after emptying the field", {kBackspace, kBackspace, kEnter}, "ab", kAcceptedEmpty},
      {"typed text", {"h", "i", kEnter}, "", "hi"},
      {"a 13 passed back in is empty", {kEnter}, kAcceptedEmpty, kAcceptedEmpty},
      {"and is not shown as a default", {"k", kEnter}, kAcceptedEmpty, "k"},
      {"SPACE is a character", {" ", "a", kEnter}, "", " a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Answer(c.keys, c.in), c.out);
  }
}

TEST_F(Input, ClosingRestoresTheScreen) {
  FillScreen();
  const std::string before = Page0();
  Run(Script().Idle(2).Text("abc").Key(kEnter));
  std::string text;
  InputBox(kPrompt10, text, 20, 32, 255);
  EXPECT_EQ(text, "abc");
  EXPECT_EQ(Page0(), before);
  EXPECT_EQ(textScreen.attribute, 0x1F);  // deskFore on deskBack
  ExpectCursor(10, 38);                   // left where the box had it
}

TEST_F(Input, LengthLimitComesBeforeTheReplacement) {
  EXPECT_EQ(Answer({"x", kEnter}, "abcde", 5), "abcde");  // full: typing cannot replace it
  EXPECT_EQ(Answer({kBackspace, "x", kEnter}, "abcde", 5), "abcdx");
  EXPECT_EQ(Answer({"1", "2", "3", "4", "5", "6", "7", kEnter}, "", 5), "12345");
}

TEST_F(Input, CodeRange) {
  EXPECT_EQ(Answer({"1", "a", "2", "Z", "/", ":", "3", kEnter}, "", 20, 48, 57), "123");
  EXPECT_EQ(Answer({"A", "z", "M", kEnter}, "", 20, 'A', 'Z'), "AM");
  // A letter out of range leaves the default selected: the next digit still replaces it.
  EXPECT_EQ(Answer({"a", "7", kEnter}, "42", 20, 48, 57), "7");
  // CP437 codes above 127 are taken by their byte value.
  EXPECT_EQ(Answer({"\x82", "e", kEnter}, "", 20, 128, 255), "\x82");
}

TEST_F(Input, ExtendedKeysDoNothing) {
  const std::vector<KeyCode> keys = {ExtendedKey(scan::kLeft), ExtendedKey(scan::kRight),
                                     ExtendedKey(scan::kHome), ExtendedKey(scan::kEnd),
                                     ExtendedKey(scan::kDel),  ExtendedKey(scan::kUp),
                                     ExtendedKey(scan::kF1)};
  std::vector<KeyCode> thenEnter = keys, thenType = keys;
  thenEnter.push_back(kEnter);
  thenType.insert(thenType.end(), {"z", kEnter});
  EXPECT_EQ(Answer(thenEnter, "abc"), "abc");
  EXPECT_EQ(Answer(thenType, "abc"), "z");  // the default is still selected
  Leave(keys, "abc");
  ExpectAttr(10, 35, 37, kSelected);
  ExpectCursor(10, 38);
}

TEST_F(Input, TypedAheadEnterIsDrained) {
  Run(Script().Key(kEnter).Idle(3).Key(kEsc));
  host_->Poll();  // ENTER waits in the keyboard buffer before the call
  std::string text = "abc";
  InputBox(kPrompt10, text, 20, 32, 255);
  EXPECT_EQ(text, "");  // answered by ESC
}

TEST_F(Input, OkButton) {
  // "< OK >" on row 13, columns 37..42; the hit range is 37..42.
  struct Case {
    const char* what;
    Script script;
    std::string in;
    bool closes;
    std::string out;
  } cases[] = {
      {"click on an empty field", Script().Idle(2).Click(13, 40), "", true, kAcceptedEmpty},
      {"click with a default", Script().Idle(2).Click(13, 37), "abc", true, "abc"},
      {"click on the last column", Script().Idle(2).Click(13, 42), "abc", true, "abc"},
      {"click beside the label", Script().Idle(2).Click(13, 43), "abc", false, ""},
      {"slid off, then released",
       Script().Idle(2).PressAt(13, 40).Idle(2).MoveTo(13, 50).Idle(2).Release(), "abc", false, ""},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetConsole();
    Run(c.script);
    StartMouse();
    std::string text = c.in;
    if (c.closes) {
      InputBox(kPrompt10, text, 20, 32, 255);
      EXPECT_EQ(text, c.out);
      EXPECT_EQ(host_->PointerCounter(), -1);  // the button press's hide
    } else {
      EXPECT_THROW(InputBox(kPrompt10, text, 20, 32, 255), ScriptExhausted);
      ExpectAttr(13, 37, 42, kBox);
      ExpectCursor(10, 35 + static_cast<int>(c.in.size()));  // the cursor stays in the field
      EXPECT_EQ(host_->PointerCounter(), 0);
    }
  }
}

TEST_F(Input, KeysLeaveThePointerShown) {
  for (const KeyCode& key : {kEsc, kEnter}) {
    ResetConsole();
    Run(Script().Idle(2).Key("a").Key(kBackspace).Key(key));
    StartMouse();
    std::string text;
    InputBox(kPrompt10, text, 20, 32, 255);
    EXPECT_EQ(host_->PointerCounter(), 0);
  }
}

TEST_F(Input, MaskedEcho) {
  Leave({}, "secret", 20, '*');
  EXPECT_EQ(Text(10, 35, 41), "****** ");
  ExpectAttr(10, 35, 40, kSelected);

  Leave({"p", "w", "1", "2", kBackspace}, "", 20, '*');
  EXPECT_EQ(Text(10, 35, 39), "***  ");
  ExpectCursor(10, 38);
  EXPECT_EQ(RowText(10).find("pw"), std::string::npos);

  Leave({kBackspace}, "secret", 20, 7);  // any CP437 glyph; BACKSPACE unselects it masked
  EXPECT_EQ(Text(10, 35, 41), "•••••  ");
  ExpectAttr(10, 35, 40, kBox);

  EXPECT_EQ(Answer({"p", "w", kEnter}, "", 20, 32, 255, '*'), "pw");
  EXPECT_EQ(Answer({kEnter}, "secret", 20, 32, 255, '*'), "secret");
  Leave({"a", "b"}, "", 20, 1000);  // a mask code that is no glyph shows '*'
  EXPECT_EQ(Text(10, 35, 37), "** ");
}

// A box that can take no character still opens and tells its three outcomes apart.
TEST_F(Input, ABoxThatTakesNoCharacterStillAnswers) {
  struct Case {
    const char* what;
    int maxLen, low, high;
  } cases[] = {
      {"maxLen 0", 0, 32, 255},
      {"negative maxLen", -3, 32, 255},
      {"empty code range", 20, 58, 48},
      {"range above every code", 20, 256, 400},
      {"range below every code", 20, -10, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Answer({"x", kEnter}, "abc", c.maxLen, c.low, c.high), "abc");
    EXPECT_EQ(Answer({"x", kEnter}, "", c.maxLen, c.low, c.high), kAcceptedEmpty);
    EXPECT_EQ(Answer({kEsc}, "abc", c.maxLen, c.low, c.high), "");
    EXPECT_TRUE(host_->Tones().empty());
    ResetConsole();
    Run(Script().Idle(2));
    std::string text = "abc";
    EXPECT_THROW(InputBox(kPrompt10, text, c.maxLen, c.low, c.high), ScriptExhausted);
    EXPECT_EQ(Text(13, 37, 42), "< OK >");  // the box is open (both widths centre it there)
  }
}

TEST_F(Input, OversizedArgumentsAreCutToFit) {
  // Prompt 50 + maxLen 30 > 67: maxLen becomes 17 and the box is the widest one.
  ResetConsole();
  Run(Script().Idle(2).Text(std::string(25, 'k')).Key(kEnter));
  std::string text;
  InputBox(std::string(50, 'p'), text, 30, 32, 255);
  EXPECT_EQ(text, std::string(17, 'k'));

  ResetConsole();
  Run(Script().Idle(2));
  EXPECT_THROW(InputBox(std::string(50, 'p'), text, 30, 32, 255), ScriptExhausted);
  EXPECT_EQ(Text(8, 2, 2), "┌");
  EXPECT_EQ(Text(8, 78, 78), "┐");
  EXPECT_EQ(Text(9, 55, 55), "┌");  // field frame from left + 3 + P
  EXPECT_EQ(Text(9, 74, 74), "┐");
  ExpectAttr(15, 3, 79, kShadow);
  EXPECT_EQ(Text(8, 80, 80), " ");  // nothing wrapped into column 80

  // A prompt of 70 is shown cut to 66 and leaves a field of one character.
  ResetConsole();
  Run(Script().Idle(2).Text("ab").Key(kEnter));
  text.clear();
  InputBox(std::string(66, 'p') + "QRST", text, 10, 32, 255);
  EXPECT_EQ(text, "a");

  ResetConsole();
  Run(Script().Idle(2));
  text.clear();
  EXPECT_THROW(InputBox(std::string(66, 'p') + "QRST", text, 10, 32, 255), ScriptExhausted);
  EXPECT_EQ(RowText(10).find('Q'), std::string::npos);
  EXPECT_EQ(Text(8, 78, 78), "┐");

  // A default longer than maxLen is shown cut inside the field and given back whole when left
  // untouched; BACKSPACE edits what is shown.
  Leave({}, "abcdefgh", 5);
  EXPECT_NE(RowText(10).find("abcde"), std::string::npos) << RowText(10);
  EXPECT_EQ(RowText(10).find("abcdef"), std::string::npos) << RowText(10);
  EXPECT_EQ(Answer({kEnter}, "abcdefgh", 5), "abcdefgh");
  EXPECT_EQ(Answer({"z", kEnter}, "abcdefgh", 5), "abcdefgh");  // no room to replace it
  EXPECT_EQ(Answer({kBackspace, "z", kEnter}, "abcdefgh", 5), "abcdz");
  Leave({}, "abcdefgh", 5);  // the field is columns 42..47
  EXPECT_EQ(Text(10, 42, 48), "abcde │");
}

}  // namespace
}  // namespace varquen
