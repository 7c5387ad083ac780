// OK/Cancel and Yes/No/Cancel: layouts, TAB order and the focus cursor, keys and clicks.
#include <string>
#include <vector>

#include <varquen/dialogs/choice_dialogs.h>

#include "support/screen_test.h"

namespace varquen {
namespace {

constexpr int kBox = 0x70;
constexpr int kShadow = 0x08;
const KeyCode kEsc = "\x1b", kEnter = "\r", kTab = "\t";
const std::string kExitLine = "   Exit to DOS ?   ";
const std::string kPrompt29 = "Save the changes to the file?";
// Lies outside the real answers 1, 0 and -1, so a choice that still holds it shows that the dialog
// did not write one.
constexpr int kNoAnswer = 99;

class Choice : public testing::ScreenTest {
 protected:
  // Neighbouring cells get different characters and attributes, so a dialog that restores the
  // wrong cells or shifts them can't go unnoticed. Cell (1,1), for instance, gets 'e' with
  // attribute 0x23.
  void FillScreen() {
    for (int row = 1; row <= 25; ++row)
      for (int col = 1; col <= 80; ++col) {
        WriteScreenByte(CellOffset(row, col), 'a' + (row * 3 + col) % 26);
        WriteScreenByte(CellOffset(row, col) + 1, 0x21 + (row + col) % 0x50);
      }
  }
  void ExpectCursor(int row, int col) {
    EXPECT_EQ(CursorRow(), row);
    EXPECT_EQ(CursorCol(), col);
    EXPECT_TRUE(textScreen.cursorVisible);
  }
  // The first argument is the index of the first entry. The dialogs start reading at index 1, so
  // this one line is the whole text.
  static DialogLines ExitLines() { return DialogLines(1, {kExitLine}); }
  static Script KeysAfterDrain(const std::vector<KeyCode>& keys) {
    Script s;
    // The dialogs throw away keys typed before they open, so the script idles first. Keys sent at
    // once would be drained and the dialog left without an answer.
    s.Idle(2);
    for (const auto& k : keys) s.Key(k);
    return s;
  }
};

TEST_F(Choice, OkCancelExitLineLayout) {
  EXPECT_THROW(
      {
        int choice = kNoAnswer;
        OkCancelBox(ExitLines(), choice);
      },
      ScriptExhausted);
  // The 19 characters of the line give an inner width of 20, so the box spans columns 30 to 51
  // with 29 free columns on either side.
  EXPECT_EQ(Text(9, 30, 30), "┌");
  EXPECT_EQ(Text(9, 51, 51), "┐");
  EXPECT_EQ(Text(10, 31, 49), kExitLine);
  EXPECT_EQ(Text(11, 30, 51), "├────────────────────┤");
  EXPECT_EQ(Text(12, 31, 50), " < OK >  < Cancel > ");
  ExpectAttr(12, 31, 50, kBox);
  EXPECT_EQ(Text(13, 30, 51), "└────────────────────┘");
  for (int row = 10; row <= 13; ++row) ExpectAttr(row, 52, 52, kShadow);
  ExpectAttr(9, 52, 52, 0x07);
  ExpectAttr(14, 31, 52, kShadow);
  ExpectCursor(12, 33);
}

TEST_F(Choice, OkCancelWithBlankLinesAroundTheQuestion) {
  EXPECT_THROW(
      {
        int choice = kNoAnswer;
        OkCancelBox(DialogLines(0, {"", "", kExitLine, ""}), choice);  // entry 0 is ignored
      },
      ScriptExhausted);
  // Three lines instead of one make the box two rows taller. It stays centred by growing a row
  // each way, from rows 9 to 13 to rows 8 to 14.
  EXPECT_EQ(Text(8, 30, 30), "┌");
  EXPECT_EQ(Text(10, 31, 49), kExitLine);
  EXPECT_EQ(Text(12, 30, 30), "├");
  EXPECT_EQ(Text(13, 32, 37), "< OK >");
  EXPECT_EQ(Text(14, 30, 30), "└");
  ExpectCursor(13, 33);
}

TEST_F(Choice, OkCancelKeys) {
  struct Case {
    std::vector<KeyCode> keys;
    int choice;
    // The box opens with the cursor just after the bracket of "< OK >", column 33, but TAB puts it
    // on a button's first letter. That is why two TABs end on 34, and one TAB on 42, the C of
    // Cancel.
    int cursorCol;  // where the dialog left the cursor on row 12
  } cases[] = {
      {{kEnter}, 0, 33},
      {{kTab, kEnter}, 1, 42},
      {{kTab, kTab, kEnter}, 0, 34},
      {{kEsc}, 1, 33},
      {{kTab, kEsc}, 1, 42},
      {{" ", "x", ExtendedKey(scan::kRight), ExtendedKey(scan::kDown), kEnter}, 0, 33},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.keys.size() << " keys, choice " << c.choice);
    ResetConsole();
    FillScreen();
    const std::string before = Page0();
    Run(KeysAfterDrain(c.keys));
    int choice = kNoAnswer;
    OkCancelBox(ExitLines(), choice);
    EXPECT_EQ(choice, c.choice);
    // Closing must give back the patterned page byte for byte, on ENTER and on ESC alike.
    EXPECT_EQ(Page0(), before);
    EXPECT_EQ(textScreen.attribute, 0x1F);
    ExpectCursor(12, c.cursorCol);
  }
}

TEST_F(Choice, TypedAheadEnterIsDrained) {
  // The idle polls let the dialog open and drain its keys before ESC arrives. Had the ENTER
  // survived, the answer would be 0 here and 1 in the second dialog.
  Run(Script().Key(kEnter).Idle(3).Key(kEsc));
  host_->Poll();  // ENTER is in the buffer before the call
  int choice = kNoAnswer;
  OkCancelBox(ExitLines(), choice);
  EXPECT_EQ(choice, 1);  // answered by ESC, not by the ENTER typed ahead

  Run(Script().Key(kEnter).Idle(3).Key(kEsc));
  host_->Poll();
  YesNoCancelBox(kPrompt29, choice);
  EXPECT_EQ(choice, -1);
}

TEST_F(Choice, OkCancelClicks) {
  // OK hit range 31..37, Cancel 40..50, on row 12.
  struct Case {
    // Each button accepts one column more than its label on its outer side: OK is drawn on 32 to
    // 37 and Cancel on 40 to 49. Columns 38 and 39 between them belong to neither.
    int col;
    int choice;  // kNoAnswer: the click is not on a button
  } cases[] = {{31, 0}, {37, 0}, {38, kNoAnswer}, {39, kNoAnswer},
               {40, 1}, {50, 1}, {51, kNoAnswer}, {30, kNoAnswer}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "column " << c.col);
    ResetConsole();
    Run(Script().Idle(2).PressAt(12, c.col).Idle(2).Release());
    StartMouse();
    int choice = kNoAnswer;
    // A click beside the buttons leaves the dialog waiting until the script runs out, so the
    // exception is the expected end and choice stays as it was.
    if (c.choice == kNoAnswer) {
      EXPECT_THROW(OkCancelBox(ExitLines(), choice), ScriptExhausted);
      ExpectCursor(12, 33);
    } else {
      OkCancelBox(ExitLines(), choice);
      EXPECT_EQ(host_->PointerCounter(), -1);  // one below the dialog's own MouseShow
    }
    EXPECT_EQ(choice, c.choice);
  }
}

TEST_F(Choice, SlidingOffAPressedButtonKeepsTheFocus) {
  // TAB to Cancel, press OK, slide off and release, then ENTER: still Cancel.
  const Script slideOff = Script()
                              .Idle(2)
                              .Key(kTab)
                              .WaitKeysRead()
                              .PressAt(12, 34)
                              .Idle(2)
                              .MoveTo(12, 39)
                              .Idle(2)
                              .Release()
                              .Idle(2);
  Run(slideOff);
  StartMouse();
  int choice = kNoAnswer;
  // The first run ends without an answer so that the open dialog can be inspected. The second
  // repeats the same steps and adds ENTER, which shows that the focus itself, and not just the
  // cursor, is still on Cancel.
  EXPECT_THROW(OkCancelBox(ExitLines(), choice), ScriptExhausted);
  EXPECT_EQ(choice, kNoAnswer);
  ExpectAttr(12, 32, 37, kBox);  // "< OK >" drawn normally again
  ExpectCursor(12, 42);          // the cursor still shows the focus on Cancel

  ResetConsole();
  // Key is added to a copy, since slideOff is const and the first run has used it as it stands.
  Run(Script(slideOff).Key(kEnter));
  StartMouse();
  OkCancelBox(ExitLines(), choice);
  EXPECT_EQ(choice, 1);
}

TEST_F(Choice, YesNoCancelLayout) {
  EXPECT_THROW(
      {
        int choice = kNoAnswer;
        YesNoCancelBox(kPrompt29, choice);
      },
      ScriptExhausted);
  // The 29 characters give an inner width of 30, with borders in columns 25 and 56 and 24 free
  // columns on either side.
  EXPECT_EQ(Text(9, 25, 25), "┌");
  EXPECT_EQ(Text(9, 56, 56), "┐");
  EXPECT_EQ(Text(10, 26, 54), kPrompt29);
  EXPECT_EQ(Text(11, 25, 25), "├");
  EXPECT_EQ(Text(11, 56, 56), "┤");
  EXPECT_EQ(Text(12, 27, 33), "< Yes >");
  EXPECT_EQ(Text(12, 36, 41), "< No >");  // R(36.5) = 36
  EXPECT_EQ(Text(12, 45, 54), "< Cancel >");
  EXPECT_EQ(Text(13, 25, 25), "└");
  ExpectAttr(14, 26, 57, kShadow);
  ExpectCursor(12, 28);
}

// Lines shorter than the buttons need widen the box: no label is drawn over another, and
// the cursor starts on the first button's bracket as usual.
TEST_F(Choice, ShortTextsWidenTheBoxSoButtonsNeverOverlap) {
  int choice = 0;
  ResetConsole();
  Run(Script().Idle(2));
  EXPECT_THROW(YesNoCancelBox("Save the changes?", choice), ScriptExhausted);
  // The labels need 7+6+10 = 23 columns, more than the 17 characters of the prompt, so they stand
  // side by side without gaps.
  EXPECT_EQ(Text(12, 30, 52), "< Yes >< No >< Cancel >");
  EXPECT_EQ(Text(10, 29, 45), "Save the changes?");
  EXPECT_EQ(CursorCol(), 31);

  ResetConsole();
  Run(Script().Idle(2));
  EXPECT_THROW(OkCancelBox(DialogLines(1, {"Go?"}), choice), ScriptExhausted);
  // Same rule for two buttons: 6+10 = 16 columns for a text of 3.
  EXPECT_EQ(Text(12, 33, 48), "< OK >< Cancel >");

  ResetConsole();
  // Two TABs go from Yes over No to Cancel, so the widened layout keeps its focus order.
  Run(Script().Idle(2).Key("\t").Key("\t").Key("\r"));
  YesNoCancelBox("Save the changes?", choice);
  EXPECT_EQ(choice, -1);
}

TEST_F(Choice, YesNoCancelKeysAndTabOrder) {
  struct Case {
    std::vector<KeyCode> keys;
    // The answers are 1 for Yes, 0 for No and -1 for Cancel. TAB goes round in threes, so four
    // TABs end on No like one. ESC answers -1 wherever the focus is, and leaves the cursor there.
    int choice, cursorCol;
  } cases[] = {
      {{kEnter}, 1, 28},
      {{kTab, kEnter}, 0, 38},  // Yes -> No
      {{kTab, kTab, kEnter}, -1, 47},
      {{kTab, kTab, kTab, kEnter}, 1, 29},  // back to Yes
      {{kTab, kTab, kTab, kTab, kEnter}, 0, 38},
      {{kEsc}, -1, 28},
      {{kTab, kEsc}, -1, 38},
      {{" ", ExtendedKey(scan::kLeft), ExtendedKey(scan::kUp), kEnter}, 1, 28},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.keys.size() << " keys, choice " << c.choice);
    ResetConsole();
    FillScreen();
    const std::string before = Page0();
    Run(KeysAfterDrain(c.keys));
    int choice = kNoAnswer;
    YesNoCancelBox(kPrompt29, choice);
    EXPECT_EQ(choice, c.choice);
    EXPECT_EQ(Page0(), before);
    ExpectCursor(12, c.cursorCol);
  }
}

TEST_F(Choice, YesNoCancelClicks) {
  struct Case {
    std::string prompt;
    // With the long prompt Yes takes one column left of its label and Cancel one right of it,
    // while No takes exactly its own six. Columns 34 and 42 fall in the gaps.
    int col, choice;
  } cases[] = {
      // 29 characters: Yes 26..33, No 36..41, Cancel 45..55.
      {kPrompt29, 26, 1},
      {kPrompt29, 33, 1},
      {kPrompt29, 34, kNoAnswer},
      {kPrompt29, 36, 0},
      {kPrompt29, 41, 0},
      {kPrompt29, 42, kNoAnswer},
      {kPrompt29, 45, -1},
      {kPrompt29, 55, -1},
      // 10 characters: the box is widened to 25 (left 28), the buttons side by side.
      {"Overwrite?", 33, 1},
      {"Overwrite?", 38, 0},
      {"Overwrite?", 44, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.prompt << " column " << c.col);
    ResetConsole();
    Run(Script().Idle(2).PressAt(12, c.col).Idle(2).Release());
    StartMouse();
    int choice = kNoAnswer;
    if (c.choice == kNoAnswer) {
      EXPECT_THROW(YesNoCancelBox(c.prompt, choice), ScriptExhausted);
    } else {
      YesNoCancelBox(c.prompt, choice);
      // After an answer the pointer must be hidden again, however the dialog was closed by the
      // mouse.
      EXPECT_EQ(host_->PointerCounter(), -1);
    }
    EXPECT_EQ(choice, c.choice);
  }
}

}  // namespace
}  // namespace varquen
