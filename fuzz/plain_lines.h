// The lines of a DOS text read plainly, a byte at a time, for the fuzz targets to check the
// toolkit's readers against: CR LF, LF or CR ends a line; the first Ctrl-Z ends the text (unless
// `ctrlZEnds` is false), and so does `limit`, and the first line equal to `stopLine` when one
// is given.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace varquen::fuzz {

inline std::vector<std::string> PlainLines(const std::string& text, std::size_t begin,
                                           std::size_t limit, const std::string& stopLine,
                                           bool ctrlZEnds = true) {
  std::vector<std::string> lines;
  std::size_t end = std::min(limit, text.size());
  if (const std::size_t z = text.find('\x1a', begin); ctrlZEnds && z < end) end = z;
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

}  // namespace varquen::fuzz
