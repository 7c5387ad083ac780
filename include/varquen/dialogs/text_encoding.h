// How the texts handed to a box are written: code page 437 bytes, or UTF-8.
#pragma once

#include <varquen/export.h>

VARQUEN_PUBLIC_BEGIN
namespace varquen {

// Cp437: each byte is one character, its code page 437 glyph (what PrintText shows).
// Utf8: UTF-8 text as PrintUtf8 shows it: each character takes its columns (a wide one two,
// a combining mark none), a character outside code page 437 is shown as itself where the
// terminal can show it and as '?' where it cannot; broken UTF-8 shows as '?'.
enum class TextEncoding { Cp437, Utf8 };

}  // namespace varquen
VARQUEN_PUBLIC_END
