#include "file_rows.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <varquen/console/text_screen.h>

#include "text_layout.h"
#include "viewers/end_numbering.h"
#include "viewers/shown_text.h"

namespace varquen::dialog {
namespace {

constexpr int kTabStop = 8;
constexpr std::size_t kMostWrapped = 512;  // lines kept wrapped before the cache starts again
// What one step of the search for a Ctrl-Z before the last page looks at: about a tenth of a
// millisecond, so a key is never kept waiting.
constexpr std::uint64_t kCheckStepBytes = std::uint64_t{1} << 20;

// Tabs as spaces to the next tab stop, form feeds and bells as blanks.
std::string ExpandTabs(const std::string& text, TextEncoding encoding) {
  std::string out;
  int column = 0;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = text.find('\t', start);
    const std::string piece = text.substr(start, tab == std::string::npos ? tab : tab - start);
    out += piece;
    if (tab == std::string::npos) break;
    // Tab stops count screen columns, so UTF-8 text is measured while code page 437 has one column
    // per byte. After "ab" the column is 2 and the tab becomes 6 spaces; at column 8 it becomes a
    // full 8.
    column += encoding == TextEncoding::Utf8 ? TextColumns(piece) : static_cast<int>(piece.size());
    const int spaces = kTabStop - column % kTabStop;
    out.append(static_cast<std::size_t>(spaces), ' ');
    column += spaces;
    start = tab + 1;
  }
  std::replace(out.begin(), out.end(), '\f', ' ');
  std::replace(out.begin(), out.end(), '\a', ' ');
  return out;
}

}  // namespace

std::vector<ShownRow> WrapFileLine(const std::string& bytes, int width) {
  const std::optional<std::string> utf8 = ShownUtf8(bytes);
  const TextEncoding encoding = utf8 ? TextEncoding::Utf8 : TextEncoding::Cp437;
  const std::string text = ExpandTabs(utf8 ? *utf8 : ShownText(bytes), encoding);
  std::vector<ShownRow> rows;
  for (std::string& row : WrapLines(text, width, encoding))
    rows.push_back({std::move(row), encoding});
  return rows;
}

// hasFile_ is declared before index_ and so is set first, while file still holds its pointer; the
// other order would test a moved-from pointer.
FileRows::FileRows(std::shared_ptr<RandomAccessFile> file, std::uint64_t limit, int width)
    : hasFile_(file != nullptr), index_(std::move(file), 0, limit), width_(width) {}

const std::vector<ShownRow>& FileRows::Rows(std::int64_t line) {
  if (const auto known = rows_.find(line); known != rows_.end()) return known->second;
  // Emptying the whole cache ends the life of every reference Rows returned earlier, so callers
  // must not keep one across another call.
  if (rows_.size() >= kMostWrapped) rows_.clear();
  const std::string bytes = EndNumbering(index_).LinePrefix(line, kShownLineBytes);
  return rows_.emplace(line, WrapFileLine(bytes, width_)).first->second;
}

bool FileRows::Next(RowPlace& place) {
  if (place.row + 1 < static_cast<int>(Rows(place.line).size())) {
    ++place.row;
    return true;
  }
  if (!EndNumbering(index_).HasLine(place.line + 1)) return false;
  place = {place.line + 1, 0};
  return true;
}

bool FileRows::Prev(RowPlace& place) {
  if (place.row > 0) {
    --place.row;
    return true;
  }
  if (place.line <= 1 || !EndNumbering(index_).HasLine(place.line - 1)) return false;
  --place.line;
  // Going back enters the previous line at its bottom row, so its rows must be wrapped here just
  // to count them.
  place.row = static_cast<int>(Rows(place.line).size()) - 1;
  return true;
}

RowPlace FileRows::LastPage(int rows) {
  EndNumbering lines(index_);
  const std::int64_t last = lines.LastLine(rows);
  if (last < 1) return {};
  RowPlace place{last, static_cast<int>(Rows(last).size()) - 1};
  // Starts on the last row and steps back rows - 1 times, 19 for a page of 20, or stops early at
  // the first row of a short text.
  for (int i = 1; i < rows && Prev(place);) ++i;
  return Renumbered(place);
}

RowPlace FileRows::Renumbered(RowPlace place) {
  return {EndNumbering(index_).Renumbered(place.line), place.row};
}

double FileRows::Fraction(std::int64_t line) {
  const std::optional<std::int64_t> count = index_.KnownCount();
  if (!count && EndNumbering::FromEnd(line)) return 1.0;
  const std::int64_t lines = count.value_or(index_.LinesFound());
  if (lines <= 1) return 0.0;
  const double at = static_cast<double>(Renumbered({line, 0}).line - 1);
  return std::clamp(at / static_cast<double>(lines - 1), 0.0, 1.0);
}

bool FileRows::CheckEnd(std::int64_t shown) {
  if (!index_.CheckEnd(kCheckStepBytes)) return false;
  rows_.clear();  // the lines numbered from the end are others now
  // Tells the caller that its shown line was numbered from the old end and so needs a new place.
  return EndNumbering::FromEnd(shown);
}

}  // namespace varquen::dialog
