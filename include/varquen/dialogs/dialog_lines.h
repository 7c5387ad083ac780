// DialogLines: the text lines handed to message boxes and dialogs.
#pragma once

#include <string>

#include <varquen/console/based_array.h>
#include <varquen/export.h>

VARQUEN_PUBLIC_BEGIN
namespace varquen {

// Lines indexed from 1; the upper index is the line count. An entry 0, if present, is ignored.
using DialogLines = BasedArray<std::string>;

// The number of lines shown: the list's upper index (0 for an empty list).
inline int LineCount(const DialogLines& lines) { return lines.Last() > 0 ? lines.Last() : 0; }

// Line i, or an empty line where the list has no entry i (a list that starts above 1).
inline std::string LineAt(const DialogLines& lines, int i) {
  return lines.Contains(i) ? lines(i) : std::string();
}

// The length of the longest of lines 1..n.
inline int LongestLine(const DialogLines& lines) {
  int longest = 0;
  for (int i = 1; i <= LineCount(lines); ++i) {
    const int length = static_cast<int>(LineAt(lines, i).size());
    if (length > longest) longest = length;
  }
  return longest;
}

}  // namespace varquen
VARQUEN_PUBLIC_END
