/*
 * Turns UTF-8 texts into the one-based line lists the dialogs take, and splits a single text into
 * such lines.
 */
#include "app/screen_lines.h"

#include <varquen/app/text.h>

namespace varquen::app {

DialogLines ScreenLines(const std::vector<std::string>& utf8) {
  DialogLines lines(1, static_cast<int>(utf8.size()));
  for (std::size_t i = 0; i < utf8.size(); ++i)
    lines(static_cast<int>(i) + 1) = ScreenText(utf8[i]);
  return lines;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find('\n', start);
    // On the last line `end` is npos, and substr cuts the oversized count to what remains. Empty
    // text gives one empty line, and "a\n" gives "a" and an empty line.
    lines.emplace_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return lines;
    start = end + 1;
  }
}

}  // namespace varquen::app
