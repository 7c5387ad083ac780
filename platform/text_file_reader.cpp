/*
 * Splits a byte stream into lines through one buffer: Fill loads it, and NextLine scans from pos_
 * to end_, passing pieces to KeepPart until a line ending or Ctrl-Z. CR, LF and CR LF each end one
 * line; skipLf_ carries the wait for a CR's LF across refills and calls. Once ended_ is set, Fill
 * reads no more until Rewind seeks back to the start.
 */
#include <algorithm>

#include <varquen/platform/text_file_reader.h>

namespace varquen {
namespace {

constexpr char kEndOfFile = 26;  // Ctrl-Z

bool EndsLineOrFile(char c) { return c == '\r' || c == '\n' || c == kEndOfFile; }

// Appends [begin, end) to `line` while it holds fewer than `keep` characters.
void KeepPart(std::string& line, const char* begin, const char* end, std::size_t keep,
              bool& whole) {
  const auto count = static_cast<std::size_t>(end - begin);
  // The test keeps the unsigned subtraction from wrapping. With keep 5 and 3 characters held, a
  // piece of 4 adds 2 and clears whole.
  const std::size_t room = keep > line.size() ? keep - line.size() : 0;
  line.append(begin, std::min(count, room));
  if (count > room) whole = false;
}

}  // namespace

TextFileReader::TextFileReader(std::unique_ptr<ByteStream> file) : file_(std::move(file)) {
  Rewind();
}

void TextFileReader::Rewind() {
  pos_ = end_ = 0;
  ended_ = !file_ || !file_->Seek(0);
  skipLf_ = false;
}

bool TextFileReader::Fill() {
  if (ended_) return false;
  const std::size_t count = file_->Read(buffer_.data(), buffer_.size());
  pos_ = 0, end_ = count;
  if (count == 0) ended_ = true;  // end of file or a read error
  return count != 0;
}

bool TextFileReader::NextLine(std::string& line) {
  bool whole = true;
  return NextLine(line, std::string::npos, whole);
}

bool TextFileReader::NextLine(std::string& line, std::size_t keep, bool& whole) {
  line.clear();
  whole = true;
  bool any = false;  // a character of this line has been read
  for (;;) {
    // A last line without an ending still counts, while a file ending in LF gives no extra empty
    // line.
    if (pos_ == end_ && !Fill()) return any;
    if (skipLf_) {
      skipLf_ = false;
      if (buffer_[pos_] == '\n') {
        // Back to the refill test: the LF may have been the buffer's last byte.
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

}  // namespace varquen
