#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include <varquen/console/keyboard.h>
#include <varquen/console/mouse.h>
#include <varquen/console/rounding.h>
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

// The label for position i: the caller's, or `usual` when it gave none.
std::string LabelAt(const ChoiceButtons& buttons, std::size_t i, const char* usual) {
  return i < buttons.labels.size() && !buttons.labels[i].empty() ? buttons.labels[i] : usual;
}

int Width(const std::string& label) { return static_cast<int>(label.size()); }

// The narrowest box whose button row holds the labels side by side: the first starts at
// left + 2 and the last ends at the right wall, so shorter lines widen the box rather than
// draw one button over another.
int WidthForButtons(const std::vector<std::string>& labels) {
  int width = 2;
  for (const std::string& label : labels) width += Width(label);
  return width;
}

struct Answer {
  int choice;
  bool escaped;
};

// Polls mouse and keyboard until a button is clicked, or ENTER or ESC is struck; the focus
// starts on TAB position `focus`.
Answer AwaitChoice(const ButtonRow& r, std::size_t focus) {
  for (;;) {
    if (mousePresent) {
      MousePoll();
      const Button* b = PressedButton(r);
      if (b && TrackButtonPress(r.row, b->hitFirst, b->hitLast, b->labelCol, b->label, true) ==
                   ButtonPress::Clicked)
        return {b->answer, false};
    }
    const KeyCode key = ReadKey();
    if (key.size() != 1) continue;
    if (key[0] == kTab) {
      focus = (focus + 1) % r.tabOrder.size();
      Locate(r.row, r.buttons[r.tabOrder[focus]].focusCol);
    } else if (key[0] == kEsc || key[0] == kEnter) {
      if (mousePresent) MouseHide();
      if (key[0] == kEsc) return {r.escAnswer, true};
      return {r.buttons[r.tabOrder[focus]].answer, false};
    }
  }
}

// Draws the buttons, shows the cursor (on the first button one column left of its focus place,
// on any other in its focus place) and waits for the answer.
Answer AskWithButtons(const ButtonRow& r, int focus) {
  DrawButtons(r);
  const std::size_t start = std::min<std::size_t>(std::max(focus, 0), r.tabOrder.size() - 1);
  const Button& focused = r.buttons[r.tabOrder[start]];
  Locate(r.row, start == 0 ? focused.focusCol - 1 : focused.focusCol);
  ShowCursor(1);
  if (mousePresent) MouseShow();
  return AwaitChoice(r, start);
}

}  // namespace

void OkCancelBox(const DialogLines& lines, int& choice) {
  bool escaped = false;
  OkCancelBox(lines, choice, {}, escaped);
}

void OkCancelBox(const DialogLines& lines, int& choice, const ChoiceButtons& buttons,
                 bool& escaped) {
  const std::string ok = LabelAt(buttons, 0, "< OK >"), cancel = LabelAt(buttons, 1, "< Cancel >");
  OpenDialog();
  const LinesBox box = DrawLinesBox(lines, WidthForButtons({ok, cancel}));
  const int left = box.left, right = left + box.width;
  const int cancelCol = right - Width(cancel);
  const ButtonRow row{box.buttonRow,
                      {{ok, left + 2, left + 1, left + 1 + Width(ok), 0, left + 4},
                       {cancel, cancelCol, cancelCol, right, 1, cancelCol + 2}},
                      {0, 1},
                      1};
  const Answer answer = AskWithButtons(row, buttons.focus);
  choice = answer.choice;
  escaped = answer.escaped;
  CloseDialog();
}

void YesNoCancelBox(const std::string& prompt, int& choice) {
  bool escaped = false;
  YesNoCancelBox(prompt, choice, {}, escaped);
}

void YesNoCancelBox(const std::string& prompt, int& choice, const ChoiceButtons& buttons,
                    bool& escaped) {
  const std::string yes = LabelAt(buttons, 0, "< Yes >"), no = LabelAt(buttons, 1, "< No >"),
                    cancel = LabelAt(buttons, 2, "< Cancel >");
  OpenDialog();
  const LinesBox box = DrawLinesBox(DialogLines(1, {prompt}), WidthForButtons({yes, no, cancel}));
  const int left = box.left, right = left + box.width;
  const int yesEnd = left + 2 + Width(yes), cancelCol = right - Width(cancel);
  const int noCol = RoundHalfEven((yesEnd + cancelCol - Width(no)) / 2.0);
  const ButtonRow row{box.buttonRow,
                      {{yes, left + 2, left + 1, yesEnd - 1, 1, left + 4},
                       {cancel, cancelCol, cancelCol, right, -1, cancelCol + 2},
                       {no, noCol, noCol, noCol + Width(no) - 1, 0, noCol + 2}},
                      {0, 2, 1},
                      -1};
  const Answer answer = AskWithButtons(row, buttons.focus);
  choice = answer.choice;
  escaped = answer.escaped;
  CloseDialog();
}

}  // namespace varquen
