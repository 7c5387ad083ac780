// The progress box (a gauge): a title, lines of text and a bar filled to a percentage.
#pragma once

#include <string>

#include <varquen/dialogs/dialog_lines.h>
#include <varquen/dialogs/text_encoding.h>
#include <varquen/export.h>

VARQUEN_PUBLIC_BEGIN
namespace varquen {

// Draws a centred box `width` columns wide inside (20 to 76) with the title in its top
// frame, lines 1..n (at most 17, each cut to width - 2) and, below them, a bar of
// width - 2 cells filled to `percent` (cut to 0..100) with " N% " in its middle. Draws and
// returns at once, the colours at deskFore on deskBack; the caller saves and restores the
// screen, and draws the box again with each new percentage.
void DrawProgressBox(const std::string& title, const DialogLines& lines, int percent, int width);
// The same with title and lines in the given encoding, cut to the box by the columns they take.
void DrawProgressBox(const std::string& title, const DialogLines& lines, int percent, int width,
                     TextEncoding encoding);

}  // namespace varquen
VARQUEN_PUBLIC_END
