#include <algorithm>
#include <vector>

#include <varquen/console/text_screen.h>
#include <varquen/dialogs/list_box.h>
#include <varquen/dialogs/list_picker.h>

#include "box_parts.h"
#include "text_layout.h"

namespace varquen::dialog {
namespace {

constexpr int kCancelStatus = 1;

// The entries as the lists show them (UTF-8): tags in a column, then the items.
std::vector<ListBoxEntry> ShownEntries(const Request& r) {
  std::vector<ListBoxEntry> shown;
  shown.reserve(r.entries.size());
  int tagWidth = 0;
  for (const ListEntry& e : r.entries) {
    shown.push_back({r.noTags ? e.item : e.tag, e.on, {}});
    shown.back().help = e.help;
    tagWidth = std::max(tagWidth, TextColumns(shown.back().text));
  }
  if (r.noItem || r.noTags) return shown;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    std::string& text = shown[i].text;
    const std::string& item = r.entries[i].item;
    if (item.empty()) continue;  // debconf's lists: tags alone
    text.append(static_cast<std::size_t>(tagWidth + 2 - TextColumns(text)), ' ');
    text += item;
  }
  return shown;
}

// The box of a list: the question inside it, whiptail's sizes and buttons.
ListBoxForm ListForm(const Request& r, ListMarks marks) {
  ListBoxForm form;
  form.title = ShownLine(r.title);
  form.prompt = QuestionLines(r);
  form.height = r.height;
  form.width = r.width;
  form.listHeight = r.listHeight;
  form.textStop = r.scrollText;
  if (r.scrollText) form.focus = -1;  // the focus starts on the text
  form.marks = marks;
  form.encoding = TextEncoding::Utf8;
  const std::string ok = Label(r.okLabel), cancel = Label(r.cancelLabel);
  form.buttons = {ok.empty() ? "< OK >" : ok};
  if (!r.noCancel) form.buttons.push_back(cancel.empty() ? "< Cancel >" : cancel);
  if (r.at) {
    form.row = r.at->first;
    form.col = r.at->second;
  } else if (r.topLeft) {
    form.row = 2;
    form.col = 1;
  }
  return form;
}

// The entry whose tag is --default-item's, or 1.
int DefaultItem(const Request& r) {
  if (r.defaultItem.empty()) return 1;
  for (std::size_t i = 0; i < r.entries.size(); ++i)
    if (r.entries[i].tag == r.defaultItem) return static_cast<int>(i) + 1;
  return 1;
}

// Runs the list; the status for the button chosen (OK 0, Cancel 1, ESC 255).
int AskList(const Request& r, ListMarks marks, std::vector<ListBoxEntry>& shown, int& current) {
  DrawDesktop(r, "");
  int button = 0;
  ListBox(ListForm(r, marks), shown, current, button);
  return button == 1 ? kOkStatus : button == 2 ? kCancelStatus : kEscStatus;
}

}  // namespace

Outcome CheckList(const Request& r) {
  std::vector<ListBoxEntry> shown = ShownEntries(r);
  int current = DefaultItem(r);
  const int status = AskList(r, ListMarks::Check, shown, current);
  if (status != kOkStatus) return {status, {}};
  std::string out;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (!shown[i].on) continue;
    const std::string& tag = r.entries[i].tag;
    if (r.separateOutput)
      out += tag + "\n";
    else if (r.asDialog)  // dialog's form: the tags unquoted, a space between
      out += (out.empty() ? "" : " ") + tag;
    else
      out += (out.empty() ? "\"" : " \"") + tag + "\"";
  }
  return {kOkStatus, out};
}

Outcome RadioList(const Request& r) {
  std::vector<ListBoxEntry> shown = ShownEntries(r);
  // One mark at most: the last entry given ON keeps it, as in whiptail.
  int marked = 0;
  for (std::size_t i = 0; i < shown.size(); ++i)
    if (shown[i].on) marked = static_cast<int>(i) + 1;
  for (std::size_t i = 0; i < shown.size(); ++i) shown[i].on = static_cast<int>(i) + 1 == marked;
  int current = DefaultItem(r);  // whiptail starts on the first entry, not the one ON
  const int status = AskList(r, ListMarks::Radio, shown, current);
  if (status != kOkStatus) return {status, {}};
  for (std::size_t i = 0; i < shown.size(); ++i)
    if (shown[i].on) return {kOkStatus, r.entries[i].tag};
  return {kOkStatus, {}};
}

Outcome Menu(const Request& r) {
  std::vector<ListBoxEntry> shown = ShownEntries(r);
  int current = DefaultItem(r);
  const int status = AskList(r, ListMarks::None, shown, current);
  if (status != kOkStatus || current < 1) return {status, {}};
  return {kOkStatus, r.entries[static_cast<std::size_t>(current) - 1].tag};
}

Outcome Colour(const Request& r) {
  DrawDesktop(r, "");
  int color = -1;
  if (r.text == "fore")
    PickForeColor(color);
  else
    PickBackColor(color);
  if (color < 0) return {kEscStatus, {}};
  return {kOkStatus, std::to_string(color)};
}

}  // namespace varquen::dialog
