/*
 * Paints the title row at the top of the screen and repaints one title in swapped colours when its
 * menu opens. Both routines rely on the same layout of ten columns per menu, so a change to the
 * slot arithmetic in one must be made in the other.
 */
#include <varquen/console/color_scheme.h>
#include <varquen/console/mouse.h>
#include <varquen/console/screen_routines.h>
#include <varquen/console/text_screen.h>
#include <varquen/menu/item_notation.h>
#include <varquen/menu/menu_bar.h>

namespace varquen {
namespace {

constexpr int kBarRow = 1;

// Prints spaces on the bar while the cursor is on it and left of `column`.
void FillBarBefore(int column) {
  while (CursorRow() == kBarRow && CursorCol() < column) PrintText(" ");
}

}  // namespace

void DrawMenuBar(const MenuTextTable& menuText, int showHotkeys) {
  const int row = CursorRow(), col = CursorCol();
  SetColor(boxFore, boxBack);
  {
    PointerHidden hidden;
    Locate(kBarRow, 1);
    ShowCursor(0);
    PrintText(" ");
    const std::optional<Pen> hotkey =
        showHotkeys ? std::optional<Pen>(Pen{hotkeyFore, boxBack}) : std::nullopt;
    for (int m = 1; m <= numMenus && menuText.Contains(0, m); ++m) {
      PrintNotated(menuText(0, m), {boxFore, boxBack}, hotkey, kBarRow);
      // Blanks run up to column 10 * m, so the title of menu 2 starts at column 11. Menu 8 is left
      // to the loop below, which fills the rest of the row.
      if (m != 8) FillBarBefore(10 * m + 1);
    }
    SetColor(boxFore, boxBack);
    while (CursorRow() == kBarRow) PrintText(" ");
  }
  SetColor(deskFore, deskBack);
  Locate(row, col);
}

void HighlightTitle(int m, int showHotkeys, const MenuTextTable& menuText) {
  if (!IsMenuNumber(menuText, m)) return;
  SetColor(boxBack, boxFore);
  const int row = CursorRow(), col = CursorCol();
  // Menu 1 starts at column 2 because DrawMenuBar puts a blank in column 1. Menu 3 starts at
  // column 21 and is filled through column 29.
  const int start = m == 1 ? 2 : 10 * (m - 1) + 1;
  const int end = 10 * m;
  Locate(kBarRow, start);
  {
    PointerHidden hidden;
    const std::optional<Pen> hotkey =
        showHotkeys ? std::optional<Pen>(Pen{hotkeyFore, 0}) : std::nullopt;
    PrintNotated(menuText(0, m), {boxBack, boxFore}, hotkey, kBarRow);
    FillBarBefore(end);
    Locate(row, col);
  }
}

}  // namespace varquen
