// UTF-8 text for the modern layer: what a program writes in its sources, converted to the
// code page 437 bytes the routines take, and back.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <varquen/export.h>

VARQUEN_PUBLIC_BEGIN
namespace varquen::app {

// UTF-8 as code page 437. A character the code page has no glyph for, and each broken byte,
// becomes '?' and is counted (UnshownCharacters); control characters stay as they are.
std::string ScreenText(std::string_view utf8);

// Code page 437 bytes from the routines as UTF-8, every byte as the glyph it shows.
std::string Utf8Text(std::string_view cp437);

// Writes UTF-8 text at (row, col) in the current colours (SetColor), as PrintText does.
void Write(int row, int col, std::string_view utf8);

// How many characters ScreenText has shown as '?' since the program started or the count
// was last reset: a program (or its tests) asks this to find text the screen cannot show.
std::size_t UnshownCharacters();
void ResetUnshownCharacters();

}  // namespace varquen::app
VARQUEN_PUBLIC_END
