#include <algorithm>
#include <optional>
#include <string>

#include <varquen/console/color_scheme.h>
#include <varquen/console/keyboard.h>
#include <varquen/console/mouse.h>
#include <varquen/console/screen_routines.h>
#include <varquen/console/text_screen.h>
#include <varquen/dialogs/box.h>
#include <varquen/dialogs/list_picker.h>
#include <varquen/menu/status_line.h>

#include "dialogs/dialog_fit.h"

namespace varquen {
namespace {

constexpr char kEnter = 13, kEsc = 27;
constexpr int kDownCode = 80, kUpCode = 72;
constexpr int kMostEntries = kLowestBottomRow - 2;  // frame rows top..top + n + 1

// The last entry that is not empty, 0 when there is none.
int LastEntry(const DialogLines& items) {
  for (int i = LineCount(items); i >= 1; --i)
    if (!LineAt(items, i).empty()) return i;
  return 0;
}

void FrameWithBlanks(DialogLines& items) {
  for (int i = 1; i <= LineCount(items); ++i) {
    if (!items.Contains(i) || items(i).empty()) continue;
    std::string& entry = items(i);
    if (entry.front() != ' ') entry.insert(entry.begin(), ' ');
    if (entry.back() != ' ') entry.push_back(' ');
  }
}

bool AnyHelp(const DialogLines& helpLines, int count) {
  for (int i = 1; i <= count; ++i)
    if (!LineAt(helpLines, i).empty()) return true;
  return false;
}

// The picker on the screen: the caller's cursor, the drawn corner, the list and the highlight.
class Picker {
 public:
  Picker(const DialogLines& items, const DialogLines& helpLines, int count)
      : items_(items), helpLines_(helpLines), count_(count), hasHelp_(AnyHelp(helpLines, count)) {}

  // Draws the list with the highlight on entry `start` (or the next entry after it).
  void Draw(const std::string& title, int start);
  // Runs the loop until an entry is chosen (its number) or the picker is cancelled (0).
  int Choose();
  void Close();

 private:
  bool Chosen(int item) const { return !LineAt(items_, item).empty(); }
  // The nearest entry that can be highlighted, from `from` on in steps of `step`, or nothing.
  std::optional<int> NextEntry(int from, int step) const {
    for (int i = from; i >= 1 && i <= count_; i += step)
      if (Chosen(i)) return i;
    return std::nullopt;
  }
  void DrawEntry(int item, bool highlighted);
  void Highlight();
  void ShowHighlight();
  void MoveByKey(int to);
  bool InZone() const {
    return top_ + 1 <= mouseRow && mouseRow <= top_ + count_ && left_ + 1 <= mouseCol &&
           mouseCol <= left_ + width_;
  }
  std::optional<int> MouseAnswer();
  bool ReleasedOnHighlight();

  const DialogLines& items_;
  const DialogLines& helpLines_;
  int count_;
  bool hasHelp_;
  Corner caller_{1, 1};
  int top_ = 1, left_ = 1, width_ = 0, sel_ = 1;
};

void Picker::Draw(const std::string& title, int start) {
  caller_ = {CursorRow(), CursorCol()};
  for (int i = 1; i <= count_; ++i)
    width_ = std::max(width_, static_cast<int>(LineAt(items_, i).size()));
  width_ = std::min(std::max(width_, static_cast<int>(title.size()) + 3), kWidestInterior);
  const Corner corner = FitCorner(caller_, count_ + 1, width_);
  top_ = corner.row, left_ = corner.col;
  Locate(top_, left_);
  ShowCursor(0);
  DrawBox(count_ + 1, width_, 2, 2, CutTo(title, width_ - 3));
  for (int i = 1; i <= count_; ++i)
    if (Chosen(i)) DrawEntry(i, false);
  sel_ = NextEntry(std::clamp(start, 1, count_), 1).value_or(NextEntry(1, 1).value_or(1));
  ShowHighlight();
}

void Picker::DrawEntry(int item, bool highlighted) {
  Locate(top_ + item, left_ + 1);
  if (highlighted)
    SetColor(boxBack, boxFore);
  else
    SetColor(boxFore, boxBack);
  PrintText(CutTo(LineAt(items_, item), width_));
  SetColor(boxFore, boxBack);
}

void Picker::Highlight() {
  DrawEntry(sel_, true);
  if (hasHelp_) StatusLine(LineAt(helpLines_, sel_));
  SetColor(boxFore, boxBack);
}

// The highlight drawn after a move by key or on opening: a press still held is waited out.
void Picker::ShowHighlight() {
  Highlight();
  if (!mousePresent) return;
  MouseWaitRelease();
  MouseShow();
}

void Picker::MoveByKey(int to) {
  if (mousePresent) MouseHide();
  DrawEntry(sel_, false);
  sel_ = to;
  ShowHighlight();
}

// Follows the held press on the highlighted entry; true when it is released there.
bool Picker::ReleasedOnHighlight() {
  while (mouseRow == top_ + sel_ && InZone()) {
    MousePoll();
    if (leftButton == 0) return true;
  }
  return false;
}

// The mouse part of a poll: the entry chosen by a release, 0 for the right button.
std::optional<int> Picker::MouseAnswer() {
  MousePoll();
  if (leftButton != 0) {
    if (!InZone() || !Chosen(mouseRow - top_)) return std::nullopt;
    {
      PointerHidden hidden;
      DrawEntry(sel_, false);
      sel_ = mouseRow - top_;
      Highlight();
    }
    if (ReleasedOnHighlight()) return sel_;
    return std::nullopt;
  }
  if (rightButton != 0) {
    MouseWaitRelease();
    return 0;
  }
  return std::nullopt;
}

int Picker::Choose() {
  for (;;) {
    if (mousePresent) {
      if (const std::optional<int> answer = MouseAnswer()) return *answer;
    }
    const KeyCode key = ReadKey();
    if (key.empty()) continue;
    if (key == std::string(1, kEsc)) return 0;
    if (key == std::string(1, kEnter)) return sel_;
    const int last = static_cast<unsigned char>(key.back());
    std::optional<int> to;
    if (last == kDownCode) to = NextEntry(sel_ + 1, 1);
    if (last == kUpCode) to = NextEntry(sel_ - 1, -1);
    if (to) MoveByKey(*to);
  }
}

void Picker::Close() {
  if (mousePresent) MouseHide();
  ScreenRestore();
  Locate(caller_.row, caller_.col);
  SetColor(deskFore, deskBack);
}

constexpr const char* kColorNames[] = {"Black",     "Blue",          "Green",       "Cyan",
                                       "Red",       "Magenta",       "Brown",       "White",
                                       "Gray",      "Light Blue",    "Light Green", "Light Cyan",
                                       "Light Red", "Light Magenta", "Yellow",      "Bright White"};

// The first `count` colour names as a list at (row, 28); color = the chosen position - 1.
void PickColor(int row, const std::string& title, const std::string& prompt, int count,
               int& color) {
  DialogLines names(1, count), help(1, count);
  for (int i = 1; i <= count; ++i) names(i) = kColorNames[i - 1];
  help(1) = prompt;
  Locate(row, 28);
  int result = 0;
  PickFromList(title, names, help, result);
  color = result - 1;
}

}  // namespace

void PickFromList(const std::string& title, DialogLines& items, const DialogLines& helpLines,
                  int& result) {
  PickFromList(title, items, helpLines, result, 1);
}

void PickFromList(const std::string& title, DialogLines& items, const DialogLines& helpLines,
                  int& result, int startItem) {
  const int count = LastEntry(items);
  if (count < 1 || count > kMostEntries) {
    result = 0;
    RefuseWithBeep();
    return;
  }
  ScreenSave();
  FrameWithBlanks(items);
  Picker picker(items, helpLines, count);
  picker.Draw(title, startItem);
  result = picker.Choose();
  picker.Close();
}

void PickBackColor(int& color) {
  PickColor(6, "Background Color", "Select a Background Color or press ESC to Cancel", 8, color);
}

void PickForeColor(int& color) {
  PickColor(4, "Foreground Color", "Select a Foreground Color or press ESC to Cancel", 16, color);
}

}  // namespace varquen
