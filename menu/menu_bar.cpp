#include "menu/menu_bar.h"

#include "console/color_scheme.h"
#include "console/mouse.h"
#include "console/screen_routines.h"
#include "console/text_screen.h"
#include "menu/item_notation.h"

namespace varquen {
namespace {

constexpr int kBarRow = 1;
constexpr int kStatusRow = 25;
constexpr std::size_t kStatusWidth = 79;  // column 80 is written directly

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

void StatusLine(const std::string& text) {
  PointerHidden hidden;
  const int row = CursorRow(), col = CursorCol();
  Locate(kStatusRow, 1);
  ShowCursor(0);
  SetColor(boxFore, statusColor);
  if (!text.empty()) {
    if (text != "-") PrintText(text.substr(0, kStatusWidth));
    while (CursorCol() != 80) PrintText(" ");
    PutCell(kStatusRow, 80, ' ', 16 * statusColor + boxFore, 0, 0);
  }
  Locate(row, col);
}

}  // namespace varquen
