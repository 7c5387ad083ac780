#include "text_layout.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include <varquen/console/text_screen.h>
#include <varquen/platform/cp437.h>

namespace varquen::dialog {
namespace {

void TrimRight(std::string& line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
}

int Columns(std::string_view text, TextEncoding encoding) {
  return encoding == TextEncoding::Utf8 ? TextColumns(text) : static_cast<int>(text.size());
}

// The bytes of the longest start of `text` in `width` columns; at least one character.
std::size_t FittingBytes(std::string_view text, int width, TextEncoding encoding) {
  if (encoding == TextEncoding::Cp437)
    return std::min(text.size(), static_cast<std::size_t>(width));
  const std::size_t fit = Utf8Prefix(text, width).size();
  return fit > 0 ? fit : Utf8Prefix(text, 2).size();  // a wide character on a 1-column line
}

// One paragraph (no line breaks) as lines of at most `width` columns, broken at the last
// space that fits; the spaces inside a line are kept as written.
void WrapParagraph(std::string rest, int width, TextEncoding encoding,
                   std::vector<std::string>& lines) {
  TrimRight(rest);
  while (Columns(rest, encoding) > width) {
    const std::size_t fit = FittingBytes(rest, width, encoding);
    const std::size_t space = rest.rfind(' ', fit);
    const bool atSpace = space != std::string::npos && space > 0;
    std::string line = rest.substr(0, atSpace ? space : fit);
    TrimRight(line);
    lines.push_back(line);
    rest.erase(0, atSpace ? space + 1 : fit);
    if (rest.empty()) return;  // a last character wider than the line took its own
  }
  lines.push_back(rest);
}

}  // namespace

std::string ExpandLineBreaks(const std::string& text) {
  std::string expanded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      expanded += '\n';
      ++i;
    } else {
      expanded += text[i];
    }
  }
  return expanded;
}

std::string ScreenText(const std::string& utf8) { return Cp437(ExpandLineBreaks(utf8)); }

std::vector<std::string> WrapLines(const std::string& text, int width, TextEncoding encoding) {
  const int room = std::max(width, 1);
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\n', start);
    WrapParagraph(text.substr(start, end == std::string::npos ? std::string::npos : end - start),
                  room, encoding, lines);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

std::string OneLine(const std::vector<std::string>& lines) {
  std::string joined;
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    if (!joined.empty()) joined += ' ';
    joined += line;
  }
  return joined;
}

std::string PadTo(const std::string& text, int width) {
  const std::size_t n = static_cast<std::size_t>(std::max(width, 0));
  return text.size() >= n ? text : text + std::string(n - text.size(), ' ');
}

std::string CutTo(const std::string& text, int width) {
  return text.substr(0, static_cast<std::size_t>(std::max(width, 0)));
}

}  // namespace varquen::dialog
