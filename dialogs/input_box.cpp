/*
 * Asks for one line of text in a framed box with an OK button. The entry function limits prompt
 * and field to the screen, then an Entry draws the box and loops over mouse and keyboard, editing
 * the caller's string in place. Drawing must come first, since it sets the columns and the
 * selected state that editing relies on. ESC leaves the string empty, while accepting an empty
 * field leaves a lone carriage return, so the caller can tell them apart.
 */
#include <algorithm>
#include <string>

#include <varquen/console/color_scheme.h>
#include <varquen/console/keyboard.h>
#include <varquen/console/mouse.h>
#include <varquen/console/rounding.h>
#include <varquen/console/text_screen.h>
#include <varquen/dialogs/box.h>
#include <varquen/dialogs/input_box.h>
#include <varquen/dialogs/message_box.h>

#include "dialogs/dialog_fit.h"

namespace varquen {
namespace {

constexpr int kTop = 8;
// Draw adds 8 to this sum, so the widest box has width 75 and starts in column 2 (2.5 rounded to
// even).
constexpr int kWidestEntry = 67;  // prompt + field: the box and its shadow stay whole
constexpr char kBackspace = 8, kEnter = 13, kEsc = 27;
constexpr char kOkLabel[] = "< OK >";
const std::string kAcceptedEmpty = "\r";

// The box as laid out, and the state of the text being edited.
class Entry {
 public:
  Entry(std::string& text, int maxLen, int lowCode, int highCode, int mask)
      : text_(text), maxLen_(maxLen), lowCode_(lowCode), highCode_(highCode), mask_(mask) {}

  void Draw(const std::string& prompt);
  // Runs the loop until the box is answered; text holds the result.
  void Edit();

 private:
  // How much of the text the field shows: a longer default is shown cut.
  std::size_t ShownLength() const {
    return std::min(text_.size(), static_cast<std::size_t>(maxLen_));
  }
  std::string Shown(std::size_t count) const {
    return mask_ != 0 ? std::string(count, static_cast<char>(mask_)) : text_.substr(0, count);
  }
  bool ButtonClicked();
  void Backspace();
  void Take(char c);
  void Unselect();

  std::string& text_;
  int maxLen_, lowCode_, highCode_, mask_;
  int left_ = 1, fieldCol_ = 1, buttonCol_ = 1;
  bool selected_ = false;
};

void Entry::Draw(const std::string& prompt) {
  const int promptLength = static_cast<int>(prompt.size());
  const int width = maxLen_ + promptLength + 8;
  left_ = RoundHalfEven((80 - width) / 2.0);
  Locate(kTop, left_);
  DrawBox(6, width, 1, 2, "");
  Locate(kTop + 2, left_ + 2);
  PrintText(prompt);
  SetColor(boxFore, boxBack);
  DrawSeparator(kTop + 4, left_, width);
  Locate(kTop + 1, left_ + 3 + promptLength);
  fieldCol_ = left_ + promptLength + 4;
  DrawBox(2, maxLen_ + 1, 1, 0, "");
  // Half of the six-character label lies on each side of the middle: width 30 gives left_ 25 and
  // button column 37.
  buttonCol_ = RoundHalfEven(left_ + width / 2.0 - 3);
  Locate(kTop + 5, buttonCol_);
  PrintText(kOkLabel);
  selected_ = !text_.empty();
  if (selected_) {
    Locate(kTop + 2, fieldCol_);
    SetColor(boxBack, boxFore);
    PrintText(Shown(ShownLength()));
    SetColor(boxFore, boxBack);
  }
  // Typing and erasing work from the cursor's place, so it must start just after the shown text.
  Locate(kTop + 2, fieldCol_ + static_cast<int>(ShownLength()));
  ShowCursor(1);
  if (mousePresent) MouseShow();
}

bool Entry::ButtonClicked() {
  if (!mousePresent) return false;
  MousePoll();
  const int row = kTop + 5, last = buttonCol_ + 5;
  return LeftPressOn(row, buttonCol_, last) &&
         TrackButtonPress(row, buttonCol_, last, buttonCol_, kOkLabel, true) ==
             ButtonPress::Clicked;
}

// Keeps the default for editing: reprinting it in the normal colours removes the highlight and
// leaves the cursor at its end.
void Entry::Unselect() {
  selected_ = false;
  text_.resize(ShownLength());  // a default longer than the field: edited as it is shown
  Locate(kTop + 2, fieldCol_);
  PrintText(Shown(text_.size()));
}

void Entry::Backspace() {
  if (selected_) Unselect();
  if (text_.empty()) return;
  PointerHidden hidden;
  Locate(CursorRow(), CursorCol() - 1);
  PrintText(" ");
  // Printing the blank moved the cursor on again, so it steps back a second time.
  Locate(CursorRow(), CursorCol() - 1);
  text_.pop_back();
}

void Entry::Take(char c) {
  // Through unsigned char, codes above 127 compare as 128 to 255 and not as negative numbers.
  const int code = static_cast<unsigned char>(c);
  if (code < lowCode_ || code > highCode_ || static_cast<int>(text_.size()) >= maxLen_) return;
  PointerHidden hidden;
  // The first accepted character replaces a selected default; a refused one has already returned
  // and leaves the selection alone.
  if (selected_) {
    selected_ = false;
    Locate(kTop + 2, fieldCol_);
    PrintText(std::string(text_.size(), ' '));
    text_.clear();
    Locate(kTop + 2, fieldCol_);
  }
  text_ += c;
  PrintText(mask_ != 0 ? std::string(1, static_cast<char>(mask_)) : std::string(1, c));
}

void Entry::Edit() {
  for (;;) {
    if (ButtonClicked()) break;
    const KeyCode key = ReadKey();
    // Extended keys arrive as two characters and are ignored, as is an empty read when no key
    // waits.
    if (key.size() != 1) continue;
    if (key[0] == kEsc) {
      text_.clear();
      return;
    }
    if (key[0] == kEnter) break;
    if (key[0] == kBackspace)
      Backspace();
    else
      Take(key[0]);
  }
  // Reached by ENTER or the button, not by ESC, which returns above.
  if (text_.empty()) text_ = kAcceptedEmpty;
}

int MaskGlyph(int maskChar) {
  if (maskChar == 0) return 0;
  // Values outside 1 to 255 cannot be one character, so 300 or -1 masks with an asterisk.
  return maskChar >= 1 && maskChar <= 255 ? maskChar : '*';
}

}  // namespace

void InputBox(const std::string& prompt, std::string& text, int maxLen, int lowCode, int highCode,
              int maskChar) {
  // A box that can take no character still answers: ENTER gives the default (or 13), ESC "".
  const std::string shownPrompt = CutTo(prompt, kWidestEntry - 1);
  // The prompt is at most 66 characters here, so the upper bound is at least 1; a 20-character
  // prompt cuts a maxLen of 60 to 47.
  maxLen = std::clamp(maxLen, 0, kWidestEntry - static_cast<int>(shownPrompt.size()));
  // An earlier call's accepted-empty answer passed back as the default counts as no default.
  if (text == kAcceptedEmpty) text.clear();
  OpenDialog();
  Entry entry(text, maxLen, lowCode, highCode, MaskGlyph(maskChar));
  entry.Draw(shownPrompt);
  entry.Edit();
  CloseDialog();
}

}  // namespace varquen
