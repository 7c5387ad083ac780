// What a screen cell was written with where its code page 437 byte cannot say it, and how many
// columns a character takes.
#pragma once

#include <varquen/export.h>

VARQUEN_PUBLIC_BEGIN
namespace varquen {

// A cell's record beside its byte: a character outside code page 437 (the byte then holds
// '?'), a character with a combining mark (the byte holds the character's own code where the
// code page has it), or the right-hand cell of a wide character.
struct CellText {
  char32_t ch = 0;    // 0: the cell shows its code page 437 byte
  char32_t mark = 0;  // a combining mark drawn over `ch`, or 0
  bool operator==(const CellText&) const = default;
};

// The record of the right-hand cell of a wide character; the left-hand cell holds it.
inline constexpr char32_t kWideRightHalf = 0x110000;

// The columns a character takes on a terminal: 2 for the East Asian wide and fullwidth
// characters and emoji, 0 for combining marks and the characters of no width (joiners,
// direction marks, variation selectors), 1 for every other one.
int CharacterColumns(char32_t ch);

// Whether `ch` is a combining mark: drawn over the character before it.
bool IsCombiningMark(char32_t ch);

}  // namespace varquen
VARQUEN_PUBLIC_END
