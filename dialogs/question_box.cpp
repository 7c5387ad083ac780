/*
 * Asks a question in a framed box with buttons and, where the form wants one, an input field, and
 * gives back a button number and the edited text. The geometry is worked out once; after that a
 * single run object holds the text, the cursor, the scroll offset and the focus. Keys and clicks
 * go to separate handlers that change this state, repaint, and return either nothing, to go on, or
 * the answer, where 0 stands for ESC. The focus is one number throughout: -1 for the question
 * text, 0 for the field, 1 and up for the buttons.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <varquen/console/color_scheme.h>
#include <varquen/console/keyboard.h>
#include <varquen/console/mouse.h>
#include <varquen/console/screen_routines.h>
#include <varquen/console/text_screen.h>
#include <varquen/dialogs/box.h>
#include <varquen/dialogs/question_box.h>

#include "dialogs/box_controls.h"
#include "dialogs/box_text.h"
#include "dialogs/dialog_fit.h"

namespace varquen {
namespace {

constexpr char kBackspace = 8, kTab = 9, kEnter = 13, kEsc = 27, kSpace = 32;
constexpr int kTopRow = 2;
constexpr int kMostRows = kLowestBottomRow - kTopRow + 1;  // frame rows 2..24
constexpr int kMostCols = kLastWallCol;                    // frame columns 1..78
constexpr int kLeastField = 10;
constexpr int kTextStop = -1;  // the focus on the text

struct Layout {
  int top = 0, left = 0, rows = 0, cols = 0;  // the frame
  int textRows = 0;
  bool bar = false;  // in the column inside the right wall
  int fieldRow = 0, fieldLeft = 0, fieldWidth = 0;
  ButtonStrip buttons;
};

Layout LayOut(const QuestionBoxForm& form) {
  Layout l;
  const int lines = LineCount(form.text);
  // Two frame rows, a blank and the button row make 4; a field adds its own row and another blank.
  const int fixed = 4 + (form.field ? 2 : 0);
  l.rows = std::clamp(form.height, fixed + std::max(lines, form.field ? 0 : 1), kMostRows);
  l.textRows = l.rows - fixed;
  l.bar = lines > l.textRows;
  const TextEncoding enc = form.encoding;
  // These are widths between the walls. A line of w columns asks for w + 2, one blank on either
  // side, and a field for 12; with the two walls the box then has at least 14 columns and the
  // field, four less, at least 10.
  int inside = std::max({StripWidth(form.buttons, enc), TextWidth(form.title, enc) + 4,
                         form.field ? kLeastField + 2 : 0});
  for (int i = 1; i <= lines; ++i) inside = std::max(inside, TextWidth(form.text(i), enc) + 2);
  l.cols = std::clamp(form.width, inside + 2 + (l.bar ? 1 : 0), kMostCols);
  const int centredTop = kTopRow + (kMostRows - l.rows) / 2;
  // A row or column of 0 or less asks for centring; other values are pulled back onto the screen.
  // Nine rows centre at 2 + 14 / 2 = 9. A box of 78 columns would centre at column 2, and the
  // clamp moves it to 1.
  l.top = std::clamp(form.row > 0 ? form.row : centredTop, 1, kLowestBottomRow - l.rows + 1);
  l.left = std::clamp(form.col > 0 ? form.col : (80 - l.cols) / 2 + 1, 1, kMostCols - l.cols + 1);
  l.fieldRow = l.top + 1 + l.textRows + 1;
  l.fieldLeft = l.left + 2;
  l.fieldWidth = l.cols - 4;
  l.buttons = SpreadButtons(form.buttons, enc, l.top + l.rows - 2, l.left + 1, l.cols - 2);
  return l;
}

// Member order matters: l_ is built before question_, and text_ before cursor_, because the later
// initialisers read the earlier members. The form is held by reference and must outlive the run.
// The answer is stored as one string per character, so cursor_, offset_ and the length limit count
// characters, not bytes.
class QuestionRun {
 public:
  // The cursor starts behind the last character. A negative focus means the text only where the
  // form makes that a stop; otherwise it is clamped to the field or the first button, so a form
  // without a field needs at least one button.
  QuestionRun(const QuestionBoxForm& form, std::string answer)
      : form_(form),
        l_(LayOut(form)),
        question_(form.text, form.encoding, l_.top + 1, l_.left + 2, l_.cols - 4, l_.textRows,
                  l_.left + l_.cols - 2),
        text_(SplitCharacters(answer, form.encoding)),
        cursor_(Length()),
        focus_(form.textStop && form.focus < 0
                   ? kTextStop
                   : std::clamp(form.focus, form.field ? 0 : 1, Buttons())) {}

  void Draw();
  int Run();
  std::string Answer() const;

 private:
  int Buttons() const { return static_cast<int>(form_.buttons.size()); }
  std::vector<int> Stops() const;
  int StopAt() const;
  void FocusStop(int place);
  int Length() const { return static_cast<int>(text_.size()); }
  int ColumnsOf(int from, int to) const;
  void KeepCursorShown();
  void DrawField();
  void ShowFocus();
  void Redraw();
  void StepFocus(int step);
  bool ScrollKey(int scanCode);
  std::optional<int> Key(const KeyCode& key);
  std::optional<int> TextKey(const KeyCode& key);
  void FieldKey(const KeyCode& key);
  std::optional<int> Press();

  const QuestionBoxForm& form_;
  Layout l_;
  ScrollingText question_;
  std::vector<std::string> text_;  // the field's characters
  int cursor_, focus_;             // the cursor before character cursor_ (from 0)
  int offset_ = 0;                 // the first character shown
};

void QuestionRun::Draw() {
  DrawBoxFrame(l_.top, l_.left, l_.rows, l_.cols, form_.title, form_.encoding);
  Redraw();
}

std::string QuestionRun::Answer() const {
  std::string answer;
  for (const std::string& c : text_) answer += c;
  return answer;
}

// The columns characters from..to - 1 take in the field (one each where they are masked).
int QuestionRun::ColumnsOf(int from, int to) const {
  if (form_.maskChar != 0) return to - from;
  int columns = 0;
  for (int i = from; i < to; ++i)
    columns += TextWidth(text_[static_cast<std::size_t>(i)], form_.encoding);
  return columns;
}

// Scrolls the field the least that shows the cursor, with room for a character under it.
void QuestionRun::KeepCursorShown() {
  if (cursor_ < offset_) offset_ = cursor_;
  // At the end of the text one column is kept free for the cursor. Ten single-column characters in
  // a field of 10 with the cursor behind them need 11 columns, so offset_ goes to 1 and the cursor
  // stands in the last column.
  const int under = cursor_ < Length() ? ColumnsOf(cursor_, cursor_ + 1) : 1;
  while (offset_ < cursor_ && ColumnsOf(offset_, cursor_) + under > l_.fieldWidth) ++offset_;
}

void QuestionRun::Redraw() {
  PointerHidden hidden;
  question_.Draw();
  if (form_.field) DrawField();
  DrawButtons(l_.buttons, focus_);
  // This comes last because drawing the field moves the cursor, and because DrawField may have
  // changed offset_, from which the cursor's column is counted.
  ShowFocus();
}

// The part of the text around the cursor, masked where asked, across the field's width.
void QuestionRun::DrawField() {
  KeepCursorShown();
  SetColor(boxBack, boxFore);
  Locate(l_.fieldRow, l_.fieldLeft);
  if (form_.maskChar != 0) {
    // Masked characters take one column each, so the count of characters left after offset_ can be
    // compared with the field's width directly.
    const int masked = std::min(Length() - offset_, l_.fieldWidth);
    PrintText(FitToColumns(
        std::string(static_cast<std::size_t>(masked), static_cast<char>(form_.maskChar)),
        l_.fieldWidth, TextEncoding::Cp437));
  } else {
    std::string shown;
    for (int i = offset_; i < Length(); ++i) shown += text_[static_cast<std::size_t>(i)];
    PrintIn(FitToColumns(shown, l_.fieldWidth, form_.encoding), form_.encoding);
  }
  SetColor(boxFore, boxBack);
}

void QuestionRun::ShowFocus() {
  if (focus_ == kTextStop) return ShowCursor(0);
  if (focus_ == 0)
    Locate(l_.fieldRow, l_.fieldLeft + ColumnsOf(offset_, cursor_));
  else
    Locate(l_.buttons.row, l_.buttons.cols[static_cast<std::size_t>(focus_) - 1] + 2);
  ShowCursor(1);
}

// The stops of the focus in TAB order: the text where it is one, the field, the buttons.
std::vector<int> QuestionRun::Stops() const {
  std::vector<int> stops;
  if (form_.textStop) stops.push_back(kTextStop);
  if (form_.field) stops.push_back(0);
  for (int button = 1; button <= Buttons(); ++button) stops.push_back(button);
  return stops;
}

// The focus's place among the stops, from 0.
int QuestionRun::StopAt() const {
  const std::vector<int> stops = Stops();
  return static_cast<int>(std::find(stops.begin(), stops.end(), focus_) - stops.begin());
}

void QuestionRun::FocusStop(int place) {
  focus_ = Stops()[static_cast<std::size_t>(place)];
  Redraw();
}

void QuestionRun::StepFocus(int step) {
  const int stops = static_cast<int>(Stops().size());
  // Adding stops keeps the dividend from going negative: from place 0 of 4, a step of -1 gives 3,
  // the last button.
  FocusStop((StopAt() + step + stops) % stops);
}

// Up, Down, PgUp, PgDn (where the focus can go no further that way, and Home and End off the
// field) scroll a text that has a bar.
bool QuestionRun::ScrollKey(int scanCode) {
  if (focus_ == 0 && (scanCode == scan::kHome || scanCode == scan::kEnd)) return false;
  if (!question_.ScrollKey(scanCode)) return false;
  Redraw();
  return true;
}

void QuestionRun::FieldKey(const KeyCode& key) {
  const int length = Length();
  const auto at = [this](int i) { return text_.begin() + i; };
  switch (ScanCode(key)) {
    case scan::kLeft: cursor_ = std::max(cursor_ - 1, 0); break;
    case scan::kRight: cursor_ = std::min(cursor_ + 1, length); break;
    case scan::kHome: cursor_ = 0; break;
    case scan::kEnd: cursor_ = length; break;
    case scan::kDel:
      if (cursor_ < length) text_.erase(at(cursor_));
      break;
    default:
      if (key.size() != 1) return;
      if (key[0] == kBackspace) {
        if (cursor_ == 0) return;
        // The cursor steps back first, so the character before it goes: in "abc" with the cursor
        // at 2, "b" is erased and the cursor ends at 1.
        text_.erase(at(--cursor_));
        break;
      }
      {
        const int code = static_cast<unsigned char>(key[0]);
        // Control codes are refused even if the form's lowCode would admit them. A refused
        // character returns without a redraw, as nothing has changed.
        if (code < kSpace || code < form_.lowCode || code > form_.highCode) return;
        if (form_.maxLen > 0 && length >= form_.maxLen) return;
        text_.insert(at(cursor_++), TypedCharacter(code, form_.encoding));
      }
  }
  Redraw();
}

// On the text its keys scroll it; TAB and Right move on, shift-TAB round to the last button,
// ENTER chooses the first button.
std::optional<int> QuestionRun::TextKey(const KeyCode& key) {
  if (key == std::string(1, kEnter)) return 1;
  if (key == std::string(1, kTab) || key == ExtendedKey(scan::kRight)) {
    StepFocus(1);
  } else if (key == ExtendedKey(scan::kShiftTab)) {
    StepFocus(-1);
  } else if (question_.ScrollKey(ScanCode(key))) {
    Redraw();
  }
  return std::nullopt;
}

std::optional<int> QuestionRun::Key(const KeyCode& key) {
  if (key == std::string(1, kEsc)) return 0;
  // Tested before the focus moves below, so that on the text the keys that scroll reach TextKey
  // instead of moving the focus.
  if (focus_ == kTextStop) return TextKey(key);
  const int last = static_cast<int>(Stops().size()) - 1;
  if (const auto to = FocusMove(ScanCode(key), StopAt(), 0, last)) {
    FocusStop(*to);
    return std::nullopt;
  }
  if (ScrollKey(ScanCode(key))) return std::nullopt;  // a move past an end scrolls the text
  if (key == std::string(1, kTab)) {
    StepFocus(1);
  } else if (key == ExtendedKey(scan::kShiftTab)) {
    StepFocus(-1);
  } else if (focus_ == 0) {
    // ENTER in the field answers with the first button, without moving the focus there.
    if (key == std::string(1, kEnter)) return 1;
    FieldKey(key);
  } else if (key == std::string(1, kEnter) || key == std::string(1, kSpace)) {
    return focus_;
  } else if (key == ExtendedKey(scan::kLeft) || key == ExtendedKey(scan::kRight)) {
    // Left from the first button goes back to the field (or the text), as in whiptail.
    const int step = key == ExtendedKey(scan::kLeft) ? -1 : 1;
    // Unlike TAB, these keys do not wrap: with a field and two buttons, Right on the second button
    // stays there, while TAB goes round to the field.
    FocusStop(std::clamp(StopAt() + step, 0, last));
  }
  return std::nullopt;
}

std::optional<int> QuestionRun::Press() {
  // A result of 0 means no button was hit, so a click cannot be mistaken for the 0 that ESC
  // returns.
  if (const int button = ClickedButton(l_.buttons, focus_)) return button;
  if (question_.Press()) {
    Redraw();
  } else if (form_.field && mouseRow == l_.fieldRow && l_.fieldLeft <= mouseCol &&
             mouseCol < l_.fieldLeft + l_.fieldWidth) {
    focus_ = 0;
    cursor_ = offset_;
    // Passes each character that ends at or before the clicked column, so the cursor lands in
    // front of the character clicked: three columns into a field of single-column characters gives
    // offset_ + 3. A click beyond the text puts it at the end.
    while (cursor_ < Length() && ColumnsOf(offset_, cursor_ + 1) <= mouseCol - l_.fieldLeft)
      ++cursor_;
    Redraw();
  }
  return std::nullopt;
}

int QuestionRun::Run() {
  return AwaitAnswer([this] { return Press(); }, [this](const KeyCode& key) { return Key(key); });
}

}  // namespace

void QuestionBox(const QuestionBoxForm& form, std::string& answer, int& button) {
  const BoxOnScreen onScreen;
  QuestionRun run(form, form.field ? answer : std::string());
  run.Draw();
  button = run.Run();
  // The edited text is handed back after ESC too; a caller that wants to drop it must look at
  // button. Without a field, answer is left as it was.
  if (form.field) answer = run.Answer();
}

}  // namespace varquen
