// Reads random bytes through the line index and checks every line against a plain split of
// the same text: CR LF, LF or CR end a line, Ctrl-Z or the limit ends the text, and so does
// the stop line. The first bytes choose the start, the limit and the stop line.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <varquen/viewers/line_index.h>

#include "fuzz_check.h"

namespace {

using varquen::fuzz::Check;

class BytesFile final : public varquen::RandomAccessFile {
 public:
  explicit BytesFile(std::string bytes) : bytes_(std::move(bytes)) {}
  varquen::FileStamp Stamp() override { return {bytes_.size(), 0}; }
  std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size) override {
    if (offset >= bytes_.size()) return 0;
    const std::size_t n = std::min<std::size_t>(size, bytes_.size() - offset);
    std::memcpy(buffer, bytes_.data() + offset, n);
    return n;
  }

 private:
  std::string bytes_;
};

// The lines of text[begin, limit) as the index is meant to read them.
std::vector<std::string> SplitLines(const std::string& text, std::size_t begin, std::size_t limit,
                                    const std::string& stopLine) {
  std::vector<std::string> lines;
  std::size_t end = std::min(limit, text.size());
  if (const std::size_t z = text.find('\x1a', begin); z != std::string::npos && z < end) end = z;
  std::size_t at = begin;
  while (at < end) {
    std::size_t stop = at;
    while (stop < end && text[stop] != '\n' && text[stop] != '\r') ++stop;
    std::string line = text.substr(at, stop - at);
    if (!stopLine.empty() && line == stopLine) break;
    lines.push_back(std::move(line));
    if (stop < end && text[stop] == '\r' && stop + 1 < end && text[stop + 1] == '\n') ++stop;
    at = stop + 1;
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const std::string text(reinterpret_cast<const char*>(data + 3), size - 3);
  const std::size_t begin = data[0] % (text.size() + 1);
  const std::size_t limit = data[1] == 255 ? std::string::npos : begin + data[1] * 7;
  const std::string stopLine = data[2] % 4 == 0 ? std::string(1 + data[2] % 3, 'x') : "";
  const std::vector<std::string> want = SplitLines(text, begin, limit, stopLine);
  varquen::LineIndex index(std::make_shared<BytesFile>(text), begin,
                           limit == std::string::npos ? varquen::LineIndex::kNoLimit : limit,
                           stopLine);
  const auto count = static_cast<std::int64_t>(want.size());
  Check(index.LineCount() == count);
  Check(!index.HasLine(count + 1) && (count == 0 || index.HasLine(count)));
  // Backwards, so kept blocks are found again out of order too.
  for (std::int64_t n = count; n >= 1; --n) {
    const std::string& line = want[static_cast<std::size_t>(n - 1)];
    Check(index.LinePrefix(n, text.size() + 1) == line);
    Check(index.LinePrefix(n, 3) == line.substr(0, 3));
  }
  return 0;
}
