// The editing area: free typing into a rectangle of the visible screen.
#pragma once

#include <varquen/console/keyboard.h>
#include <varquen/export.h>

VARQUEN_PUBLIC_BEGIN
namespace varquen {

// Lets the user edit the cells of rows topRow..bottomRow, columns leftCol..rightCol of page 0,
// which are the document itself. Returns when ESC or an extended key it does not handle is
// struck (lastKey = that key), or when ALT is held or the left button is pressed outside the
// area (lastKey = the last key read in this call, a handled extended key as its scan code
// alone, or empty). The cursor goes back where it was on entry, hidden; the pointer is left
// one level hidden.
void LineEditor(int leftCol, int rightCol, int topRow, int bottomRow, KeyCode& lastKey);

}  // namespace varquen
VARQUEN_PUBLIC_END
