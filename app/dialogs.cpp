#include <algorithm>

#include <varquen/app/dialogs.h>
#include <varquen/app/text.h>
#include <varquen/console/color_scheme.h>
#include <varquen/console/host_binding.h>
#include <varquen/console/mouse.h>
#include <varquen/dialogs/list_box.h>
#include <varquen/dialogs/list_picker.h>
#include <varquen/dialogs/question_box.h>
#include <varquen/files/file_selector.h>
#include <varquen/menu/menu_driver.h>
#include <varquen/platform/file_services.h>
#include <varquen/platform/host.h>
#include <varquen/viewers/file_viewer.h>

#include "app/screen_lines.h"

namespace varquen::app {
namespace {

constexpr char kMaskGlyph = '*';
constexpr int kWidestField = 66;
constexpr char kOk[] = "< OK >";
constexpr char kCancel[] = "< Cancel >";

std::size_t Clamped(std::size_t index, std::size_t count) { return std::min(index, count - 1); }

// The routines that return with the pointer one level hidden leave it to the next waiting
// routine; a program on this layer waits in its own loop, so it is shown again here.
void ShowPointerAgain() {
  if (mousePresent) MouseShow();
}

// A question box of UTF-8 lines with these buttons; the button chosen, 0 for ESC.
int AskQuestion(QuestionBoxForm form, std::string_view question, std::string& answer) {
  form.text = Utf8Lines(SplitLines(question));
  form.encoding = TextEncoding::Utf8;
  int button = 0;
  QuestionBox(form, answer, button);
  return button;
}

// A list box of UTF-8 entries (their marks as `entries` holds them), the highlight starting
// on `current` (from 0); the entries as left, the current one in `current`, and whether OK
// was chosen.
bool RunList(std::string_view title, const std::vector<std::string>& items, ListMarks marks,
             std::vector<ListBoxEntry>& entries, std::size_t& current) {
  ListBoxForm form;
  form.title = CountedUtf8(title);
  form.marks = marks;
  form.encoding = TextEncoding::Utf8;
  entries.resize(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) entries[i].text = CountedUtf8(items[i]);
  int shown = static_cast<int>(Clamped(current, items.size())) + 1, button = 0;
  ListBox(form, entries, shown, button);
  current = static_cast<std::size_t>(std::max(shown, 1) - 1);
  return button == 1;
}

// An empty list opens nothing: the call is refused with a beep.
bool Refused(const std::vector<std::string>& items) {
  if (!items.empty()) return false;
  ErrorBeep();
  return true;
}

}  // namespace

std::optional<std::string> AskText(std::string_view prompt, const TextOptions& options) {
  QuestionBoxForm form;
  form.field = true;
  form.width = std::min(std::max(options.maxLength, 0), kWidestField) + 4;  // frame, margins
  form.maxLen = options.maxLength;
  form.lowCode = options.lowCode;
  form.highCode = options.highCode;
  if (options.maxLength <= 0) form.highCode = form.lowCode - 1;  // takes no character
  form.maskChar = options.masked ? kMaskGlyph : 0;
  form.buttons = {kOk, kCancel};
  std::string answer(CountedUtf8(options.initial));
  if (AskQuestion(form, prompt, answer) != 1) return std::nullopt;
  return answer;
}

Answer Confirm(std::string_view question, ConfirmButtons buttons) {
  QuestionBoxForm form;
  switch (buttons) {
    case ConfirmButtons::YesNoCancel: form.buttons = {"< Yes >", "< No >", kCancel}; break;
    case ConfirmButtons::YesNo: form.buttons = {"< Yes >", "< No >"}; break;
    case ConfirmButtons::OkCancel: form.buttons = {kOk, kCancel}; break;
  }
  std::string unused;
  const int button = AskQuestion(form, question, unused);
  if (button == 1) return Answer::Yes;
  if (button == 2 && buttons != ConfirmButtons::OkCancel) return Answer::No;
  return Answer::Cancel;
}

std::optional<std::size_t> Choose(std::string_view title, const std::vector<std::string>& items,
                                  std::size_t start) {
  if (Refused(items)) return std::nullopt;
  std::vector<ListBoxEntry> entries;
  if (!RunList(title, items, ListMarks::None, entries, start)) return std::nullopt;
  return start;
}

std::optional<std::vector<bool>> CheckList(std::string_view title,
                                           const std::vector<std::string>& items,
                                           const std::vector<bool>& states) {
  if (Refused(items)) return std::nullopt;
  std::vector<ListBoxEntry> entries(items.size());
  for (std::size_t i = 0; i < items.size() && i < states.size(); ++i) entries[i].on = states[i];
  std::size_t current = 0;
  if (!RunList(title, items, ListMarks::Check, entries, current)) return std::nullopt;
  std::vector<bool> result(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) result[i] = entries[i].on;
  return result;
}

std::optional<std::size_t> ChooseOne(std::string_view title, const std::vector<std::string>& items,
                                     std::size_t start) {
  if (Refused(items)) return std::nullopt;
  std::vector<ListBoxEntry> entries(items.size());
  entries[Clamped(start, items.size())].on = true;
  if (!RunList(title, items, ListMarks::Radio, entries, start)) return std::nullopt;
  const auto marked =
      std::find_if(entries.begin(), entries.end(), [](const ListBoxEntry& e) { return e.on; });
  if (marked == entries.end()) return std::nullopt;
  return static_cast<std::size_t>(marked - entries.begin());
}

std::optional<Colour> PickColour(ColourUse use) {
  int colour = -1;
  if (use == ColourUse::Foreground) {
    PickForeColor(colour);
  } else {
    PickBackColor(colour);
  }
  ShowPointerAgain();
  if (colour < 0 || colour > 15) return std::nullopt;
  return static_cast<Colour>(colour);
}

std::optional<std::filesystem::path> PickFile(std::string_view pattern) {
  FileServices& files = ActiveHost().Files();
  const int drive = files.CurrentDrive();
  const std::string directory = files.HostPath(".");
  std::string name;
  FileSelector(std::string(pattern), name);
  ShowPointerAgain();
  // The chosen name is in the directory the user browsed to: its host path first, then
  // the drive and directory as they were.
  std::optional<std::filesystem::path> chosen;
  if (!name.empty()) chosen = std::filesystem::path(files.HostPath(name));
  files.SelectDrive(drive);
  if (!directory.empty()) files.ChangeDirectory(directory);
  return chosen;
}

void ShowText(const std::filesystem::path& path) {
  FileViewer(path.string(), boxFore);
  ShowPointerAgain();
}

void ShowMessage(std::initializer_list<std::string_view> lines) {
  ShowMessage(std::vector<std::string>(lines.begin(), lines.end()));
}

void ShowMessage(const std::vector<std::string>& lines) {
  QuestionBoxForm form;
  form.text = Utf8Lines(lines);
  form.encoding = TextEncoding::Utf8;
  std::string unused;
  int button = 0;
  QuestionBox(form, unused, button);
}

}  // namespace varquen::app
