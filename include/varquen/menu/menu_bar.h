// The menu bar on row 1. Each routine draws at once,
// hides the mouse pointer while it writes, and puts the cursor back where it was.
#pragma once

#include <string>

#include <varquen/export.h>
#include <varquen/menu/menu_set.h>
#include <varquen/menu/status_line.h>

VARQUEN_PUBLIC_BEGIN
namespace varquen {

// Redraws all of row 1: column 1 blank, title m from the start of its 10-column slot.
// With showHotkeys non-zero the title hotkey letters are in hotkeyFore. Leaves the
// cursor hidden and the colours at deskFore on deskBack.
void DrawMenuBar(const MenuTextTable& menuText, int showHotkeys);

// Draws title m in reverse colours over its slot (columns 2-9 for menu 1, else
// 10(m-1)+1 to 10m-1). Leaves the colours at the reverse pair. A number that names
// no menu is ignored.
void HighlightTitle(int m, int showHotkeys, const MenuTextTable& menuText);

}  // namespace varquen
VARQUEN_PUBLIC_END
