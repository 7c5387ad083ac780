// A text file's lines as the rows of a box: each line wrapped to the box's columns, read
// through a line index as it comes into view, so that a file of any size is shown without
// holding it and its last page is found by reading back from its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <varquen/dialogs/text_encoding.h>
#include <varquen/platform/random_access_file.h>
#include <varquen/viewers/line_index.h>

namespace varquen::dialog {

// One row as drawn: UTF-8 for a line of valid UTF-8 holding a non-ASCII character, else the
// line's bytes as code page 437 glyphs.
struct ShownRow {
  std::string text;
  TextEncoding encoding = TextEncoding::Cp437;
};

// A row of the text: row `row` (from 0) of line `line`, numbered as the line index's window
// numbers it (from 1, or down from a number standing for the last line; see EndNumbering).
struct RowPlace {
  std::int64_t line = 1;
  int row = 0;
};

// How much of a line is shown: its first 16 KiB, wrapped.
constexpr std::size_t kShownLineBytes = std::size_t{1} << 14;

// The rows of one line: tabs to the next multiple of 8 columns, form feeds and bells as
// blanks, then wrapped at spaces to `width` columns (a word longer than that cut across rows);
// an empty line is one empty row.
std::vector<ShownRow> WrapFileLine(const std::string& bytes, int width);

class FileRows {
 public:
  // `limit`: where the text ends (the size when opened), or LineIndex::kNoLimit. No file: no
  // lines.
  FileRows(std::shared_ptr<RandomAccessFile> file, std::uint64_t limit, int width);

  bool Empty() { return !hasFile_ || !index_.HasLine(1); }
  // The rows of line n, which must exist.
  const std::vector<ShownRow>& Rows(std::int64_t line);
  // One row on, one back: false (and the place unchanged) at the last or the first row.
  bool Next(RowPlace& place);
  bool Prev(RowPlace& place);
  // The place `rows` - 1 rows above the text's last row (or the first row), for the last page.
  RowPlace LastPage(int rows);
  // The place as numbered from line 1, where the count is known now.
  RowPlace Renumbered(RowPlace place);
  // Where the line lies in the text, from 0 (the first) to 1 (the last): from the count where
  // it is known, otherwise from the lines found so far (a line numbered from the end: 1).
  double Fraction(std::int64_t line);

  // Until the lines read back from the end are known to end before the first Ctrl-Z: a step of
  // the search for one, true when it found the text to end earlier while `shown` is one of them.
  bool EndChecked() const { return index_.EndChecked(); }
  bool CheckEnd(std::int64_t shown);

 private:
  bool hasFile_;
  LineIndex index_;
  int width_;
  std::map<std::int64_t, std::vector<ShownRow>> rows_;  // the lines wrapped lately
};

}  // namespace varquen::dialog
