// Desktop decorations: the frame around the application area, a title set into it,
// and the two scroll bars. Drawings only; each puts the cursor back where it was and
// leaves the colours at deskFore on deskBack.
#pragma once

#include <string>

#include <varquen/export.h>

VARQUEN_PUBLIC_BEGIN
namespace varquen {

// Single-line frame over rows 2 to 24, columns 1 to 80, in boxBack on deskBack.
void DrawDesktopFrame();

// Prints text on the row, centred: column R((80 - length) / 2 - 1), halves to even.
// reverse = 1 prints deskBack on boxBack, otherwise boxBack on deskBack.
void CenterTitle(const std::string& text, int row, int reverse);

// Up arrow at (row, col), `length` track cells below it, then the down arrow.
void DrawVScrollBar(int row, int col, int length);

// Left arrow at (row, col), `length` track cells right of it, then the right arrow.
void DrawHScrollBar(int row, int col, int length);

}  // namespace varquen
VARQUEN_PUBLIC_END
