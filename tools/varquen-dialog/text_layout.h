// The texts varquen-dialog shows: UTF-8 from the command line turned into lines that fit a
// box, measured in the columns they take (or as code page 437 for the routines that take it).
#pragma once

#include <string>
#include <vector>

#include <varquen/dialogs/text_encoding.h>

namespace varquen::dialog {

// The text with each "\n" (backslash, n) of an argument turned into a line break.
std::string ExpandLineBreaks(const std::string& text);

// UTF-8 text as code page 437, with each "\n" (backslash, n) a line break. Other control
// characters stay and show as their glyphs.
std::string ScreenText(const std::string& utf8);

// The text's lines (split at line breaks), each wrapped at spaces to at most `width` columns;
// a word longer than that is cut across lines (in UTF-8 between characters, a wide one never
// halved). Trailing spaces go.
std::vector<std::string> WrapLines(const std::string& text, int width,
                                   TextEncoding encoding = TextEncoding::Cp437);

// The lines joined into one, with a space where each break was.
std::string OneLine(const std::vector<std::string>& lines);

// text padded with spaces on the right to `width` characters (longer texts are left alone).
std::string PadTo(const std::string& text, int width);

// text cut to `width` characters.
std::string CutTo(const std::string& text, int width);

}  // namespace varquen::dialog
