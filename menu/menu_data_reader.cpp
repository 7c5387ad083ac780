/*
 * Parses comma-separated text into menu titles, item counts, items and help lines, and fills the
 * menu tables from them. The text is first split into fields, which are then consumed in a fixed
 * order: the titles, then for each menu a count and that many items, then one help line per item.
 * A line break separates fields just as a comma does. The results gather in a temporary structure
 * and reach the tables only after the whole text is accepted, so a failed read leaves the tables
 * as they were and returns a message.
 */
#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

#include <varquen/menu/menu_data_reader.h>

namespace varquen {
namespace {

constexpr std::size_t kMaxHelpLength = 69;  // "F1=Help " + 179 + " " + the line fit in 79

struct Field {
  std::string text;
  // Counted from 1 and kept only so that error messages can point into the text.
  int line = 0;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::string LineLabel(int line) { return "line " + std::to_string(line); }

// Splits one line into fields; returns an error message or "".
std::string SplitLine(std::string_view line, int number, std::vector<Field>& fields) {
  std::size_t pos = 0;
  for (;;) {
    while (pos < line.size() && IsBlank(line[pos])) ++pos;
    // Commas and blanks between quotes belong to the field, and the next quote ends it, since
    // there is no escape for one: "Save, all" , x gives the fields Save, all and x. Only blanks
    // may stand between the closing quote and the comma.
    if (pos < line.size() && line[pos] == '"') {
      const std::size_t close = line.find('"', pos + 1);
      if (close == std::string_view::npos)
        return LineLabel(number) + ": a quoted field has no closing quote";
      fields.push_back({std::string(line.substr(pos + 1, close - pos - 1)), number});
      pos = close + 1;
      while (pos < line.size() && IsBlank(line[pos])) ++pos;
      if (pos < line.size() && line[pos] != ',')
        return LineLabel(number) + ": text after a quoted field";
    } else {
      // With no further comma, find returns npos and min turns that into the end of the line. A
      // quote that is not the field's first character is ordinary text here.
      const std::size_t comma = std::min(line.find(',', pos), line.size());
      fields.push_back({std::string(Trimmed(line.substr(pos, comma - pos))), number});
      pos = comma;
    }
    if (pos >= line.size()) return "";
    // A comma at the very end of a line still leads to one more pass, which adds an empty field:
    // "a," gives two fields.
    ++pos;  // past the comma
  }
}

// Blank lines add no field but are still counted, so the reported line numbers match the text.
// Each line is split by itself, so a quoted field cannot run on to the next one.
std::string SplitFields(std::string_view text, std::vector<Field>& fields) {
  int number = 0;
  while (!text.empty()) {
    ++number;
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    // The last line may lack a newline; then end + 1 would pass the end of the view, which
    // remove_prefix does not allow.
    text.remove_prefix(std::min(end + 1, text.size()));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (Trimmed(line).empty()) continue;
    if (std::string error = SplitLine(line, number, fields); !error.empty()) return error;
  }
  return "";
}

// Hands out the fields in order; never past the last.
class FieldReader {
 public:
  explicit FieldReader(const std::vector<Field>& fields) : fields_(fields) {}

  // The returned pointer refers into the caller's vector, which must stay alive and unchanged
  // while it is used. When the fields run out, the result is null and the error text names the
  // field that was wanted.
  const Field* Next(const std::string& what) {
    if (at_ >= fields_.size()) {
      error_ =
          what + ": missing, the data ends after " + std::to_string(fields_.size()) + " fields";
      return nullptr;
    }
    return &fields_[at_++];
  }
  bool Done() const { return at_ >= fields_.size(); }
  // Valid only while Done() is false; there is no range check.
  const Field& Current() const { return fields_[at_]; }
  std::size_t Position() const { return at_; }
  void Fail(const std::string& what, const Field& field, const std::string& problem) {
    error_ = what + " (" + LineLabel(field.line) + "): " + problem;
  }
  const std::string& Error() const { return error_; }

 private:
  const std::vector<Field>& fields_;
  std::size_t at_ = 0;
  std::string error_;
};

// The digit test comes first because from_chars would accept a minus sign. "12" gives 12, while
// "", "-3" and a number too large for int give no value.
std::optional<int> DecimalCount(const std::string& text) {
  if (text.empty()) return std::nullopt;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string MenuLabel(int m) { return " of menu " + std::to_string(m); }

// What the data holds, before it is stored.
struct MenuData {
  std::vector<std::string> titles;
  std::vector<std::vector<std::string>> items;
  std::vector<std::vector<std::string>> help;
};

bool ReadTitles(FieldReader& in, int menus, MenuData& data) {
  for (int m = 1; m <= menus; ++m) {
    const Field* f = in.Next("title" + MenuLabel(m));
    if (!f) return false;
    data.titles.push_back(f->text);
  }
  return true;
}

// The count is checked before its items are read, so a wrong one is reported at its own line
// rather than as a shortage of fields later. For two menus, 2,Open,Quit,1,About gives two items
// and then one.
bool ReadItems(FieldReader& in, int menus, MenuData& data) {
  for (int m = 1; m <= menus; ++m) {
    const std::string what = "item count" + MenuLabel(m);
    const Field* f = in.Next(what);
    if (!f) return false;
    const std::optional<int> count = DecimalCount(f->text);
    if (!count) {
      in.Fail(what, *f, "\"" + f->text + "\" is not a number");
      return false;
    }
    if (*count < 1) {
      in.Fail(what, *f, "a menu needs at least one item");
      return false;
    }
    if (*count > maxItems) {
      in.Fail(
          what, *f,
          std::to_string(*count) + " items, more than maxItems (" + std::to_string(maxItems) + ")");
      return false;
    }
    data.items.emplace_back();
    for (int j = 1; j <= *count; ++j) {
      const Field* item = in.Next("item " + std::to_string(j) + MenuLabel(m));
      if (!item) return false;
      data.items.back().push_back(item->text);
    }
  }
  return true;
}

// Must run after ReadItems, because the number of help lines per menu comes from the items already
// gathered. Length is measured in bytes.
bool ReadHelpLines(FieldReader& in, int menus, MenuData& data) {
  for (int m = 1; m <= menus; ++m) {
    data.help.emplace_back();
    const std::size_t count = data.items[static_cast<std::size_t>(m - 1)].size();
    for (std::size_t j = 1; j <= count; ++j) {
      const std::string what = "help line " + std::to_string(j) + MenuLabel(m);
      const Field* f = in.Next(what);
      if (!f) return false;
      if (f->text.size() > kMaxHelpLength) {
        in.Fail(what, *f,
                std::to_string(f->text.size()) + " characters, more than " +
                    std::to_string(kMaxHelpLength));
        return false;
      }
      data.help.back().push_back(f->text);
    }
  }
  return true;
}

// Testing the first and last corner is enough for a rectangular table. Titles lie along row 0 with
// the menu number as column, so the menu count must also fit maxItems: with maxItems 4, a fifth
// title would have no column.
std::string TablesProblem(int menus, const MenuSet& set) {
  if (menus < 1) return "menu count " + std::to_string(menus) + ": at least one menu is needed";
  if (menus > numMenus)
    return "the data has " + std::to_string(menus) + " menus, more than numMenus (" +
           std::to_string(numMenus) + ")";
  if (menus > maxItems)
    return "the titles of " + std::to_string(menus) + " menus do not fit maxItems (" +
           std::to_string(maxItems) + ")";
  const bool hold = set.menuText.Contains(0, 1) && set.menuText.Contains(menus, maxItems) &&
                    set.helpText.Contains(1, 1) && set.helpText.Contains(menus, maxItems) &&
                    set.itemCount.Contains(1) && set.itemCount.Contains(menus);
  if (!hold) return "the menu tables are smaller than numMenus and maxItems ask for";
  return "";
}

// Turns the vectors' positions from 0 into table positions from 1: items[1][0] goes to menuText(2,
// 1). Entries beyond the data's menus and item counts keep what they held.
void Store(const MenuData& data, MenuSet& set) {
  for (std::size_t i = 0; i < data.titles.size(); ++i) {
    const int m = static_cast<int>(i) + 1;
    set.menuText(0, m) = data.titles[i];
    const auto& items = data.items[i];
    set.itemCount(m) = static_cast<int>(items.size());
    for (std::size_t j = 0; j < items.size(); ++j) {
      set.menuText(m, static_cast<int>(j) + 1) = items[j];
      set.helpText(m, static_cast<int>(j) + 1) = data.help[i][j];
    }
  }
}

}  // namespace

MenuDataResult ReadMenuData(std::string_view text, int menus, MenuSet& set) {
  if (std::string problem = TablesProblem(menus, set); !problem.empty()) return {false, problem};
  std::vector<Field> fields;
  if (std::string error = SplitFields(text, fields); !error.empty()) return {false, error};
  FieldReader in(fields);
  MenuData data;
  // The chain stops at the first reader that fails, so Error() describes that failure.
  if (!ReadTitles(in, menus, data) || !ReadItems(in, menus, data) ||
      !ReadHelpLines(in, menus, data))
    return {false, in.Error()};
  // Leftover fields are refused, since they mean that a count or the number of menus disagrees
  // with the data.
  if (!in.Done()) {
    const Field& extra = in.Current();
    return {false, "field " + std::to_string(in.Position() + 1) + " (" + LineLabel(extra.line) +
                       "): more fields than the menus use"};
  }
  Store(data, set);
  return {true, ""};
}

}  // namespace varquen
