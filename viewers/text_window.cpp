#include "viewers/text_window.h"

#include <algorithm>

#include <varquen/console/console.h>
#include <varquen/dialogs/box.h>

namespace varquen {
namespace {

constexpr int kArrowRow = 23;
constexpr int kRightArrowCol = 73, kLeftArrowCol = 74, kUpArrowCol = 75, kDownArrowCol = 76;
constexpr int kCloseRow = 2, kCloseCol = 5;
// While an up or down arrow is held the text moves about sixteen lines a second.
constexpr double kArrowRepeatSeconds = 0.06;

constexpr char kCloseMark[] = "\xFE";
// The order must match columns 73 to 76 above: the four are printed as one string, but clicks are
// told apart by column.
constexpr char kArrows[] = "\x1A\x1B\x18\x19";  // right, left, up, down

void ClearWindow(const TextWindow& w) {
  PointerHidden hidden;
  // A count of 0 blanks the whole area instead of shifting it.
  ScrollWindowDown(0, kWindowTop, kWindowLeft, kWindowBottom, kWindowRight, w.attribute);
}

void DrawOneLine(TextWindow& w, std::int64_t n, int row) {
  Locate(row, kWindowLeft);
  w.text.DrawLine(n, w.startColumn);
}

// Blanks the window, then draws the page that starts at firstShown.
void RedrawFromFirstShown(TextWindow& w) {
  ClearWindow(w);
  w.nextLine = w.firstShown;
  w.drawRow = kWindowTop;
  DrawWindowPage(w);
}

bool MoreBelow(TextWindow& w) { return w.text.HasLine(w.lastShown + 1); }

// The window's lines as numbered from line 1, where the text knows that now.
void Renumber(TextWindow& w) {
  w.firstShown = w.text.Renumbered(w.firstShown);
  w.lastShown = w.text.Renumbered(w.lastShown);
}

void LineDown(TextWindow& w) {
  if (!MoreBelow(w)) return;
  PointerHidden hidden;
  ScrollWindowUp(1, kWindowTop, kWindowLeft, kWindowBottom, kWindowRight, w.attribute);
  DrawOneLine(w, w.lastShown + 1, kWindowBottom);
  ++w.firstShown, ++w.lastShown;
}

void LineUp(TextWindow& w) {
  if (w.firstShown <= 1) return;
  if (!w.text.HasLine(w.firstShown - 1)) {  // the top, found by reading back to it
    Renumber(w);
    return;
  }
  PointerHidden hidden;
  ScrollWindowDown(1, kWindowTop, kWindowLeft, kWindowBottom, kWindowRight, w.attribute);
  DrawOneLine(w, w.firstShown - 1, kWindowTop);
  --w.firstShown, --w.lastShown;
}

void PageDown(TextWindow& w) {
  if (!MoreBelow(w)) return;
  // Pages don't overlap, and the last may be partly empty: in 45 lines, 21 to 40 is followed by 41
  // to 60 with five rows filled.
  w.firstShown += kWindowLines, w.lastShown += kWindowLines;
  RedrawFromFirstShown(w);
}

void PageUp(TextWindow& w) {
  if (w.firstShown == 1) return;
  w.firstShown -= kWindowLines, w.lastShown -= kWindowLines;
  w.text.HasLine(w.firstShown);  // read back as far as that, so the top is known when passed
  Renumber(w);
  // Clamped only after renumbering, when a start of 11, now -9, becomes 1.
  if (w.firstShown < 1) w.firstShown = 1, w.lastShown = kWindowLines;
  RedrawFromFirstShown(w);
}

void FirstPage(TextWindow& w) {
  if (w.firstShown == 1) return;
  w.firstShown = 1, w.lastShown = kWindowLines;
  RedrawFromFirstShown(w);
}

// The page that ends with line `last`, or the first page when the text is shorter.
void ShowPageEndingAt(TextWindow& w, std::int64_t last) {
  // For 45 lines this gives 26 to 45; for 5 lines, 1 to 20.
  w.firstShown = std::max<std::int64_t>(1, last - (kWindowLines - 1));
  w.lastShown = w.firstShown + (kWindowLines - 1);
  RedrawFromFirstShown(w);
}

void LastPage(TextWindow& w) {
  const std::int64_t count = w.text.LastLine();
  if (w.lastShown >= count) return;
  ShowPageEndingAt(w, count);
}

void ColumnsRight(TextWindow& w) {
  // Tested before stepping: with a step of 20 the start goes 1, 21, 41, 61 and stays there.
  if (w.startColumn < 1 || w.startColumn > kWindowLastStartColumn - 1) return;
  w.startColumn += w.columnStep;
  RedrawFromFirstShown(w);
}

void ColumnsLeft(TextWindow& w) {
  if (w.startColumn < w.columnStep) return;
  w.startColumn -= w.columnStep;
  RedrawFromFirstShown(w);
}

}  // namespace

void DrawWindowFrame() {
  Locate(2, 2);
  DrawBox(kWindowLines + 1, kWindowWidth, 1, 2, kCloseMark);
  Locate(kArrowRow, kRightArrowCol);
  PrintText(kArrows);
}

void DrawWindowPage(TextWindow& w) {
  PointerHidden hidden;
  if (w.nextLine < 1) w.nextLine = 1;
  while (w.text.HasLine(w.nextLine)) {
    DrawOneLine(w, w.nextLine, w.drawRow);
    ++w.nextLine;
    // Leaving before the increment keeps drawRow inside the window. If the text ends first,
    // nextLine and drawRow stay at the next free place, where a later call goes on.
    if (w.drawRow + 1 > kWindowBottom) break;
    ++w.drawRow;
  }
}

void RedrawLastPage(TextWindow& w) { ShowPageEndingAt(w, w.text.LastLine()); }

// True means the key belongs to the window, even if it could not move.
bool MoveWindowByKey(TextWindow& w, int scanCode) {
  Renumber(w);
  switch (scanCode) {
    case scan::kDown: LineDown(w); return true;
    case scan::kUp: LineUp(w); return true;
    case scan::kPgDn: PageDown(w); return true;
    case scan::kPgUp: PageUp(w); return true;
    case scan::kHome: FirstPage(w); return true;
    case scan::kEnd: LastPage(w); return true;
    case scan::kRight: ColumnsRight(w); return true;
    case scan::kLeft: ColumnsLeft(w); return true;
    default: return false;
  }
}

WindowClick PollWindowMouse(TextWindow& w) {
  MousePoll();
  Renumber(w);
  const bool onArrows = leftButton == 1 && mouseRow == kArrowRow;
  if (onArrows && (mouseCol == kUpArrowCol || mouseCol == kDownArrowCol)) {
    Pause(kArrowRepeatSeconds);
    if (mouseCol == kUpArrowCol)
      LineUp(w);
    else
      LineDown(w);
    return WindowClick::Arrow;
  }
  if (onArrows && (mouseCol == kRightArrowCol || mouseCol == kLeftArrowCol)) {
    // Taken before the wait, so the arrow pressed counts wherever the pointer is at release.
    const bool right = mouseCol == kRightArrowCol;
    MouseWaitRelease();
    if (right)
      ColumnsRight(w);
    else
      ColumnsLeft(w);
    return WindowClick::Arrow;
  }
  if (leftButton == 1 && mouseRow == kCloseRow && mouseCol == kCloseCol)
    return WindowClick::CloseMark;
  if (rightButton == 1) return WindowClick::RightButton;
  return WindowClick::None;
}

void PressWindowCloseMark() {
  // Not a PointerHidden, since the hiding must outlast this function.
  MouseHide();
  SetColor(boxBack, boxFore);
  Locate(kCloseRow, kCloseCol);
  PrintText("*");
  MouseWaitRelease();
}

}  // namespace varquen
