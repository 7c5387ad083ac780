/*
 * Reads and changes screen cells for the rest of the console: scrolling, saving, single cells, and
 * the extent of a row's text. Scrolling, page copies and cell access go straight to the screen
 * memory, while the row routines work through the text screen's cursor and put it back afterwards.
 * The scroll entry points all end in ScrollRectangle, which works with 1-based inclusive corners.
 */
#include <algorithm>
#include <string>

#include <varquen/console/host_binding.h>
#include <varquen/console/mouse.h>
#include <varquen/console/screen_routines.h>
#include <varquen/console/text_screen.h>
#include <varquen/platform/host.h>

namespace varquen {
namespace {

ScreenMemory& Memory() { return textScreen.memory; }

// Moves the rectangle by `lines` rows (up when positive) and blanks what it uncovers.
void ScrollRectangle(int lines, int top, int left, int bottom, int right, int attr, bool up) {
  // Corners are clipped to the screen first; a rectangle wholly outside it ends up with crossed
  // edges and is left alone.
  top = std::max(top, 1), left = std::max(left, 1);
  bottom = std::min(bottom, kScreenRows), right = std::min(right, kScreenCols);
  if (top > bottom || left > right) return;
  const int height = bottom - top + 1;
  // A count of zero, below zero or above the height clears the whole rectangle, because neither
  // copy loop then finds a row to move.
  if (lines <= 0 || lines > height) lines = height;
  auto copyRow = [&](int to, int from) {
    for (int col = left; col <= right; ++col)
      Memory().CopyCell(CellOffset(from, col), CellOffset(to, col));
  };
  auto blankRow = [&](int row) {
    for (int col = left; col <= right; ++col) {
      Memory().Write(CellOffset(row, col), ' ');
      Memory().Write(CellOffset(row, col) + 1, static_cast<std::uint8_t>(attr));
    }
  };
  if (up) {
    // Going from the top down reads each row before it is overwritten: with rows 3 to 23 and one
    // line, row 3 takes row 4, and so on until row 23 is blanked.
    for (int row = top; row + lines <= bottom; ++row) copyRow(row, row + lines);
    for (int row = bottom - lines + 1; row <= bottom; ++row) blankRow(row);
  } else {
    // Moving down needs the opposite order, or the top row would be repeated all the way down.
    for (int row = bottom; row - lines >= top; --row) copyRow(row, row - lines);
    for (int row = top; row < top + lines; ++row) blankRow(row);
  }
}

}  // namespace

std::int32_t VideoSegment() {
  videoSeg = ActiveHost().VideoMode() == 7 ? 0xB000 : 0xB800;
  return videoSeg;
}

// Page 1 holds the only copy, so a second save before the restore replaces the first.
void ScreenSave() {
  PointerHidden hidden;
  Memory().CopyPage(0, 1);
}

void ScreenRestore() {
  PointerHidden hidden;
  Memory().CopyPage(1, 0);
}

void CopyScreenPage(int fromPage, int toPage) { Memory().CopyPage(fromPage, toPage); }

void PutCell(int row, int col, int ch, int attr, int fore, int back) {
  PointerHidden hidden;
  if (!OnScreen(row, col)) return;
  const int offset = CellOffset(row, col);
  Memory().Write(offset, static_cast<std::uint8_t>(ch));
  // A nonzero attr wins over fore and back; otherwise back 1 and fore 15 give 31.
  Memory().Write(offset + 1, static_cast<std::uint8_t>(attr != 0 ? attr : back * 16 + fore));
}

void GetCell(int row, int col, int& ch, int& attr, int& fore, int& back) {
  PointerHidden hidden;
  const int offset = OnScreen(row, col) ? CellOffset(row, col) : -1;
  ch = Memory().Read(offset);
  attr = Memory().Read(offset + 1);
  // Off screen the offset is -1, so the attribute was read from byte 0, which belongs to the
  // memory; it has to be discarded.
  if (offset < 0) attr = 0;
  fore = attr & 15;
  back = attr / 16;
}

int FirstTextColumn(int row) {
  const int r = CursorRow(), c = CursorCol();
  ShowCursor(0);
  int result = 1;
  for (int col = 1; col <= kScreenCols; ++col) {
    if (ScreenCharAt(row, col) != ' ') {
      result = col;
      break;
    }
  }
  Locate(r, c);
  ShowCursor(1);
  return result;
}

int TextEndColumn(int row) {
  const int r = CursorRow(), c = CursorCol();
  ShowCursor(0);
  int result = 1;
  for (int col = kScreenCols; col >= 1; --col) {
    if (ScreenCharAt(row, col) != ' ') {
      // Gives the column after the text, capped at the last one: text ending in column 40 gives
      // 41, and a blank row keeps 1.
      result = std::min(col + 1, kScreenCols);
      break;
    }
  }
  Locate(r, c);
  ShowCursor(1);
  return result;
}

void ClearRow(int row) {
  PointerHidden hidden;
  const int r = CursorRow(), c = CursorCol();
  Locate(row, 1);
  PrintText(std::string(79, ' '));
  PrintText(" ");
  // After the bottom row is filled a wrap is pending; setting the column here drops it, so the
  // next print does not scroll the screen.
  Locate(r, c);
}

void ScrollWindowUp(int lines, int top, int left, int bottom, int right, int attr) {
  PointerHidden hidden;
  ScrollRectangle(lines, top, left, bottom, right, attr, true);
}

void ScrollWindowDown(int lines, int top, int left, int bottom, int right, int attr) {
  PointerHidden hidden;
  ScrollRectangle(lines, top, left, bottom, right, attr, false);
}

void ScrollRegionUp(int top, int left, int bottom, int right, int attr, int lines) {
  // Corners come in 0-based here: 0, 0, 24, 79 becomes rows 1 to 25 and columns 1 to 80.
  ScrollWindowUp(lines, top + 1, left + 1, bottom + 1, right + 1, attr);
}

void ScrollRegionDown(int top, int left, int bottom, int right, int attr, int lines) {
  ScrollWindowDown(lines, top + 1, left + 1, bottom + 1, right + 1, attr);
}

}  // namespace varquen
