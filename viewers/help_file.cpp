#include <varquen/console/host_binding.h>
#include <varquen/platform/file_services.h>
#include <varquen/platform/host.h>
#include <varquen/viewers/help_file.h>

#include "viewers/end_numbering.h"

namespace varquen {
namespace {

constexpr char kTab = 9;
constexpr char kFormFeed = 12;

// Where the line after the one at `offset` of `length` bytes starts: past its CR LF, LF or
// CR (a Ctrl-Z or the end of the file leaves nothing after it).
std::uint64_t AfterLine(RandomAccessFile& file, std::uint64_t offset, std::size_t length) {
  const std::uint64_t end = offset + length;
  char next[2] = {};
  const std::size_t got = file.ReadAt(end, next, 2);
  if (got >= 1 && next[0] == '\r') return end + (got == 2 && next[1] == '\n' ? 2 : 1);
  if (got >= 1 && next[0] == '\n') return end + 1;
  return end;
}

}  // namespace

std::string HelpHeader(int menuNumber, int itemNumber) {
  return "[" + std::to_string(menuNumber) + "/" + std::to_string(itemNumber) + "]";
}

std::string CleanHelpLine(const std::string& line) {
  std::string cleaned;
  cleaned.reserve(line.size());
  for (char c : line) {
    if (c == kTab)
      cleaned.append(5, ' ');
    else
      cleaned += c;
  }
  const std::size_t formFeed = cleaned.find(kFormFeed);
  if (formFeed != std::string::npos) cleaned.erase(formFeed, 1);
  return cleaned;
}

bool HelpSection::HasLine(std::int64_t n) { return body_ && EndNumbering(*body_).HasLine(n); }

std::int64_t HelpSection::LastLine(std::int64_t pageLines) {
  return body_ ? EndNumbering(*body_).LastLine(pageLines) : 0;
}

std::int64_t HelpSection::Renumbered(std::int64_t n) {
  return body_ ? EndNumbering(*body_).Renumbered(n) : n;
}

std::string HelpSection::Line(std::int64_t n, std::size_t columns) {
  if (!body_) return {};
  // Cleaning never shortens a line by more than its one form feed, so this many bytes
  // give `columns` characters.
  const std::size_t bytes = columns == kWholeLine ? kWholeLine : columns + 1;
  std::string line = CleanHelpLine(EndNumbering(*body_).LinePrefix(n, bytes));
  if (line.size() > columns) line.resize(columns);
  return line;
}

void HelpSection::FindEndAhead(const HelpFile& file) {
  if (body_ && !body_->Complete()) body_->FindEndAhead(file.OpenAgain());
}

bool HelpFile::Open(const std::string& fileName) {
  name_ = fileName;
  file_ = ActiveHost().Files().OpenRandomAccess(fileName).file;
  return file_ != nullptr;
}

std::unique_ptr<RandomAccessFile> HelpFile::OpenAgain() const {
  if (!file_) return nullptr;
  OpenedFile again = ActiveHost().Files().OpenRandomAccess(name_);
  if (again.file && again.stamp != file_->Stamp()) return nullptr;  // not the same file now
  return std::move(again.file);
}

HelpSection HelpFile::ReadSection(const std::string& header) {
  if (!file_) return {};
  const std::optional<std::uint64_t> at = FindLine(*file_, header);
  if (!at) return {};
  const std::uint64_t body = AfterLine(*file_, *at, header.size());
  return HelpSection(LineIndex(file_, body, LineIndex::kNoLimit, kHelpTerminator));
}

}  // namespace varquen
