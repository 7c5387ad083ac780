#include <algorithm>
#include <optional>
#include <string>

#include <varquen/console/color_scheme.h>
#include <varquen/console/keyboard.h>
#include <varquen/console/mouse.h>
#include <varquen/console/screen_routines.h>
#include <varquen/console/text_screen.h>
#include <varquen/dialogs/box.h>
#include <varquen/dialogs/message_box.h>
#include <varquen/dialogs/option_dialogs.h>

#include "dialogs/dialog_fit.h"

namespace varquen {
namespace {

constexpr char kTab = 9, kEnter = 13, kEsc = 27, kSpace = 32;
constexpr int kMostCheckBoxes = kLowestBottomRow - 2;    // frame rows top..top + n + 1
constexpr int kMostRadioButtons = kLowestBottomRow - 4;  // frame rows top..top + n + 3
constexpr int kCheckTextRoom = kWidestInterior - 5;      // "[X] " before the text, a blank after
constexpr int kRadioTextRoom = kWidestInterior - 10;     // "( )  " before, a margin after
constexpr int kRadioLeast = 18;                          // both buttons and a gap between
constexpr char kOkLabel[] = "< OK >", kCancelLabel[] = "< Cancel >";

// A dialog's box: where the caller's cursor was, the frame's corner and interior width, and
// the number of items.
struct OptionBox {
  Corner caller;
  int top, left, width, count;
};

int LongestOf(const DialogLines& items, int first, int last, int room) {
  int longest = 0;
  for (int i = first; i <= last; ++i)
    longest = std::max(longest, std::min(static_cast<int>(LineAt(items, i).size()), room));
  return longest;
}

// Saves the screen and draws the frame of `rows` rows at the cursor, moved to fit.
OptionBox OpenOptionBox(const std::string& title, int count, int width, int rows) {
  OptionBox box{{CursorRow(), CursorCol()}, 0, 0, width, count};
  ScreenSave();
  const Corner corner = FitCorner(box.caller, rows, width);
  box.top = corner.row, box.left = corner.col;
  SetColor(boxFore, boxBack);
  Locate(box.top, box.left);
  DrawBox(rows, width, 1, 2, CutTo(title, width - 3));
  return box;
}

// Each item with `before` in front, its text cut to `room` characters.
void DrawItems(const OptionBox& box, const DialogLines& items, const std::string& before,
               int room) {
  for (int i = 1; i <= box.count; ++i) {
    Locate(box.top + i, box.left + 1);
    PrintText(before + CutTo(LineAt(items, i), room));
  }
}

void CloseOptionBox(const OptionBox& box) {
  Locate(box.caller.row, box.caller.col);
  ShowCursor(0);
  if (mousePresent) {
    MouseWaitRelease();
    MouseHide();
  }
  ScreenRestore();
  SetColor(deskFore, deskBack);
}

bool InItemZone(const OptionBox& box) {
  return box.top <= mouseRow && mouseRow <= box.top + box.count + 1 && box.left + 1 <= mouseCol &&
         mouseCol <= box.left + box.width;
}

// The item under a left press in the item zone, or nothing for a row that holds none (the
// press is then waited out, so that it cannot drag onto an item).
std::optional<int> PressedItem(const OptionBox& box) {
  const int item = mouseRow - box.top;
  if (item >= 1 && item <= box.count) return item;
  MouseWaitRelease();
  return std::nullopt;
}

void ShowAt(int row, int col) {
  Locate(row, col);
  ShowCursor(1);
  if (mousePresent) MouseShow();
}

// Check boxes.

bool IsOn(int state) { return state == 1; }

void DrawMark(const OptionBox& box, int item, int state) {
  PutCell(box.top + item, box.left + 2, IsOn(state) ? 'X' : ' ', 0, boxFore, boxBack);
}

void ShowCurrentCheckBox(const OptionBox& box, int item, int state) {
  Locate(box.top + item, box.left + 2);
  ShowCursor(0);
  DrawMark(box, item, state);
  ShowAt(box.top + item, box.left + 2);
}

// Polls until something is to be redrawn (nothing returned) or the dialog closes.
std::optional<CheckBoxClose> AwaitCheckBoxes(const OptionBox& box, BasedArray<int>& states,
                                             int& current) {
  for (;;) {
    if (mousePresent) {
      MousePoll();
      if (leftButton != 0) {
        if (!InItemZone(box)) return CheckBoxClose::ClickOutside;
        const std::optional<int> item = PressedItem(box);
        if (!item) continue;
        MouseHide();
        current = *item;
        states(current) = 1 - states(current);
        MouseWaitRelease();
        return std::nullopt;
      }
      if (rightButton != 0) {
        MouseWaitRelease();
        return CheckBoxClose::RightButton;
      }
    }
    const KeyCode key = ReadKey();
    int next = current;
    if (key == std::string(1, kSpace)) {
      states(current) = 1 - states(current);
    } else if (key == std::string(1, kTab) || key == ExtendedKey(scan::kDown)) {
      next = std::min(current + 1, box.count);
      if (next == current) continue;
    } else if (key == ExtendedKey(scan::kUp)) {
      next = std::max(current - 1, 1);
      if (next == current) continue;
    } else if (key == std::string(1, kEnter)) {
      return CheckBoxClose::Enter;
    } else if (key == std::string(1, kEsc)) {
      return CheckBoxClose::Escape;
    } else {
      continue;
    }
    current = next;
    if (mousePresent) MouseHide();
    return std::nullopt;
  }
}

// Radio buttons.

void ShowChoice(const OptionBox& box, int choice) {
  Locate(box.top + choice, box.left + 2);
  ShowCursor(0);
  SetColor(boxFore, boxBack);
  PrintText("*");
  ShowAt(box.top + choice, box.left + 2);
}

void EraseChoice(const OptionBox& box, int choice) {
  Locate(box.top + choice, box.left + 2);
  SetColor(boxFore, boxBack);
  PrintText(" ");
}

int ButtonRow(const OptionBox& box) { return box.top + box.count + 2; }

// A press on one of the buttons, tracked until it is released on it (true) or slides off.
bool ButtonClicked(const OptionBox& box, int first, int last, const std::string& label) {
  if (!LeftPressOn(ButtonRow(box), first, last)) return false;
  if (TrackButtonPress(ButtonRow(box), first, last, first, label, true) != ButtonPress::Clicked)
    return false;
  MouseShow();  // the close hides the pointer once more
  return true;
}

enum class RadioStep { Mark, Close, Escape };

// The mouse part of a poll: a press on an item moves the choice, one on a button closes.
std::optional<RadioStep> RadioMouse(const OptionBox& box, int& choice) {
  MousePoll();
  if (leftButton == 0) return std::nullopt;
  if (InItemZone(box)) {
    const std::optional<int> item = PressedItem(box);
    if (!item) return std::nullopt;
    MouseHide();
    EraseChoice(box, choice);
    choice = *item;
    MouseShow();
    MouseWaitRelease();
    MouseHide();
    return RadioStep::Mark;
  }
  if (ButtonClicked(box, box.left + 2, box.left + 6, kOkLabel)) return RadioStep::Close;
  const int cancelCol = box.left + box.width - 9;
  if (ButtonClicked(box, cancelCol, box.left + box.width, kCancelLabel)) {
    choice = 0;
    return RadioStep::Close;
  }
  return std::nullopt;
}

RadioStep AwaitRadioButtons(const OptionBox& box, int& choice) {
  for (;;) {
    if (mousePresent) {
      if (const std::optional<RadioStep> step = RadioMouse(box, choice)) return *step;
    }
    const KeyCode key = ReadKey();
    int next = choice;
    if (key == std::string(1, kTab) || key == ExtendedKey(scan::kDown)) {
      next = std::min(choice + 1, box.count);
    } else if (key == ExtendedKey(scan::kUp)) {
      next = std::max(choice - 1, 1);
    } else if (key == std::string(1, kEnter)) {
      return RadioStep::Close;
    } else if (key == std::string(1, kEsc)) {
      choice = 0;
      return RadioStep::Escape;
    }
    if (next == choice) continue;
    if (mousePresent) MouseHide();
    EraseChoice(box, choice);
    choice = next;
    if (mousePresent) MouseWaitRelease();
    return RadioStep::Mark;
  }
}

}  // namespace

void CheckBoxDialog(const std::string& title, const DialogLines& items, BasedArray<int>& states,
                    CheckBoxClose& closedBy) {
  const int n = LineCount(items);
  if (n < 1 || n > kMostCheckBoxes || !states.Contains(1) || !states.Contains(n)) {
    closedBy = CheckBoxClose::Refused;
    RefuseWithBeep();
    return;
  }
  const int width = LongestOf(items, 1, n, kCheckTextRoom) + 5;
  const OptionBox box = OpenOptionBox(title, n, width, n + 1);
  DrawItems(box, items, "[ ] ", kCheckTextRoom);
  for (int i = 1; i <= n; ++i) DrawMark(box, i, states(i));
  int current = 1;
  std::optional<CheckBoxClose> closed;
  while (!closed) {
    ShowCurrentCheckBox(box, current, states(current));
    closed = AwaitCheckBoxes(box, states, current);
  }
  closedBy = *closed;
  CloseOptionBox(box);
}

void CheckBoxDialog(const std::string& title, const DialogLines& items, BasedArray<int>& states) {
  CheckBoxClose closedBy{};
  CheckBoxDialog(title, items, states, closedBy);
}

void RadioButtonDialog(const std::string& title, const DialogLines& items, int& choice,
                       int startItem) {
  bool escaped = false;
  RadioButtonDialog(title, items, choice, startItem, escaped);
}

void RadioButtonDialog(const std::string& title, const DialogLines& items, int& choice,
                       int startItem, bool& escaped) {
  escaped = false;
  const int n = LineCount(items);
  if (n < 1 || n > kMostRadioButtons) {
    choice = 0;
    RefuseWithBeep();
    return;
  }
  const int width = std::max(LongestOf(items, 1, n - 2, kRadioTextRoom) + 10, kRadioLeast);
  const OptionBox box = OpenOptionBox(title, n, width, n + 3);
  DrawItems(box, items, "( )  ", width - 5);  // the last two up to the wall
  Locate(ButtonRow(box), box.left + 2);
  PrintText(kOkLabel);
  Locate(ButtonRow(box), box.left + width - 9);
  PrintText(kCancelLabel);
  choice = std::clamp(startItem, 1, n);
  RadioStep step = RadioStep::Mark;
  while (step == RadioStep::Mark) {
    ShowChoice(box, choice);
    step = AwaitRadioButtons(box, choice);
  }
  escaped = step == RadioStep::Escape;
  CloseOptionBox(box);
}

}  // namespace varquen
