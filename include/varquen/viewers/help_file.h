// The help file: sections "[menu/item]" ... "~~~" of DOS text lines, found and read
// through a line index, so that a section of any length is shown whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include <varquen/export.h>
#include <varquen/platform/random_access_file.h>
#include <varquen/viewers/line_index.h>

VARQUEN_PUBLIC_BEGIN
namespace varquen {

constexpr const char kHelpTerminator[] = "~~~";

// "[" menu "/" item "]" in plain decimal, as the viewer looks it up.
std::string HelpHeader(int menuNumber, int itemNumber);

// Each TAB becomes five spaces; then the first form feed, if any, is removed.
std::string CleanHelpLine(const std::string& line);

class HelpFile;

// One section's body lines, read from the file when they are asked for.
class HelpSection {
 public:
  static constexpr std::size_t kWholeLine = std::numeric_limits<std::size_t>::max();

  HelpSection() = default;  // a section that was not found
  explicit HelpSection(LineIndex body) : body_(std::move(body)) {}

  bool Found() const { return body_.has_value(); }
  // Lines are numbered from 1, and the last page also as LastLine numbers it.
  bool HasLine(std::int64_t n);
  std::int64_t LineCount() { return body_ ? body_->LineCount() : 0; }
  // The number of the last line, without counting the lines: the section's end is searched
  // for and `pageLines` lines read back from it. Until the count is known, that number stands
  // for the last line and the ones before it count down from it; Renumbered gives their
  // numbers from line 1 once it is.
  std::int64_t LastLine(std::int64_t pageLines);
  std::int64_t Renumbered(std::int64_t n);
  // Where the section's end is not known yet, starts searching for it on a thread of its own
  // through a second handle on `file`, so that LastLine seldom has to wait for it.
  void FindEndAhead(const HelpFile& file);
  // Line n as cleaned, or its first `columns` characters; "" when there is no line n.
  std::string Line(std::int64_t n, std::size_t columns = kWholeLine);

 private:
  std::optional<LineIndex> body_;
};

class HelpFile {
 public:
  // False when the file cannot be opened for reading (then it acts as absent).
  bool Open(const std::string& fileName);
  // Searches from line 1 for the first line equal to `header`; its body runs up to the line
  // "~~~", or to the end of the file when no such line follows.
  HelpSection ReadSection(const std::string& header);
  // A second handle on the file, to read it beside the first; nullptr when it cannot be
  // opened now or is no longer the file the first handle reads.
  std::unique_ptr<RandomAccessFile> OpenAgain() const;

 private:
  std::string name_;
  std::shared_ptr<RandomAccessFile> file_;
};

}  // namespace varquen
VARQUEN_PUBLIC_END
