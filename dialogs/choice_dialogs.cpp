#include <cstddef>
#include <vector>

#include <varquen/console/keyboard.h>
#include <varquen/console/mouse.h>
#include <varquen/console/text_screen.h>
#include <varquen/dialogs/box.h>
#include <varquen/dialogs/choice_dialogs.h>
#include <varquen/dialogs/message_box.h>

namespace varquen {
namespace {

constexpr char kTab = 9, kEnter = 13, kEsc = 27;

struct Button {
  std::string label;
  int labelCol;
  int hitFirst, hitLast;  // the columns a click counts on
  int answer;
  int focusCol;  // where the cursor shows the focus
};

// The button row of a dialog: buttons in drawing order, which is also the order in which a
// click tries their ranges, and the TAB order as indexes into them.
struct ButtonRow {
  int row;
  std::vector<Button> buttons;
  std::vector<std::size_t> tabOrder;
  int escAnswer;
};

void DrawButtons(const ButtonRow& r) {
  for (const Button& b : r.buttons) {
    Locate(r.row, b.labelCol);
    PrintText(b.label);
  }
}

// The first button whose range holds a left press seen by the latest poll, or none.
const Button* PressedButton(const ButtonRow& r) {
  for (const Button& b : r.buttons)
    if (LeftPressOn(r.row, b.hitFirst, b.hitLast)) return &b;
  return nullptr;
}

// Polls mouse and keyboard until a button is clicked, or ENTER or ESC is struck.
int AwaitChoice(const ButtonRow& r) {
  std::size_t focus = 0;
  for (;;) {
    if (mousePresent) {
      MousePoll();
      const Button* b = PressedButton(r);
      if (b && TrackButtonPress(r.row, b->hitFirst, b->hitLast, b->labelCol, b->label, true) ==
                   ButtonPress::Clicked)
        return b->answer;
    }
    const KeyCode key = ReadKey();
    if (key.size() != 1) continue;
    if (key[0] == kTab) {
      focus = (focus + 1) % r.tabOrder.size();
      Locate(r.row, r.buttons[r.tabOrder[focus]].focusCol);
    } else if (key[0] == kEsc || key[0] == kEnter) {
      if (mousePresent) MouseHide();
      return key[0] == kEsc ? r.escAnswer : r.buttons[r.tabOrder[focus]].answer;
    }
  }
}

// Draws the buttons, puts the cursor on the first one and waits for the answer.
int AskWithButtons(const ButtonRow& r, int cursorCol) {
  DrawButtons(r);
  Locate(r.row, cursorCol);
  ShowCursor(1);
  if (mousePresent) MouseShow();
  return AwaitChoice(r);
}

}  // namespace

void OkCancelBox(const DialogLines& lines, int& choice) {
  OpenDialog();
  const LinesBox box = DrawLinesBox(lines);
  const int left = box.left, cancelCol = left + box.width - 10;
  const ButtonRow row{box.buttonRow,
                      {{"< OK >", left + 2, left + 1, left + 7, 0, left + 4},
                       {"< Cancel >", cancelCol, cancelCol, left + box.width, 1, cancelCol + 2}},
                      {0, 1},
                      1};
  choice = AskWithButtons(row, left + 3);
  CloseDialog();
}

void YesNoCancelBox(const std::string& prompt, int& choice) {
  OpenDialog();
  const LinesBox box = DrawLinesBox(DialogLines(1, {prompt}));
  const int width = box.width, left = box.left;
  const int cancelCol = left + width - 10;
  const int noCol = RoundHalfEven(left + (width - 7) / 2.0);
  const ButtonRow row{box.buttonRow,
                      {{"< Yes >", left + 2, left + 1, left + 8, 1, left + 4},
                       {"< Cancel >", cancelCol, cancelCol, left + width, -1, cancelCol + 2},
                       {"< No >", noCol, noCol, noCol + 5, 0, noCol + 2}},
                      {0, 2, 1},
                      -1};
  choice = AskWithButtons(row, left + 3);
  CloseDialog();
}

}  // namespace varquen
