// The texts of a box in either encoding: measured, cut and padded by the columns they take,
// printed, and split into the characters a field edits.
#pragma once

#include <string>
#include <vector>

#include <varquen/dialogs/text_encoding.h>

namespace varquen {

// The columns the text takes on the screen: its bytes in code page 437, its cells in UTF-8.
int TextWidth(const std::string& text, TextEncoding encoding);

// The longest start of the text that takes at most `columns` (a wide character that would
// pass the bound is left out whole).
std::string CutToColumns(const std::string& text, int columns, TextEncoding encoding);

// The text cut to `columns` and padded with spaces to take exactly that many.
std::string FitToColumns(const std::string& text, int columns, TextEncoding encoding);

// PrintText for code page 437, PrintUtf8 for UTF-8.
void PrintIn(const std::string& text, TextEncoding encoding);

// The text as the characters a cursor steps over: one byte each in code page 437; in UTF-8
// each character with the marks and other characters of no width after it, and each broken
// byte alone. Joined again they give the text's bytes unchanged.
std::vector<std::string> SplitCharacters(const std::string& text, TextEncoding encoding);

// The character a key of code page 437 code `code` types, in the encoding.
std::string TypedCharacter(int code, TextEncoding encoding);

}  // namespace varquen
