#include <algorithm>

#include <varquen/console/based_array.h>
#include <varquen/console/rounding.h>
#include <varquen/console/text_screen.h>
#include <varquen/dialogs/list_picker.h>
#include <varquen/dialogs/option_dialogs.h>
#include <varquen/platform/cp437.h>

#include "box_parts.h"
#include "text_layout.h"

namespace varquen::dialog {
namespace {

// The entries as the lists show them: tags in a column, then the items.
DialogLines EntryTexts(const Request& r) {
  int tagWidth = 0;
  for (const ListEntry& e : r.entries) tagWidth = std::max(tagWidth, Length(Cp437(e.tag)));
  DialogLines texts(1, static_cast<int>(r.entries.size()));
  for (std::size_t i = 0; i < r.entries.size(); ++i) {
    const std::string tag = Cp437(r.entries[i].tag), item = Cp437(r.entries[i].item);
    std::string shown = r.noItem ? tag : r.noTags ? item : PadTo(tag, tagWidth) + "  " + item;
    texts(static_cast<int>(i) + 1) = shown;
  }
  return texts;
}

// The top-left corner of a list box of `rows` × `cols` (frame included, shadow not).
void PlaceList(const Request& r, int rows, int cols) {
  if (r.at) return Locate(r.at->first, r.at->second);
  if (r.topLeft) return Locate(2, 1);
  Locate(std::max(2, RoundHalfEven((25 - (rows + 1)) / 2.0) + 1),
         std::max(1, RoundHalfEven((80 - (cols + 1)) / 2.0) + 1));
}

std::string ListTitle(const Request& r) { return ShownLine(r.title); }

void ListStatus(const Request& r) { DrawDesktop(r, ShownLine(r.text)); }

}  // namespace

Outcome CheckList(const Request& r) {
  ListStatus(r);
  const DialogLines items = EntryTexts(r);
  const int n = LineCount(items);
  BasedArray<int> states(1, n);
  for (int i = 1; i <= n; ++i) states(i) = r.entries[i - 1].on ? 1 : 0;
  PlaceList(r, n + 2, std::min(LongestLine(items), 71) + 7);
  CheckBoxClose closedBy{};
  CheckBoxDialog(ListTitle(r), items, states, closedBy);
  if (closedBy == CheckBoxClose::Escape || closedBy == CheckBoxClose::Refused)
    return {kEscStatus, {}};
  std::string out;
  for (int i = 1; i <= n; ++i) {
    if (states(i) != 1) continue;
    const std::string& tag = r.entries[i - 1].tag;
    if (r.separateOutput)
      out += tag + "\n";
    else
      out += (out.empty() ? "\"" : " \"") + tag + "\"";
  }
  return {kOkStatus, out};
}

// The entry whose tag is --default-item's, or 1.
int DefaultItem(const Request& r) {
  for (std::size_t i = 0; i < r.entries.size(); ++i)
    if (!r.defaultItem.empty() && r.entries[i].tag == r.defaultItem) return static_cast<int>(i) + 1;
  return 1;
}

// The radio list's start: the entry ON, else --default-item's.
int StartItem(const Request& r) {
  for (std::size_t i = 0; i < r.entries.size(); ++i)
    if (r.entries[i].on) return static_cast<int>(i) + 1;
  return DefaultItem(r);
}

Outcome RadioList(const Request& r) {
  ListStatus(r);
  DialogLines items = EntryTexts(r);
  const int n = LineCount(items);
  // The dialog sizes itself on all but the last two items: the first carries the widest width.
  items(1) = PadTo(items(1), std::min(LongestLine(items), 66));
  PlaceList(r, n + 4, std::max(LongestLine(items) + 10, 18) + 2);
  int choice = 0;
  bool escaped = false;
  RadioButtonDialog(ListTitle(r), items, choice, StartItem(r), escaped);
  if (choice == 0) return {escaped ? kEscStatus : 1, {}};
  return {kOkStatus, r.entries[static_cast<std::size_t>(choice) - 1].tag};
}

Outcome Menu(const Request& r) {
  ListStatus(r);
  DialogLines items = EntryTexts(r);
  const int n = LineCount(items);
  DialogLines help(1, n);
  for (int i = 1; i <= n; ++i) help(i) = CutTo(Cp437(r.entries[i - 1].help), 79);
  const std::string title = ListTitle(r);
  PlaceList(r, n + 2, std::max(LongestLine(items) + 2, Length(title) + 3) + 2);
  int result = 0;
  PickFromList(title, items, help, result, DefaultItem(r));
  if (result == 0) return {kEscStatus, {}};
  return {kOkStatus, r.entries[static_cast<std::size_t>(result) - 1].tag};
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
