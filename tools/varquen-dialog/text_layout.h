// The texts varquen-dialog shows: UTF-8 from the command line turned into code page 437
// lines that fit a box.
#pragma once

#include <string>
#include <vector>

namespace varquen::dialog {

// The text with each "\n" (backslash, n) of an argument turned into a line break.
std::string ExpandLineBreaks(const std::string& text);

// UTF-8 text as code page 437, with each "\n" (backslash, n) a line break. Other control
// characters stay and show as their glyphs.
std::string ScreenText(const std::string& utf8);

// The text's lines (split at line breaks), each wrapped at spaces to at most `width`
// characters; a word longer than that is cut across lines. Trailing spaces go.
std::vector<std::string> WrapLines(const std::string& text, int width);

// The lines joined into one, with a space where each break was.
std::string OneLine(const std::vector<std::string>& lines);

// text padded with spaces on the right to `width` characters (longer texts are left alone).
std::string PadTo(const std::string& text, int width);

// text cut to `width` characters.
std::string CutTo(const std::string& text, int width);

}  // namespace varquen::dialog
