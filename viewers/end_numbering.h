// The lines of a LineIndex numbered as a text window asks for them: from 1 as read from the
// start, and, for the last page found by reading back from the end while the count is not
// known, down from a number of their own that stands for the last line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include <varquen/viewers/line_index.h>

namespace varquen {

class EndNumbering {
 public:
  explicit EndNumbering(LineIndex& index) : index_(index) {}

  bool HasLine(std::int64_t n) {
    if (!FromEnd(n)) return index_.HasLine(n);
    return n <= kLastFromEnd && index_.HasLineFromEnd(kLastFromEnd - n + 1);
  }
  // The number of the last line: the count where it is known or cannot be done without,
  // otherwise the number standing for the last line, with `pageLines` read back from the end
  // (so that a page there tells whether it reaches the top).
  std::int64_t LastLine(std::int64_t pageLines) {
    index_.FindEnd();
    if (index_.Complete() || !index_.ReadsBack()) return index_.LineCount();
    index_.HasLineFromEnd(pageLines);
    return index_.KnownCount().value_or(kLastFromEnd);
  }
  // Line n as numbered from line 1 where the count is known now (n itself otherwise).
  std::int64_t Renumbered(std::int64_t n) const {
    const auto count = index_.KnownCount();
    return FromEnd(n) && count ? n - kLastFromEnd + *count : n;
  }
  std::string LinePrefix(std::int64_t n, std::size_t maxBytes) {
    return FromEnd(n) ? index_.LinePrefixFromEnd(kLastFromEnd - n + 1, maxBytes)
                      : index_.LinePrefix(n, maxBytes);
  }
  // Whether n is one of the numbers counted down from the one standing for the last line.
  static bool FromEnd(std::int64_t n) { return n > kLastFromEnd / 2; }

 private:
  // Far above any count, and far enough below the largest number for pages past it.
  static constexpr std::int64_t kLastFromEnd = std::int64_t{1} << 62;

  LineIndex& index_;
};

}  // namespace varquen
