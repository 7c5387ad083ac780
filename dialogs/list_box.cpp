#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include <varquen/console/color_scheme.h>
#include <varquen/console/keyboard.h>
#include <varquen/console/mouse.h>
#include <varquen/console/screen_routines.h>
#include <varquen/console/text_screen.h>
#include <varquen/dialogs/box.h>
#include <varquen/dialogs/list_box.h>
#include <varquen/dialogs/message_box.h>
#include <varquen/menu/status_line.h>

#include "dialogs/box_controls.h"
#include "dialogs/box_text.h"
#include "dialogs/dialog_fit.h"

namespace varquen {
namespace {

constexpr char kTab = 9, kEnter = 13, kEsc = 27, kSpace = 32;
constexpr int kTopRow = 2;                                 // row 1 is the program's
constexpr int kMostRows = kLowestBottomRow - kTopRow + 1;  // frame rows 2..24
constexpr int kMostCols = kLastWallCol;                    // frame columns 1..78
constexpr int kLeastListRows = 3;
constexpr int kFixedRows = 4;  // top border, blank row, button row, bottom border
constexpr int kTextStop = -1;  // the focus on the question

// Where everything of the box lies on the screen.
struct Layout {
  int top = 0, left = 0, rows = 0, cols = 0;  // the frame
  int promptRows = 0;
  bool promptBar = false;  // the question's scroll bar, in the column inside the right wall
  int listOffset = 0;      // the list's first row, counted from the top border
  int listTop = 0, listLeft = 0, listRows = 0;
  int rowWidth = 0;  // an entry's row: a blank, the mark, the text, a blank
  bool bar = false;  // the scroll bar, in the column after the rows
  ButtonStrip buttons;
};

int MarkWidth(ListMarks marks) { return marks == ListMarks::None ? 0 : 4; }

int LongestText(const std::vector<ListBoxEntry>& entries, TextEncoding encoding) {
  int longest = 0;
  for (const ListBoxEntry& e : entries) longest = std::max(longest, TextWidth(e.text, encoding));
  return longest;
}

// The rows of prompt and list: what was asked, then what the screen leaves.
void FitRows(const ListBoxForm& form, int count, Layout& l) {
  int prompt = LineCount(form.prompt);
  const int gap = prompt > 0 ? 1 : 0;  // a blank row between question and list
  const int fixed = kFixedRows + gap;
  int list = form.listHeight > 0 ? form.listHeight
             : form.height > 0   ? form.height - prompt - fixed
                                 : count;
  list = std::clamp(list, 1, std::max(count, 1));
  const int room = kMostRows - fixed;
  if (prompt + list > room) {
    list = std::min(std::max(std::min(list, kLeastListRows), room - prompt), room);
    prompt = std::min(prompt, room - list);
  }
  l.promptBar = prompt < LineCount(form.prompt);
  l.promptRows = prompt;
  l.listRows = list;
  l.rows = std::clamp(form.height, prompt + list + fixed, kMostRows);
  l.listOffset = 1 + prompt + gap;
}

// The columns: the widest of title, prompt, list and buttons, within the screen.
void FitColumns(const ListBoxForm& form, const std::vector<ListBoxEntry>& entries, Layout& l) {
  const int count = static_cast<int>(entries.size());
  l.bar = count > l.listRows;
  const TextEncoding enc = form.encoding;
  l.rowWidth = 2 + MarkWidth(form.marks) + LongestText(entries, enc);
  int inside = std::max({l.rowWidth + (l.bar ? 1 : 0) + 2, StripWidth(form.buttons, enc),
                         TextWidth(form.title, enc) + 4});
  const int promptBar = l.promptBar ? 1 : 0;
  for (int i = 1; i <= LineCount(form.prompt); ++i)
    inside = std::max(inside, TextWidth(LineAt(form.prompt, i), enc) + 2 + promptBar);
  l.cols = std::clamp(form.width, inside + 2, kMostCols);
  l.rowWidth = std::min(l.rowWidth, l.cols - 4 - (l.bar ? 1 : 0));
}

void Place(const ListBoxForm& form, Layout& l) {
  const int centredTop = kTopRow + (kMostRows - l.rows) / 2;
  l.top = std::clamp(form.row > 0 ? form.row : centredTop, 1, kLowestBottomRow - l.rows + 1);
  const int centredLeft = (80 - l.cols) / 2 + 1;
  l.left = std::clamp(form.col > 0 ? form.col : centredLeft, 1, kMostCols - l.cols + 1);
  const int inside = l.cols - 2, block = l.rowWidth + (l.bar ? 1 : 0);
  l.listTop = l.top + l.listOffset;
  l.listLeft = l.left + 1 + (inside - block) / 2;
  l.buttons = SpreadButtons(form.buttons, form.encoding, l.top + l.rows - 2, l.left + 1, inside);
}

Layout LayOut(const ListBoxForm& form, const std::vector<ListBoxEntry>& entries) {
  Layout l;
  FitRows(form, static_cast<int>(entries.size()), l);
  FitColumns(form, entries, l);
  Place(form, l);
  return l;
}

char Folded(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool IsLetter(char c) { return Folded(c) >= 'a' && Folded(c) <= 'z'; }

char FirstLetter(const std::string& text) {
  const std::size_t at = text.find_first_not_of(' ');
  return at == std::string::npos ? '\0' : Folded(text[at]);
}

// The box on the screen and its state: the first entry shown, the current one, the focus.
class ListBoxRun {
 public:
  ListBoxRun(const ListBoxForm& form, std::vector<ListBoxEntry>& entries, int current)
      : form_(form),
        entries_(entries),
        count_(static_cast<int>(entries.size())),
        l_(LayOut(form, entries)),
        question_(form.prompt, form.encoding, l_.top + 1, l_.left + 2, l_.cols - 4, l_.promptRows,
                  l_.left + l_.cols - 2),
        current_(count_ == 0 ? 0 : std::clamp(current, 1, count_)),
        focus_(form.textStop && form.focus < 0
                   ? kTextStop
                   : std::clamp(form.focus, 0, static_cast<int>(form.buttons.size()))),
        hasHelp_(std::any_of(entries.begin(), entries.end(),
                             [](const ListBoxEntry& e) { return !e.help.empty(); })) {}

  void Draw();
  int Run();  // the button chosen, 0 for ESC
  int Current() const { return current_; }

 private:
  int Buttons() const { return static_cast<int>(form_.buttons.size()); }
  int FirstStop() const { return form_.textStop ? kTextStop : 0; }
  void DrawEntries();
  void DrawEntry(int item);
  void DrawBar();
  void ShowFocus();
  void Redraw();
  void MoveTo(int item);
  void ScrollBy(int rows);
  void Mark(int item);
  void Jump(char letter);
  bool RightMoves() const;
  // As whiptail's: a menu's PgUp moves one row less than its height (but at least one), a
  // list with marks its height.
  int PageUpRows() const {
    return form_.marks == ListMarks::None ? std::max(l_.listRows - 1, 1) : l_.listRows;
  }
  std::optional<int> Key(const KeyCode& key);
  std::optional<int> ListKey(const KeyCode& key);
  std::optional<int> Press();
  std::optional<int> PressOnList();
  void PressOnBar();
  int LastShown() const { return std::min(first_ + l_.listRows - 1, count_); }

  const ListBoxForm& form_;
  std::vector<ListBoxEntry>& entries_;
  int count_;
  Layout l_;
  ScrollingText question_;
  int current_, focus_;
  bool hasHelp_;
  int first_ = 1;
};

void ListBoxRun::Draw() {
  DrawBoxFrame(l_.top, l_.left, l_.rows, l_.cols, form_.title, form_.encoding);
  if (current_ > l_.listRows) first_ = current_ - l_.listRows + 1;
  Redraw();
}

void ListBoxRun::Redraw() {
  PointerHidden hidden;
  if (hasHelp_ && current_ > 0) {
    const std::string& help = entries_[static_cast<std::size_t>(current_) - 1].help;
    if (form_.encoding == TextEncoding::Utf8)
      StatusLineUtf8(help);
    else
      StatusLine(help);
  }
  question_.Draw();
  DrawEntries();
  DrawBar();
  DrawButtons(l_.buttons, focus_);
  ShowFocus();
}

void ListBoxRun::DrawEntries() {
  for (int row = 0; row < l_.listRows; ++row) {
    const int item = first_ + row;
    if (item <= count_) {
      DrawEntry(item);
    } else {
      SetColor(boxFore, boxBack);
      Locate(l_.listTop + row, l_.listLeft);
      PrintText(std::string(static_cast<std::size_t>(l_.rowWidth), ' '));
    }
  }
}

void ListBoxRun::DrawEntry(int item) {
  const ListBoxEntry& e = entries_[static_cast<std::size_t>(item) - 1];
  std::string mark;
  if (form_.marks == ListMarks::Check) mark = e.on ? "[X] " : "[ ] ";
  if (form_.marks == ListMarks::Radio) mark = e.on ? "(*) " : "( ) ";
  const std::string row = FitToColumns(" " + mark + e.text, l_.rowWidth, form_.encoding);
  if (item == current_)
    SetColor(boxBack, boxFore);
  else
    SetColor(boxFore, boxBack);
  Locate(l_.listTop + item - first_, l_.listLeft);
  PrintIn(row, form_.encoding);
  SetColor(boxFore, boxBack);
}

void ListBoxRun::DrawBar() {
  if (l_.bar) DrawScrollBar(l_.listTop, l_.listLeft + l_.rowWidth, l_.listRows, first_, count_);
}

// The cursor on the current entry's mark (or its first letter), or inside the focused button.
void ListBoxRun::ShowFocus() {
  if (focus_ == 0 && current_ > 0)
    Locate(l_.listTop + current_ - first_, l_.listLeft + (form_.marks == ListMarks::None ? 1 : 2));
  else if (focus_ > 0)
    Locate(l_.buttons.row, l_.buttons.cols[static_cast<std::size_t>(focus_) - 1] + 2);
  ShowCursor(focus_ > 0 || (focus_ == 0 && current_ > 0) ? 1 : 0);
}

// Makes `item` current, scrolling the least that shows it.
void ListBoxRun::MoveTo(int item) {
  if (count_ == 0) return;
  current_ = std::clamp(item, 1, count_);
  if (current_ < first_) first_ = current_;
  if (current_ > LastShown()) first_ = current_ - l_.listRows + 1;
  Redraw();
}

// Moves the part shown; the current entry stays if still shown, else moves into the part.
void ListBoxRun::ScrollBy(int rows) {
  first_ = std::clamp(first_ + rows, 1, std::max(count_ - l_.listRows + 1, 1));
  current_ = std::clamp(current_, first_, LastShown());
  Redraw();
}

void ListBoxRun::Mark(int item) {
  if (item < 1 || form_.marks == ListMarks::None) return;
  ListBoxEntry& e = entries_[static_cast<std::size_t>(item) - 1];
  if (form_.marks == ListMarks::Check) {
    e.on = !e.on;
  } else {
    for (ListBoxEntry& other : entries_) other.on = false;
    e.on = true;
  }
  Redraw();
}

// As whiptail's menus: from an entry starting with the letter, to the next one after it that
// does (none: it stays); from any other, to the first in the list that does.
void ListBoxRun::Jump(char letter) {
  const auto starts = [this, wanted = Folded(letter)](int item) {
    return FirstLetter(entries_[static_cast<std::size_t>(item) - 1].text) == wanted;
  };
  const int from = current_ > 0 && starts(current_) ? current_ + 1 : 1;
  for (int item = from; item <= count_; ++item)
    if (starts(item)) return MoveTo(item);
}

std::optional<int> ListBoxRun::ListKey(const KeyCode& key) {
  switch (ScanCode(key)) {
    case scan::kUp: MoveTo(current_ - 1); return std::nullopt;
    case scan::kDown: MoveTo(current_ + 1); return std::nullopt;
    case scan::kPgUp: MoveTo(current_ - PageUpRows()); return std::nullopt;
    case scan::kPgDn: MoveTo(current_ + l_.listRows); return std::nullopt;
    case scan::kHome:
    case scan::kCtrlHome: MoveTo(1); return std::nullopt;
    case scan::kEnd:
    case scan::kCtrlEnd: MoveTo(count_); return std::nullopt;
    default: break;
  }
  if (key.size() != 1) return std::nullopt;
  if (key[0] == kEnter) return 1;
  if (key[0] == kSpace) {
    Mark(current_);
  } else if (IsLetter(key[0])) {
    Jump(key[0]);
  }
  return std::nullopt;
}

// Right leaves a menu's list for the buttons, not a list with marks (as in whiptail).
bool ListBoxRun::RightMoves() const {
  return focus_ < Buttons() && (focus_ != 0 || form_.marks == ListMarks::None);
}

// The stops in TAB order: the question where it is one (-1), the list (0), the buttons.
std::optional<int> ListBoxRun::Key(const KeyCode& key) {
  const int first = FirstStop(), stops = Buttons() - first + 1;
  if (key == std::string(1, kEsc)) return 0;
  if (key == std::string(1, kTab) || (key == ExtendedKey(scan::kRight) && RightMoves())) {
    focus_ = (focus_ - first + 1) % stops + first;
  } else if (key == ExtendedKey(scan::kShiftTab) ||
             (key == ExtendedKey(scan::kLeft) && focus_ > 0)) {
    focus_ = (focus_ - first + stops - 1) % stops + first;
  } else if (focus_ == 0) {
    return ListKey(key);
  } else if (focus_ == kTextStop) {  // its keys scroll it; ENTER chooses the first button
    if (key == std::string(1, kEnter)) return 1;
    if (!question_.ScrollKey(ScanCode(key))) return std::nullopt;
  } else if (key == std::string(1, kEnter) || key == std::string(1, kSpace)) {
    return focus_;
  } else if (const auto to = FocusMove(ScanCode(key), focus_, first, Buttons())) {
    focus_ = *to;
  } else if (!question_.ScrollKey(ScanCode(key))) {  // Down past the last button, Home, End
    return std::nullopt;
  }
  Redraw();
  return std::nullopt;
}

// A press on the list: the entry under it becomes current (and marked); in a menu, the first
// button when it is released there.
std::optional<int> ListBoxRun::PressOnList() {
  const int item = first_ + mouseRow - l_.listTop;
  if (item > count_) return std::nullopt;
  focus_ = 0;
  MoveTo(item);
  if (form_.marks != ListMarks::None) {
    Mark(item);
    return std::nullopt;
  }
  const int row = mouseRow;
  while (leftButton != 0) MousePoll();
  const bool there =
      mouseRow == row && l_.listLeft <= mouseCol && mouseCol < l_.listLeft + l_.rowWidth;
  return there ? std::optional<int>(1) : std::nullopt;
}

void ListBoxRun::PressOnBar() {
  ScrollBy(ScrollBarStep(mouseRow, l_.listTop, l_.listRows, first_, count_));
}

// What a new left press does; presses elsewhere and the right button do nothing.
std::optional<int> ListBoxRun::Press() {
  const bool inRows = l_.listTop <= mouseRow && mouseRow < l_.listTop + l_.listRows;
  if (inRows && l_.listLeft <= mouseCol && mouseCol < l_.listLeft + l_.rowWidth)
    return PressOnList();
  if (inRows && l_.bar && mouseCol == l_.listLeft + l_.rowWidth) {
    PressOnBar();
    return std::nullopt;
  }
  if (question_.Press()) {
    Redraw();
    return std::nullopt;
  }
  if (const int button = ClickedButton(l_.buttons, focus_)) return button;
  return std::nullopt;
}

int ListBoxRun::Run() {
  return AwaitAnswer([this] { return Press(); }, [this](const KeyCode& key) { return Key(key); });
}

}  // namespace

void ListBox(const ListBoxForm& form, std::vector<ListBoxEntry>& entries, int& current,
             int& button) {
  const BoxOnScreen onScreen;
  ListBoxRun run(form, entries, current);
  run.Draw();
  button = run.Run();
  current = run.Current();
}

}  // namespace varquen
