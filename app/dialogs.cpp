/*
 * Gives a program working in UTF-8 and zero-based indexes the toolkit's dialogs, whose texts are
 * screen characters and whose choices are numbers. Text is converted on the way in by ScreenText
 * or ScreenLines, and typed text comes back through Utf8Text. A result that is no valid choice
 * becomes an empty optional, or Answer::Cancel from Confirm. Dialogs that draw at the cursor run
 * inside AtCentre, which restores the cursor, and ShowPointerAgain follows the routines that leave
 * the pointer hidden.
 */
#include <algorithm>

#include <varquen/app/dialogs.h>
#include <varquen/app/text.h>
#include <varquen/console/color_scheme.h>
#include <varquen/console/host_binding.h>
#include <varquen/console/mouse.h>
#include <varquen/console/text_screen.h>
#include <varquen/dialogs/choice_dialogs.h>
#include <varquen/dialogs/input_box.h>
#include <varquen/dialogs/list_picker.h>
#include <varquen/dialogs/message_box.h>
#include <varquen/dialogs/option_dialogs.h>
#include <varquen/files/file_selector.h>
#include <varquen/platform/file_services.h>
#include <varquen/platform/host.h>
#include <varquen/viewers/file_viewer.h>

#include "app/screen_lines.h"

namespace varquen::app {
namespace {

// AskText tells an accepted empty entry by this lone carriage return, since a truly empty text
// there means no answer.
constexpr char kAcceptedEmpty[] = "\r";
constexpr char kMaskGlyph = '*';

int LongestText(const DialogLines& lines) { return LongestLine(lines); }

// Puts the cursor where a box of this interior, drawn at the cursor, is centred.
void CentreBox(int rows, int width) {
  // The frame adds two rows to the interior: 10 rows give (25 - 12) / 2 + 1 = 7, so the box covers
  // rows 7 to 18. The lower limit of 2 keeps row 1, the menu bar's, uncovered.
  const int top = std::max(2, (25 - (rows + 2)) / 2 + 1);
  // A width of 30 gives (80 - 32) / 2 + 1 = 25. The limit of 1 matters for boxes wider than the
  // screen, where the sum would fall below column 1.
  const int left = std::max(1, (80 - (width + 2)) / 2 + 1);
  Locate(top, left);
}

// Runs a routine that draws at the cursor, then puts the cursor back where it was.
template <class Open>
void AtCentre(int rows, int width, Open open) {
  // Read before CentreBox moves the cursor, or there would be nothing to go back to.
  const int row = CursorRow(), col = CursorCol();
  CentreBox(rows, width);
  open();
  Locate(row, col);
}

// The cap comes before the cast, so a huge index cannot overflow int: 4 becomes 5, and 5000
// becomes 1001.
int OneBased(std::size_t index) { return static_cast<int>(std::min<std::size_t>(index, 1000)) + 1; }

// With 5 items, 3 becomes index 2, while 0 and 6 give no index. Numbers below 1 are turned away
// first, so the cast to size_t never sees a negative one.
std::optional<std::size_t> ZeroBased(int number, std::size_t count) {
  if (number < 1 || static_cast<std::size_t>(number) > count) return std::nullopt;
  return static_cast<std::size_t>(number - 1);
}

// The routines that return with the pointer one level hidden leave it to the next waiting
// routine; a program on this layer waits in its own loop, so it is shown again here.
void ShowPointerAgain() {
  if (mousePresent) MouseShow();
}

}  // namespace

std::optional<std::string> AskText(std::string_view prompt, const TextOptions& options) {
  // The same string carries the initial text in and the answer out.
  std::string text = ScreenText(options.initial);
  InputBox(ScreenText(prompt), text, options.maxLength, options.lowCode, options.highCode,
           options.masked ? kMaskGlyph : 0);
  if (text.empty()) return std::nullopt;
  if (text == kAcceptedEmpty) return std::string();
  return Utf8Text(text);
}

Answer Confirm(std::string_view question, ConfirmButtons buttons) {
  int choice = 0;
  bool escaped = false;
  if (buttons == ConfirmButtons::YesNoCancel) {
    YesNoCancelBox(ScreenText(question), choice);
    // Here 1 is Yes and 0 is No; in the two-button box below, 0 is the first button and so means
    // Yes.
    return choice == 1 ? Answer::Yes : choice == 0 ? Answer::No : Answer::Cancel;
  }
  ChoiceButtons labels;
  // For OkCancel the labels stay as ChoiceButtons sets them by default.
  if (buttons == ConfirmButtons::YesNo) labels.labels = {"< Yes >", "< No >"};
  OkCancelBox(ScreenLines(SplitLines(question)), choice, labels, escaped);
  if (choice == 0) return Answer::Yes;
  // Leaving a Yes/No box with Escape gives Cancel, so the caller can tell it from a chosen No.
  if (escaped || buttons == ConfirmButtons::OkCancel) return Answer::Cancel;
  return Answer::No;
}

std::optional<std::size_t> Choose(std::string_view title, const std::vector<std::string>& items,
                                  std::size_t start) {
  DialogLines lines = ScreenLines(items);
  const std::string shownTitle = ScreenText(title);
  // The wider of items and title decides: a longest item of 12 and a title of 10 give max(14, 13)
  // = 14.
  const int width = std::max(LongestText(lines) + 2, static_cast<int>(shownTitle.size()) + 3);
  int result = 0;
  AtCentre(LineCount(lines) + 1, width,
           [&] { PickFromList(shownTitle, lines, DialogLines(), result, OneBased(start)); });
  ShowPointerAgain();
  return ZeroBased(result, items.size());
}

std::optional<std::vector<bool>> CheckList(std::string_view title,
                                           const std::vector<std::string>& items,
                                           const std::vector<bool>& states) {
  const DialogLines lines = ScreenLines(items);
  BasedArray<int> marks(1, LineCount(lines));
  // The marks are numbered from 1, the vectors from 0. A `states` shorter than `items` leaves the
  // remaining boxes unchecked, and surplus states are ignored.
  for (std::size_t i = 0; i < items.size(); ++i)
    marks(static_cast<int>(i) + 1) = i < states.size() && states[i] ? 1 : 0;
  // Starts as a refusal, so only a close the dialog reports as accepting can return marks.
  CheckBoxClose closedBy = CheckBoxClose::Refused;
  AtCentre(LineCount(lines) + 1, LongestText(lines) + 5,
           [&] { CheckBoxDialog(ScreenText(title), lines, marks, closedBy); });
  ShowPointerAgain();
  // Enter and a click outside both accept the marks; any other close discards them.
  if (closedBy != CheckBoxClose::Enter && closedBy != CheckBoxClose::ClickOutside)
    return std::nullopt;
  std::vector<bool> result(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) result[i] = marks(static_cast<int>(i) + 1) == 1;
  return result;
}

std::optional<std::size_t> ChooseOne(std::string_view title, const std::vector<std::string>& items,
                                     std::size_t start) {
  const DialogLines lines = ScreenLines(items);
  int choice = 0;
  // Short lists still get 18 columns: a longest item of 6 would give only 16.
  AtCentre(LineCount(lines) + 3, std::max(LongestText(lines) + 10, 18),
           [&] { RadioButtonDialog(ScreenText(title), lines, choice, OneBased(start)); });
  ShowPointerAgain();
  return ZeroBased(choice, items.size());
}

std::optional<Colour> PickColour(ColourUse use) {
  // Colour 0 is a valid pick, so "nothing picked" has to start outside 0 to 15.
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
  // Drive and directory are noted before the selector runs, because browsing changes them.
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
  // The views are copied into strings so that both overloads share one path.
  ShowMessage(std::vector<std::string>(lines.begin(), lines.end()));
}

void ShowMessage(const std::vector<std::string>& lines) {
  MessageBox(ScreenLines(lines));
  ShowPointerAgain();
}

}  // namespace varquen::app
