#include <algorithm>

#include <varquen/viewers/help_file.h>

namespace varquen {
namespace {

constexpr char kTab = 9;
constexpr char kFormFeed = 12;
constexpr char kEndOfFile = 26;  // Ctrl-Z
constexpr const char kTerminator[] = "~~~";

bool EndsLineOrFile(char c) { return c == '\r' || c == '\n' || c == kEndOfFile; }

// Appends [begin, end) to `line` while it holds fewer than `keep` characters.
void KeepPart(std::string& line, const char* begin, const char* end, std::size_t keep,
              bool& whole) {
  const auto count = static_cast<std::size_t>(end - begin);
  const std::size_t room = keep > line.size() ? keep - line.size() : 0;
  line.append(begin, std::min(count, room));
  if (count > room) whole = false;
}

std::size_t SpaceLeft(std::size_t space, std::size_t used) {
  return used < space ? space - used : 0;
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

std::string_view HelpSectionLine(const HelpSection& section, int n) {
  if (n < 1 || static_cast<std::size_t>(n) > section.lines.size()) return {};
  return section.lines[static_cast<std::size_t>(n) - 1];
}

bool HelpTextReader::Open(const std::string& fileName) {
  file_.close();
  file_.open(fileName, std::ios::binary);
  Rewind();
  return file_.is_open();
}

void HelpTextReader::Rewind() {
  file_.clear();
  file_.seekg(0);
  pos_ = end_ = 0;
  ended_ = !file_;
  skipLf_ = false;
}

bool HelpTextReader::Fill() {
  if (ended_) return false;
  file_.read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  const auto count = static_cast<std::size_t>(std::max<std::streamsize>(file_.gcount(), 0));
  pos_ = 0, end_ = count;
  if (count == 0) ended_ = true;  // end of file or a read error
  return count != 0;
}

bool HelpTextReader::NextLine(std::string& line, std::size_t keep, bool& whole) {
  line.clear();
  whole = true;
  bool any = false;  // a character of this line has been read
  for (;;) {
    if (pos_ == end_ && !Fill()) return any;
    if (skipLf_) {
      skipLf_ = false;
      if (buffer_[pos_] == '\n') {
        ++pos_;
        continue;
      }
    }
    const char* begin = buffer_.data() + pos_;
    const char* last = buffer_.data() + end_;
    const char* stop = std::find_if(begin, last, EndsLineOrFile);
    KeepPart(line, begin, stop, keep, whole);
    any = any || stop != begin;
    pos_ = static_cast<std::size_t>(stop - buffer_.data());
    if (pos_ == end_) continue;
    const char ending = buffer_[pos_++];
    if (ending == kEndOfFile) {
      ended_ = true;
      pos_ = end_;  // nothing after it is read
      return any;
    }
    skipLf_ = ending == '\r';
    return true;
  }
}

bool HelpFile::FindHeader(const std::string& header) {
  std::string line;
  bool whole = true;
  while (reader_.NextLine(line, header.size(), whole))
    if (whole && line == header) return true;
  return false;
}

HelpSection HelpFile::ReadSection(const std::string& header, std::size_t space) {
  HelpSection section;
  reader_.Rewind();
  if (!FindHeader(header)) return section;
  section.found = true;
  std::size_t used = 0;
  std::string raw;
  bool whole = true;
  const std::size_t terminatorSize = sizeof kTerminator - 1;
  for (;;) {
    const std::size_t keep =
        section.outOfMemory ? terminatorSize : std::max(SpaceLeft(space, used), terminatorSize);
    if (!reader_.NextLine(raw, keep, whole)) break;
    if (whole && raw == kTerminator) break;
    if (section.lineCount < kMaxHelpLines) ++section.lineCount;
    if (section.outOfMemory) continue;
    section.lines.push_back(CleanHelpLine(raw));
    used += section.lines.back().size() + kHelpLineCost;
    if (!whole || SpaceLeft(space, used) < kHelpSpaceReserve) {
      section.lines.back() = kOutOfMemoryText;
      section.outOfMemory = true;
    }
  }
  return section;
}

}  // namespace varquen
