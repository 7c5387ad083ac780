#include <algorithm>
#include <utility>
#include <vector>

#include <varquen/console/color_scheme.h>
#include <varquen/console/rounding.h>
#include <varquen/console/text_screen.h>
#include <varquen/dialogs/choice_dialogs.h>
#include <varquen/dialogs/input_box.h>
#include <varquen/dialogs/message_box.h>
#include <varquen/platform/cp437.h>

#include "box_parts.h"
#include "text_layout.h"

namespace varquen::dialog {
namespace {

constexpr int kLongestPrompt = 40;  // longer input texts go on the desktop above the box
constexpr int kInputRoom = 67;      // prompt + field of the input box
constexpr int kLeastField = 8;

const char* const kButtonHelp = "TAB: next button   ENTER: choose   ESC: cancel";

int LabelsWidth(const std::vector<std::string>& labels, const std::vector<const char*>& usual) {
  int width = 0;
  for (std::size_t i = 0; i < usual.size(); ++i)
    width += Length(i < labels.size() && !labels[i].empty() ? labels[i] : usual[i]);
  return width;
}

}  // namespace

Outcome MsgBox(const Request& r) {
  DrawDesktop(r, "ENTER, SPACE or ESC: close");
  const std::string label = Label(r.okLabel);
  bool escaped = false;
  MessageBox(BoxLines(r, Length(label.empty() ? "< OK >" : label) + 4), label, escaped);
  return {escaped ? kEscStatus : kOkStatus, {}};
}

// OK/Cancel and Yes/No: the two-button question box. 0 for the first button, 1 the second.
Outcome TwoButtons(const Request& r, const std::string& first, const std::string& second) {
  DrawDesktop(r, kButtonHelp);
  ChoiceButtons buttons{{Label(first), Label(second)}, r.defaultNo ? 1 : 0};
  if (r.box == BoxKind::YesNo) {
    if (buttons.labels[0].empty()) buttons.labels[0] = "< Yes >";
    if (buttons.labels[1].empty()) buttons.labels[1] = "< No >";
  }
  // One free column between the buttons, which sit 1 from the left wall and at the right one.
  const int least = LabelsWidth(buttons.labels, {"< OK >", "< Cancel >"}) + 3;
  int choice = 0;
  bool escaped = false;
  OkCancelBox(BoxLines(r, least), choice, buttons, escaped);
  return {escaped ? kEscStatus : choice, {}};
}

Outcome YesNoCancel(const Request& r) {
  DrawDesktop(r, kButtonHelp);
  ChoiceButtons buttons{{Label(r.yesLabel), Label(r.noLabel), Label(r.cancelLabel)},
                        r.defaultNo ? 1 : 0};
  const int least = LabelsWidth(buttons.labels, {"< Yes >", "< No >", "< Cancel >"}) + 4;
  std::string prompt = ShownLine(r.text);
  if (!r.title.empty()) prompt = ShownLine(r.title) + ": " + prompt;
  prompt = PadTo(" " + CutTo(prompt, kWidestLine), least - 1);
  int choice = 0;
  bool escaped = false;
  YesNoCancelBox(prompt, choice, buttons, escaped);
  if (escaped) return {kEscStatus, {}};
  return {choice == 1 ? 0 : choice == 0 ? 1 : 2, {}};
}

Outcome InfoBox(const Request& r) {
  DrawDesktop(r, "");
  const std::string heading = CutTo(ShownLine(r.title), kWidestLine);
  Request untitled = r;
  untitled.title.clear();
  const DialogLines lines = BoxLines(untitled, Length(heading) + 2);
  const int n = LineCount(lines), width = 1 + LongestLine(lines);
  // InfoPanel's frame takes n + 4 rows and width + 2 columns, its shadow one more of each.
  Locate(RoundHalfEven((25 - (n + 5)) / 2.0) + 1, RoundHalfEven((80 - (width + 3)) / 2.0) + 1);
  InfoPanel(heading, lines);
  return {kOkStatus, {}};
}

Outcome Input(const Request& r) {
  DrawDesktop(r, "Type the answer   BACKSPACE: erase   ENTER: accept   ESC: cancel");
  const std::string text = ScreenText(r.text);
  std::string prompt = OneLine(WrapLines(text, 1000));
  if (Length(prompt) > kLongestPrompt) {
    // The whole text goes on the desktop above the box (rows 2 to 7), the box asks bare.
    std::vector<std::string> lines = WrapLines(text, 76);
    if (lines.size() > 6) lines.erase(lines.begin(), lines.end() - 6);
    SetColor(deskFore, deskBack);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      Locate(8 - static_cast<int>(lines.size()) + static_cast<int>(i), 3);
      PrintText(lines[i]);
    }
    prompt.clear();
  }
  // The box is W wide (W = field + prompt + 10): the field takes what the prompt leaves.
  const int room = kInputRoom - Length(prompt);
  const int fitted = r.width > 0 ? std::max(r.width - Length(prompt) - 10, kLeastField) : room;
  const int maxLen = std::min(r.maxLength.value_or(fitted), room);
  const auto [low, high] = r.codeRange.value_or(std::pair{32, 255});
  std::string answer = CutTo(Cp437(r.init), maxLen);
  InputBox(prompt, answer, maxLen, low, high, r.box == BoxKind::PasswordBox ? '*' : 0);
  if (answer.empty()) return {kEscStatus, {}};
  return {kOkStatus, answer == "\r" ? std::string() : Cp437ToUtf8(answer)};
}

}  // namespace varquen::dialog
