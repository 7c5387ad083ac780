/*
 * Runs modal text boxes that end with a single button, plus a panel that is drawn and left
 * standing. A box is opened by saving the screen and draining the keyboard, drawn with its button,
 * polled for an answer from mouse or keys, and closed by restoring the screen. The mouse tests
 * read shared state such as mouseRow and leftButton, so MousePoll has to run before them. The
 * press tracking and screen layout helpers also serve other dialogs.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include <varquen/console/color_scheme.h>
#include <varquen/console/keyboard.h>
#include <varquen/console/mouse.h>
#include <varquen/console/rounding.h>
#include <varquen/console/screen_routines.h>
#include <varquen/console/text_screen.h>
#include <varquen/dialogs/box.h>
#include <varquen/dialogs/message_box.h>

#include "dialogs/box_text.h"

namespace varquen {
namespace {

constexpr char kOkLabel[] = "< OK >";
constexpr char kEnter = 13, kEsc = 27, kSpace = 32;

void DrawLabel(int row, int col, const std::string& label, int fore, int back,
               TextEncoding encoding = TextEncoding::Cp437) {
  Locate(row, col);
  SetColor(fore, back);
  PrintIn(label, encoding);
}

enum class OkAnswer { Ok, Esc, LinesChanged };

// Waits for the OK button `label` of a message box at (row, labelCol): a click on it, ESC,
// ENTER and, when spaceAnswers, SPACE; or, where `linesChanged` is given, for it to say yes.
OkAnswer AwaitOk(int row, int labelCol, const std::string& label, bool spaceAnswers,
                 const std::function<bool()>& linesChanged = {}) {
  // The hit zone is inclusive and reaches one column past the label: "< OK >" at column 37 fills
  // 37 to 42, and 43 still counts.
  const int hitLast = labelCol + static_cast<int>(label.size());
  for (;;) {
    if (mousePresent) {
      MousePoll();
      // A click needs no MouseHide here because TrackButtonPress has already hidden the pointer
      // when it returns Clicked; the key and change exits below hide it themselves.
      if (LeftPressOn(row, labelCol, hitLast) &&
          TrackButtonPress(row, labelCol, hitLast, labelCol, label, true) == ButtonPress::Clicked)
        return OkAnswer::Ok;
    }
    const KeyCode key = ReadKey();
    // The size test keeps key[0] off an empty key and stops a longer key code from matching by its
    // first character.
    if (key.size() == 1 &&
        (key[0] == kEsc || key[0] == kEnter || (spaceAnswers && key[0] == kSpace))) {
      if (mousePresent) MouseHide();
      return key[0] == kEsc ? OkAnswer::Esc : OkAnswer::Ok;
    }
    // Called on every pass that brought no answer, so a slow callback slows the polling of mouse
    // and keys.
    if (linesChanged && linesChanged()) {
      if (mousePresent) MouseHide();
      return OkAnswer::LinesChanged;
    }
  }
}

bool SameLines(const DialogLines& a, const DialogLines& b) {
  if (LineCount(a) != LineCount(b)) return false;
  for (int i = 1; i <= LineCount(a); ++i) {
    if (LineAt(a, i) != LineAt(b, i)) return false;
  }
  return true;
}

void ShowButtonCursor(int row, int col) {
  Locate(row, col);
  ShowCursor(1);
  if (mousePresent) MouseShow();
}

struct OkButton {
  int row, col;
};

// The box of lines with its button `label` centred below them, the cursor on the button.
OkButton DrawMessageBox(const DialogLines& lines, const std::string& label) {
  const LinesBox box = DrawLinesBox(lines);
  const int labelWidth = static_cast<int>(label.size());
  // Halves go to the even column: a box at 20 of width 41 with a 6-character label gives 20 + 17.5
  // = 37.5, so column 38.
  const OkButton button{box.buttonRow, RoundHalfEven(box.left + (box.width - labelWidth) / 2.0)};
  Locate(button.row, button.col);
  PrintText(label);
  ShowButtonCursor(button.row, button.col + 2);
  return button;
}

}  // namespace

// Needs a fresh poll that found the press, since the row to stay on is taken from mouseRow. The
// label is shown in swapped colours until the button goes up or the pointer leaves the zone.
// Clicked returns with the pointer hidden and those colours still set; sliding off redraws the
// label normally and leaves the pointer shown.
ButtonPress TrackButtonPress(int row, int hitFirst, int hitLast, int labelCol,
                             const std::string& label, bool keepCursor, TextEncoding encoding) {
  if (!mousePresent) return ButtonPress::Left;
  const int pressRow = mouseRow;
  const int cursorRow = CursorRow(), cursorCol = CursorCol();
  // Drawing the label moves the text cursor, so it is put back after each redraw when the caller
  // wants it kept.
  auto cursorBack = [&] {
    if (keepCursor) Locate(cursorRow, cursorCol);
  };
  MouseHide();
  DrawLabel(row, labelCol, label, boxBack, boxFore, encoding);
  cursorBack();
  MouseShow();
  // A release counts when the pointer was on the button at the poll before it.
  while (mouseRow == pressRow && hitFirst <= mouseCol && mouseCol <= hitLast) {
    MousePoll();
    if (leftButton != 1) {
      MouseHide();
      return ButtonPress::Clicked;
    }
  }
  DrawLabel(row, labelCol, label, boxFore, boxBack, encoding);
  cursorBack();
  return ButtonPress::Left;
}

void OpenDialog() {
  ScreenSave();
  DrainKeyboard();
}

void CloseDialog() {
  ScreenRestore();
  SetColor(deskFore, deskBack);
}

bool LeftPressOn(int row, int first, int last) {
  return leftButton != 0 && mouseRow == row && first <= mouseCol && mouseCol <= last;
}

LinesBox DrawLinesBox(const DialogLines& lines, int minWidth) {
  const int n = LineCount(lines);
  LinesBox box{};
  box.width = std::max(1 + LongestLine(lines), minWidth);
  // With 3 lines the top is 11 - 3 = 8: text on rows 9 to 11 and the separator on 12.
  box.top = RoundHalfEven((25 - n) / 2.0 - 3);
  box.left = RoundHalfEven((80 - box.width) / 2.0);
  Locate(box.top, box.left);
  DrawBox(n + 3, box.width, 1, 2, "");
  for (int i = 1; i <= n; ++i) {
    Locate(box.top + i, box.left + 1);
    PrintText(LineAt(lines, i));
  }
  DrawSeparator(box.top + n + 1, box.left, box.width);
  NewLine();
  // The button row is read from the cursor, so nothing may move it between the separator and this
  // call.
  box.buttonRow = CursorRow();
  return box;
}

void MessageBox(const DialogLines& lines) {
  bool escaped = false;
  MessageBox(lines, kOkLabel, escaped);
}

void MessageBox(const DialogLines& lines, const std::string& okLabel, bool& escaped) {
  const std::string label = okLabel.empty() ? std::string(kOkLabel) : okLabel;
  OpenDialog();
  const OkButton button = DrawMessageBox(lines, label);
  escaped = AwaitOk(button.row, button.col, label, true) == OkAnswer::Esc;
  CloseDialog();
}

void MessageBox(const std::function<DialogLines()>& lines) {
  OpenDialog();
  DialogLines shown = lines();
  for (;;) {
    const OkButton button = DrawMessageBox(shown, kOkLabel);
    DialogLines now;
    const auto changed = [&] {
      // Keeps the lines that were compared, so the redraw shows exactly those without calling
      // lines() again.
      now = lines();
      return !SameLines(now, shown);
    };
    if (AwaitOk(button.row, button.col, kOkLabel, true, changed) != OkAnswer::LinesChanged) break;
    // One ScreenSave in OpenDialog serves every redraw as well as the final restore in
    // CloseDialog.
    ScreenRestore();  // the box is drawn again over the screen it covered
    shown = now;
  }
  CloseDialog();
}

void MessageLine(std::string& text) {
  OpenDialog();
  // The caller's string itself is padded to an even length, which lets the button centre exactly:
  // 5 characters become 6, left is 30, the interior spans 31 to 50, and the button at 38 to 43
  // leaves 7 columns on either side.
  if (text.size() % 2 != 0) text += ' ';
  const int length = static_cast<int>(text.size());
  const int top = 10, left = RoundHalfEven((66 - length) / 2.0);
  Locate(top, left);
  DrawBox(4, length + 14, 1, 2, "");
  DrawSeparator(top + 2, left, length + 14);
  Locate(top + 1, left + 7);
  PrintText(text);
  const int buttonCol = left + length / 2 + 5;
  Locate(top + 3, buttonCol);
  PrintText(kOkLabel);
  ShowButtonCursor(top + 3, buttonCol + 4);
  // SPACE does not answer this box, and ESC and ENTER close it alike because the answer is
  // dropped.
  AwaitOk(top + 3, buttonCol, kOkLabel, false);
  CloseDialog();
}

void AboutBox() {
  DialogLines lines(1, {"      *** Program Name Goes Here ***", "   A demonstration written by the",
                        "   developers of the Varquen toolkit."});
  MessageBox(lines);
}

// Draws at the current cursor position and returns at once, without saving the screen, so removing
// the panel is up to the caller. The cursor ends where it started.
void InfoPanel(const std::string& heading, const DialogLines& lines) {
  if (mousePresent) MouseHide();
  const int n = LineCount(lines), width = 1 + LongestLine(lines);
  const int r0 = CursorRow(), c0 = CursorCol();
  DrawBox(n + 3, width, 1, 2, "");
  Locate(r0 + 1, c0 + RoundHalfEven((width - static_cast<int>(heading.size())) / 2.0) + 1);
  PrintText(heading);
  DrawSeparator(r0 + 2, c0, width);
  for (int i = 1; i <= n; ++i) {
    Locate(r0 + 2 + i, c0 + 1);
    PrintText(LineAt(lines, i));
  }
  Locate(r0, c0);
  SetColor(deskFore, deskBack);
  if (mousePresent) MouseShow();
}

}  // namespace varquen
