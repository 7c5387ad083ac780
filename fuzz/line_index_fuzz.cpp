// Reads random bytes through the line index and checks every line against a plain split of
// the same text: CR LF, LF or CR end a line, Ctrl-Z or the limit ends the text, and so does
// the stop line. The first bytes choose the start, the limit and the stop line. Where the
// text's end is known without a scan (a limit and no stop line), the lines read back from the
// end are checked against the same split.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <varquen/viewers/line_index.h>

#include "fuzz_check.h"
#include "plain_lines.h"

namespace {

using varquen::fuzz::Check;
using varquen::fuzz::PlainLines;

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const std::string text(reinterpret_cast<const char*>(data + 3), size - 3);
  const std::size_t begin = data[0] % (text.size() + 1);
  // 255: no limit; 254: the limit at the text's end, so that all of it can be read back.
  const std::size_t limit = data[1] == 255   ? std::string::npos
                            : data[1] == 254 ? text.size()
                                             : begin + data[1] * 7;
  const std::string stopLine = data[2] % 4 == 0 ? std::string(1 + data[2] % 3, 'x') : "";
  const std::vector<std::string> want = PlainLines(text, begin, limit, stopLine);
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
  if (limit == std::string::npos || !stopLine.empty()) return 0;
  // A fresh index, so that the lines are found by reading back, not from the scan.
  varquen::LineIndex back(std::make_shared<BytesFile>(text), begin, limit);
  Check(back.ReadsBack());
  // Reading back sees a Ctrl-Z only in what it reads, and reads back from the first one it
  // meets: each line read is one of the text up to where it reads back from, the limit or a
  // Ctrl-Z. The search for a Ctrl-Z before that, a few bytes at a time, makes it the first.
  const std::size_t textEnd = std::min(limit, text.size());
  std::size_t linesEnd = std::string::npos;
  std::vector<std::string> upTo;
  back.HasLineFromEnd(1);
  for (std::int64_t k = 1; k <= 20 && !back.KnownCount(); ++k) {
    const std::string got = back.LinePrefixFromEnd(k, text.size() + 1);
    const auto end = static_cast<std::size_t>(back.ReadBackEnd());
    Check(end == textEnd || (end < textEnd && text[end] == '\x1a'), "read back from a Ctrl-Z");
    if (end != linesEnd) upTo = PlainLines(text, begin, end, "", false), linesEnd = end;
    const auto n = static_cast<std::size_t>(k);
    Check(n <= upTo.size() ? got == upTo[upTo.size() - n] : !back.HasLineFromEnd(k),
          "a line read back before the end is checked");
  }
  const std::size_t firstCtrlZ = text.find('\x1a', begin);
  bool readAgain = false;
  while (!back.EndChecked()) readAgain = back.CheckEnd(data[2] % 8 + 1) || readAgain;
  Check(back.ReadBackEnd() == std::min(firstCtrlZ, textEnd), "read back from the text's end");
  Check(firstCtrlZ < textEnd || !readAgain, "read back again where no Ctrl-Z is");
  for (std::int64_t k = 1; k <= count; ++k) {
    const std::string& line = want[static_cast<std::size_t>(count - k)];
    Check(back.LinePrefixFromEnd(k, text.size() + 1) == line, "line k from the end");
  }
  Check(!back.HasLineFromEnd(count + 1) && back.KnownCount() == count, "counted from the end");
  return 0;
}
