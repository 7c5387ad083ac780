/*
 * Provides the parts that dialogs are built from: frame, scrolling text with its bar, button
 * strip, answer loop and a guard that puts the screen back. ScrollingText keeps the first visible
 * line, and both drawing the bar and judging a click on it rely on BlockAt, so they agree on where
 * the block is. SpreadButtons fixes the columns that DrawButtons and ClickedButton use later.
 * AwaitAnswer passes presses and keys to the caller's functions until one of them returns a value.
 */
#include "dialogs/box_controls.h"

#include <algorithm>

#include <varquen/console/color_scheme.h>
#include <varquen/console/mouse.h>
#include <varquen/console/screen_routines.h>
#include <varquen/console/text_screen.h>
#include <varquen/dialogs/box.h>
#include <varquen/dialogs/message_box.h>

#include "dialogs/box_text.h"

namespace varquen {
namespace {

constexpr int kUpArrow = 24, kDownArrow = 25, kTrack = 178, kBlock = 219;
constexpr int kGap = 3;

// The track's cell (from 0) that holds the block.
int BlockAt(int rows, int first, int count) {
  const int track = rows - 2;
  return static_cast<int>(static_cast<long long>(first - 1) * std::max(track - 1, 0) /
                          std::max(count - rows, 1));
}

}  // namespace

void DrawBoxFrame(int top, int left, int rows, int cols, const std::string& title,
                  TextEncoding encoding) {
  SetColor(boxFore, boxBack);
  Locate(top, left);
  ShowCursor(0);
  // DrawBox adds the walls and the top row itself, hence the smaller sizes. With 40 columns from
  // column 1 the title gets at most 35, its end piece falls on column 39 and the corner on 40
  // stays whole.
  DrawBox(rows - 1, cols - 2, 1, 2, CutToColumns(title, cols - 5, encoding), encoding);
}

void DrawScrollBar(int top, int col, int rows, int first, int count) {
  // The track has the box colours swapped: fore 0 and back 7 give 112 for the arrows and 7 for the
  // track.
  const int arrows = 16 * boxBack + boxFore, track = 16 * boxFore + boxBack;
  PutCell(top, col, kUpArrow, arrows, 0, 0);
  if (rows > 1) PutCell(top + rows - 1, col, kDownArrow, arrows, 0, 0);
  const int block = BlockAt(rows, first, count);
  for (int i = 0; i < rows - 2; ++i)
    PutCell(top + 1 + i, col, i == block ? kBlock : kTrack, track, 0, 0);
}

int ScrollBarStep(int row, int top, int rows, int first, int count) {
  if (row == top) return -1;
  if (row == top + rows - 1) return 1;
  // A press above the block goes back a page; one on the block or below it goes forward a page.
  return row - top - 1 < BlockAt(rows, first, count) ? -rows : rows;
}

void ScrollingText::Draw() const {
  SetColor(boxFore, boxBack);
  for (int i = 0; i < rows_; ++i) {
    Locate(top_ + i, left_);
    PrintIn(FitToColumns(LineAt(lines_, first_ + i), width_, encoding_), encoding_);
  }
  if (HasBar()) DrawScrollBar(top_, barCol_, rows_, first_, LineCount(lines_));
}

void ScrollingText::ScrollBy(int lines) {
  // Keeps the last page full: 50 lines in 10 rows allow 1 to 41, and a text shorter than the area
  // stays at 1. Nothing is redrawn, so the caller has to call Draw.
  first_ = std::clamp(first_ + lines, 1, std::max(LineCount(lines_) - rows_ + 1, 1));
}

bool ScrollingText::ScrollKey(int scanCode) {
  // Without a bar the key is left to the caller; with one, a scroll key counts as used even at the
  // end of the text.
  if (!HasBar()) return false;
  const int count = LineCount(lines_);
  switch (scanCode) {
    case scan::kUp: ScrollBy(-1); return true;
    case scan::kDown: ScrollBy(1); return true;
    case scan::kPgUp: ScrollBy(-rows_); return true;
    case scan::kPgDn: ScrollBy(rows_); return true;
    // Moving by the whole line count overshoots, and ScrollBy stops it at the first or last page.
    case scan::kHome: ScrollBy(-count); return true;
    case scan::kEnd: ScrollBy(count); return true;
    default: return false;
  }
}

bool ScrollingText::Press() {
  // Uses the mouse position of the latest poll, so the caller must have polled before.
  if (!HasBar() || mouseCol != barCol_ || mouseRow < top_ || mouseRow >= top_ + rows_) return false;
  ScrollBy(ScrollBarStep(mouseRow, top_, rows_, first_, LineCount(lines_)));
  return true;
}

int StripWidth(const std::vector<std::string>& labels, TextEncoding encoding) {
  int width = 1;
  for (const std::string& label : labels) width += TextWidth(label, encoding) + kGap;
  return width;
}

ButtonStrip SpreadButtons(const std::vector<std::string>& labels, TextEncoding encoding, int row,
                          int left, int width) {
  ButtonStrip strip{row, labels, {}, encoding};
  int used = 0;
  for (const std::string& label : labels) used += TextWidth(label, encoding);
  // There is one gap more than there are buttons: widths 6 and 10 in 40 columns give (40 - 16) / 3
  // = 8, and with left 1 the buttons start at 9 and 23.
  const int gap = std::max((width - used) / (static_cast<int>(labels.size()) + 1), 1);
  int col = left + gap;
  for (const std::string& label : labels) {
    strip.cols.push_back(col);
    col += TextWidth(label, encoding) + gap;
  }
  return strip;
}

void DrawButtons(const ButtonStrip& strip, int focus) {
  for (std::size_t k = 0; k < strip.labels.size(); ++k) {
    // Focus counts from 1, so 0 highlights no button.
    if (focus == static_cast<int>(k) + 1)
      SetColor(boxBack, boxFore);
    else
      SetColor(boxFore, boxBack);
    Locate(strip.row, strip.cols[k]);
    PrintIn(strip.labels[k], strip.encoding);
  }
  SetColor(boxFore, boxBack);
}

int ClickedButton(const ButtonStrip& strip, int focus) {
  for (std::size_t k = 0; k < strip.labels.size(); ++k) {
    const int first = strip.cols[k];
    const int last = first + TextWidth(strip.labels[k], strip.encoding) - 1;
    if (!LeftPressOn(strip.row, first, last)) continue;
    if (TrackButtonPress(strip.row, first, last, first, strip.labels[k], true, strip.encoding) ==
        ButtonPress::Clicked) {
      MouseShow();
      return static_cast<int>(k) + 1;
    }
    // A press that did not end as a click may have changed the button's look, so the strip is
    // drawn again with its focus.
    DrawButtons(strip, focus);
  }
  return 0;
}

std::optional<int> FocusMove(int scanCode, int focus, int first, int last) {
  int to = focus;
  switch (scanCode) {
    case scan::kUp: to = std::max(focus - 1, first); break;
    case scan::kDown: to = std::min(focus + 1, last); break;
    case scan::kPgUp: to = first; break;
    case scan::kPgDn: to = last; break;
    default: return std::nullopt;
  }
  // A focus already at its limit gives the same result as a key not handled here, so a value
  // always means a real move.
  if (to == focus) return std::nullopt;
  return to;
}

int AwaitAnswer(const std::function<std::optional<int>()>& press,
                const std::function<std::optional<int>(const KeyCode&)>& key,
                const std::function<void()>& idle) {
  if (mousePresent) MouseShow();
  bool held = false;  // the left button was down at the poll before
  for (;;) {
    if (mousePresent) {
      MousePoll();
      // Only the change from up to down counts, so a button held over several rounds is reported
      // once.
      const bool pressed = leftButton != 0 && !held;
      held = leftButton != 0;
      if (pressed) {
        if (const std::optional<int> answer = press()) return *answer;
        held = leftButton != 0;  // a press followed to its release is over
      }
    }
    const KeyCode typed = ReadKey();
    if (typed.empty()) {
      // Runs in each round without a key, and may be left empty by the caller.
      if (idle) idle();
      continue;
    }
    if (const std::optional<int> answer = key(typed)) return *answer;
  }
}

// The cursor position is kept here because ScreenSave copies only the cells.
BoxOnScreen::BoxOnScreen() : row_(CursorRow()), col_(CursorCol()) { ScreenSave(); }

BoxOnScreen::~BoxOnScreen() {
  if (mousePresent) MouseHide();
  // The cells come back before the cursor is placed; the cursor is then left hidden and the desk
  // colours selected, whatever was set before the box.
  ScreenRestore();
  Locate(row_, col_);
  ShowCursor(0);
  SetColor(deskFore, deskBack);
}

}  // namespace varquen
