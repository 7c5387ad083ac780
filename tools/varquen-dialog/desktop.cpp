/*
 * Prepares what lies around and inside the boxes: the cleared background with its back title and
 * status line, the button labels, one-line titles and the wrapped question text. Titles and
 * question text have their line breaks expanded before they are flattened or wrapped.
 */
#include <algorithm>
#include <vector>

#include <varquen/console/color_scheme.h>
#include <varquen/console/text_screen.h>
#include <varquen/menu/status_line.h>

#include "box_parts.h"
#include "text_layout.h"

namespace varquen::dialog {
namespace {

constexpr int kLongestLabel = 20;

// The back title on one line, as UTF-8: each "\n" (backslash, n) and line break a space.
std::string BackTitleLine(const std::string& utf8) {
  std::string line = ExpandLineBreaks(utf8);
  std::replace(line.begin(), line.end(), '\n', ' ');
  return line;
}

}  // namespace

std::string ShownLine(const std::string& utf8) {
  return OneLine(WrapLines(ExpandLineBreaks(utf8), 1000, TextEncoding::Utf8));
}

std::string Label(const std::string& given) {
  if (given.empty()) return {};
  return "< " + std::string(Utf8Prefix(given, kLongestLabel)) + " >";
}

void DrawDesktop(const Request& r, const std::string& help, bool statusLine) {
  SetColor(deskFore, deskBack);
  ClearScreen();
  if (!r.backTitle.empty()) {
    Locate(1, 2);
    PrintUtf8(Utf8Prefix(BackTitleLine(r.backTitle), 78));
  }
  if (statusLine) StatusLine(help.empty() ? "-" : CutTo(help, 79));
}

int WrapWidth(const Request& r) {
  // Frame and margins take 4 columns: width 60 wraps at 56, while width 80 would give 76 and is
  // held to 73. A width below 10, 0 included, counts as not given and also yields 73.
  return r.width >= 10 ? std::min(r.width - 4, kWidestLine) : kWidestLine;
}

DialogLines QuestionLines(const Request& r) {
  const std::vector<std::string> lines =
      WrapLines(ExpandLineBreaks(r.text), WrapWidth(r), TextEncoding::Utf8);
  DialogLines text(1, static_cast<int>(lines.size()));
  for (std::size_t i = 0; i < lines.size(); ++i) text(static_cast<int>(i) + 1) = lines[i];
  return text;
}

}  // namespace varquen::dialog
