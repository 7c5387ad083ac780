#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

#include <varquen/console/color_scheme.h>
#include <varquen/console/text_screen.h>
#include <varquen/dialogs/box.h>
#include <varquen/dialogs/choice_dialogs.h>
#include <varquen/dialogs/message_box.h>
#include <varquen/dialogs/question_box.h>
#include <varquen/platform/cp437.h>

#include "box_parts.h"
#include "dialogs/box_controls.h"
#include "text_layout.h"

namespace varquen::dialog {
namespace {

constexpr int kCancelStatus = 1;
constexpr int kMostBoxRows = 23;  // frame rows 2..24
const char* const kButtonHelp = "TAB: next button   ENTER: choose   ESC: cancel";

int LabelsWidth(const std::vector<std::string>& labels, const std::vector<const char*>& usual) {
  int width = 0;
  for (std::size_t i = 0; i < usual.size(); ++i)
    width += Length(i < labels.size() && !labels[i].empty() ? labels[i] : usual[i]);
  return width;
}

// A button's label: the one given on the command line, or the usual one.
std::string LabelOr(const std::string& given, const char* usual) {
  const std::string label = Label(given);
  return label.empty() ? usual : label;
}

// The box of a question: the title in its frame, TEXT inside, whiptail's sizes.
QuestionBoxForm QuestionForm(const Request& r, std::vector<std::string> buttons) {
  QuestionBoxForm form;
  form.title = ShownLine(r.title);
  form.text = QuestionLines(r);
  form.height = r.height;
  form.width = r.width;
  form.buttons = std::move(buttons);
  form.textStop = r.scrollText;
  // The focus starts on No with --defaultno, else on the text with --scrolltext, as whiptail's.
  form.focus = r.defaultNo && form.buttons.size() > 1 ? 2 : r.scrollText ? -1 : 1;
  form.encoding = TextEncoding::Utf8;
  return form;
}

// whiptail's status for the button chosen: the first 0, the second 1, ESC 255.
int StatusOf(int button) {
  return button == 1 ? kOkStatus : button == 2 ? kCancelStatus : kEscStatus;
}

}  // namespace

Outcome MsgBox(const Request& r) {
  DrawDesktop(r, "ENTER, SPACE or ESC: close");
  std::string unused;
  int button = 0;
  QuestionBox(QuestionForm(r, {LabelOr(r.okLabel, "< OK >")}), unused, button);
  return {button == 0 ? kEscStatus : kOkStatus, {}};
}

// OK/Cancel and Yes/No: 0 for the first button, 1 the second.
Outcome TwoButtons(const Request& r, const std::string& first, const std::string& second) {
  DrawDesktop(r, kButtonHelp);
  const bool yesNo = r.box == BoxKind::YesNo;
  std::string unused;
  int button = 0;
  QuestionBox(QuestionForm(r, {LabelOr(first, yesNo ? "< Yes >" : "< OK >"),
                               LabelOr(second, yesNo ? "< No >" : "< Cancel >")}),
              unused, button);
  return {StatusOf(button), {}};
}

Outcome YesNoCancel(const Request& r) {
  DrawDesktop(r, kButtonHelp);
  // The routine takes code page 437.
  ChoiceButtons buttons{
      {Cp437(Label(r.yesLabel)), Cp437(Label(r.noLabel)), Cp437(Label(r.cancelLabel))},
      r.defaultNo ? 1 : 0};
  const int least = LabelsWidth(buttons.labels, {"< Yes >", "< No >", "< Cancel >"}) + 4;
  std::string prompt = Cp437(ShownLine(r.text));
  if (!r.title.empty()) prompt = Cp437(ShownLine(r.title)) + ": " + prompt;
  prompt = PadTo(" " + CutTo(prompt, kWidestLine), least - 1);
  int choice = 0;
  bool escaped = false;
  YesNoCancelBox(prompt, choice, buttons, escaped);
  if (escaped) return {kEscStatus, {}};
  return {choice == 1 ? 0 : choice == 0 ? 1 : 2, {}};
}

// Drawn as whiptail's: TEXT in an H x W box (0: fitted, grown to hold it up to the screen)
// with the title in its frame, left on the screen when the command ends.
Outcome InfoBox(const Request& r) {
  DrawDesktop(r, "");
  const std::string title = ShownLine(r.title);
  const DialogLines text = QuestionLines(r);
  const int lines = LineCount(text);
  int longest = TextColumns(title) + 2;
  for (int i = 1; i <= lines; ++i) longest = std::max(longest, TextColumns(text(i)));
  const int rows = std::clamp(r.height, lines + 2, kMostBoxRows);
  const int cols = std::clamp(r.width, longest + 4, 78);
  const int top = 2 + (kMostBoxRows - rows) / 2, left = (80 - cols) / 2 + 1;
  DrawBoxFrame(top, left, rows, cols, title, TextEncoding::Utf8);
  for (int i = 1; i <= std::min(lines, rows - 2); ++i) {
    Locate(top + i, left + 2);
    PrintUtf8(Utf8Prefix(text(i), cols - 4));
  }
  return {kOkStatus, {}};
}

// The input and password boxes: TEXT above a field edited in place, OK and Cancel.
Outcome Input(const Request& r) {
  DrawDesktop(r, "Type the answer   LEFT, RIGHT, HOME, END, DEL: edit   TAB: buttons");
  std::vector<std::string> buttons = {LabelOr(r.okLabel, "< OK >")};
  if (!r.noCancel) buttons.push_back(LabelOr(r.cancelLabel, "< Cancel >"));
  QuestionBoxForm form = QuestionForm(r, std::move(buttons));
  form.field = true;
  form.focus = r.scrollText ? -1 : 0;
  form.maxLen = r.maxLength.value_or(0);
  std::tie(form.lowCode, form.highCode) = r.codeRange.value_or(std::pair{32, 255});
  // dialog's password box shows nothing typed unless --insecure; whiptail's shows "*".
  if (r.box == BoxKind::PasswordBox) form.maskChar = r.asDialog && !r.insecure ? ' ' : '*';
  std::string answer = r.init;
  int button = 0;
  QuestionBox(form, answer, button);
  const int status = StatusOf(button);
  if (status != kOkStatus) return {status, {}};
  return {kOkStatus, answer};
}

}  // namespace varquen::dialog
