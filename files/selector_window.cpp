#include "files/selector_window.h"

#include <algorithm>
#include <cstdint>

#include <varquen/console/color_scheme.h>
#include <varquen/console/keyboard.h>
#include <varquen/console/mouse.h>
#include <varquen/console/screen_routines.h>
#include <varquen/console/text_screen.h>
#include <varquen/console/timing.h>
#include <varquen/dialogs/box.h>

namespace varquen {
namespace {

constexpr int kMaxRows = 20;   // list rows
constexpr int kMinWidth = 16;  // interior columns
constexpr int kMaxWidth = 76;  // the frame in columns 2 to 79, its shadow in column 80
constexpr int kListLeft = 3;   // the list column
constexpr int kBarRight = 18;  // the highlight bar's last column
constexpr int kCloseRow = 2, kCloseCol = 5;
constexpr int kUpArrowCol = 16, kDownArrowCol = 17;
constexpr int kPageSteps = 19;
constexpr double kArrowPause = 0.03;  // between steps while an arrow is held
constexpr int kCloseMark = 254;

// What a poll step leads to: a chosen entry's number (above 0), or one of these.
enum Step { kResume = -3, kReadKey = -2, kUseKey = -1, kClosed = 0 };

bool PointerAt(int row, int col) { return mouseRow == row && mouseCol == col; }

void WriteAt(int row, int col, const std::string& text) {
  PointerHidden hidden;
  Locate(row, col);
  PrintText(text);
}

}  // namespace

SelectorWindow::SelectorWindow(int count, int width, std::function<std::string(int)> text)
    : count_(count),
      height_(std::min(count, kMaxRows) + 1),
      width_(std::clamp(width, kMinWidth, kMaxWidth)),
      text_(std::move(text)) {}

void SelectorWindow::Draw() {
  {
    PointerHidden hidden;
    Locate(2, 2);
    DrawBox(height_, width_, 1, 2, Glyphs(kCloseMark));
    Locate(height_ + 2, kUpArrowCol);
    PrintText(Glyphs(24) + Glyphs(25));
    for (int row = 1; row < height_; ++row) DrawEntry(row + 2, row, false);
  }
  first_ = 1, cur_ = 1;
  Highlight();
}

void SelectorWindow::DrawTitle(const std::string& text) {
  const auto room = static_cast<std::size_t>(LastColumn() - 8 + 1);
  const std::string shown =
      text.size() <= room ? text : "..." + text.substr(text.size() - (room - 3));
  SetColor(boxFore, boxBack);
  WriteAt(2, 8, shown);
}

// The entry from the list column, padded through the bar's last column, clipped at the
// frame; the rest of the row is cleared so no part of a longer entry stays behind.
void SelectorWindow::DrawEntry(int row, int entry, bool highlighted) {
  const auto room = static_cast<std::size_t>(LastColumn() - kListLeft + 1);
  std::string text = entry >= 1 && entry <= count_ ? text_(entry) : std::string();
  text.resize(std::min(room, std::max(text.size(), std::size_t{kBarRight - kListLeft + 1})), ' ');
  PointerHidden hidden;
  if (highlighted)
    SetColor(boxBack, boxFore);
  else
    SetColor(boxFore, boxBack);
  Locate(row, kListLeft);
  PrintText(text);
  SetColor(boxFore, boxBack);
  if (text.size() < room) PrintText(std::string(room - text.size(), ' '));
}

void SelectorWindow::Highlight() {
  if (count_ > 0) DrawEntry(cur_ + 2, Current(), true);  // an empty list has no bar
}

void SelectorWindow::MoveDown() {
  if (cur_ < height_ - 1) {
    DrawNormal();
    ++cur_;
  } else if (Current() < count_) {
    DrawNormal();
    PointerHidden hidden;
    ScrollWindowUp(1, 3, kListLeft, height_ + 1, LastColumn(), boxBack * 16 + boxFore);
    ++first_;
  }
}

void SelectorWindow::MoveUp() {
  if (cur_ > 1) {
    DrawNormal();
    --cur_;
  } else if (first_ > 1) {
    DrawNormal();
    PointerHidden hidden;
    ScrollWindowDown(1, 3, kListLeft, height_ + 1, LastColumn(), boxBack * 16 + boxFore);
    --first_;
  }
}

// The close mark shows "*" while pressed; true when the button is released on it.
bool SelectorWindow::TrackCloseMark() {
  WriteAt(kCloseRow, kCloseCol, "*");
  for (;;) {
    MousePoll();
    if (!PointerAt(kCloseRow, kCloseCol)) {
      WriteAt(kCloseRow, kCloseCol, Glyphs(kCloseMark));
      return false;
    }
    if (leftButton != 1) {
      MouseHide();
      return true;
    }
  }
}

// The entry under the pointer becomes current; true when the button is released on its row.
bool SelectorWindow::TrackEntry() {
  DrawNormal();
  cur_ = mouseRow - 2;
  Highlight();
  const int row = mouseRow;
  for (;;) {
    MousePoll();
    if (mouseRow != row || mouseCol < kListLeft || mouseCol > kBarRight) {
      DrawNormal();
      return false;
    }
    if (leftButton != 1) {
      MouseHide();
      return true;
    }
  }
}

int SelectorWindow::PressedAt(std::string& key) {
  if (PointerAt(kCloseRow, kCloseCol)) return TrackCloseMark() ? kClosed : kResume;
  if (mouseRow == height_ + 2 && (mouseCol == kUpArrowCol || mouseCol == kDownArrowCol)) {
    Pause(kArrowPause);
    key = ExtendedKey(mouseCol == kUpArrowCol ? scan::kUp : scan::kDown);
    return kUseKey;
  }
  if (mouseRow >= 3 && mouseRow <= height_ + 1 && mouseCol >= kListLeft && mouseCol < kBarRight)
    return TrackEntry() ? Current() : kUseKey;
  return kReadKey;
}

int SelectorWindow::ApplyKey(const std::string& key) {
  if (key == "\r") return count_ > 0 ? Current() : kUseKey;
  if (key == "\x1b") return kClosed;
  const int steps = ScanCode(key) == scan::kDown || ScanCode(key) == scan::kUp ? 1 : kPageSteps;
  switch (ScanCode(key)) {
    case scan::kDown:
    case scan::kPgDn:
    case scan::kEnd:
      for (int i = 0; i < steps; ++i) MoveDown();
      break;
    case scan::kUp:
    case scan::kPgUp:
    case scan::kHome:
      for (int i = 0; i < steps; ++i) MoveUp();
      break;
    default: return kUseKey;  // ignored
  }
  Highlight();
  return kUseKey;
}

int SelectorWindow::Run() {
  std::string key;  // the last key read or set by an arrow
  for (;;) {
    int step = kReadKey;
    if (mousePresent) {
      MousePoll();
      if (leftButton == 1) step = PressedAt(key);
    }
    if (step == kResume) continue;
    if (step >= kClosed) return step;
    if (step == kReadKey) key = ReadKey();
    if (key.empty()) continue;
    if (const int result = ApplyKey(key); result >= kClosed) return result;
  }
}

}  // namespace varquen
