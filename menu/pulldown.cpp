/*
 * Draws the open menu's box with its items and repaints single items as the highlight moves.
 * DrawPulldown comes first: it brings the items to a common width, saves the screen and collects
 * the hotkey letters, and the repainting routines then work out the same position again from the
 * item's text length.
 */
#include <algorithm>
#include <optional>

#include <varquen/console/color_scheme.h>
#include <varquen/console/mouse.h>
#include <varquen/console/screen_routines.h>
#include <varquen/console/text_screen.h>
#include <varquen/dialogs/box.h>
#include <varquen/menu/item_notation.h>
#include <varquen/menu/pulldown.h>

namespace varquen {
namespace {

constexpr int kTopRow = 2;  // pull-downs hang from the row under the bar
constexpr int kBullet = 249;

// The frame's top edge takes row 2, so item 1 is on row 3.
int ItemRow(int j) { return j + kTopRow; }

int ItemColor(int state) { return state == kItemUnavailable ? disabledFore : boxFore; }

// The pens an item is drawn with; an unavailable item has no coloured hotkey letter.
struct ItemPens {
  Pen text;
  std::optional<Pen> hotkey;
};

ItemPens NormalPens(int state) {
  ItemPens pens{{ItemColor(state), boxBack}, std::nullopt};
  if (state != kItemUnavailable) pens.hotkey = Pen{hotkeyFore, boxBack};
  return pens;
}

// The text pen ignores the state, so a highlighted unavailable item differs from others only in
// its hotkey letter, which gets no colour of its own.
ItemPens HighlightPens(int state) {
  ItemPens pens{{boxBack, 0}, std::nullopt};
  if (state != kItemUnavailable) pens.hotkey = Pen{hotkeyFore, 0};
  return pens;
}

bool HoldsItem(const MenuTextTable& menuText, const ItemStateTable& itemState, int m, int j) {
  return IsMenuNumber(menuText, m) && j >= 1 && j <= maxItems && menuText.Contains(m, j) &&
         itemState.Contains(m, j);
}

// Adds an entry to itemHotkeys for separators too, so that position j - 1 keeps belonging to item
// j.
void DrawItems(int m, int count, int c0, int width, const MenuTextTable& menuText,
               const ItemStateTable& itemState, std::string& itemHotkeys) {
  for (int j = 1; j <= count; ++j) {
    const std::string& text = menuText(m, j);
    const int state = itemState(m, j);
    Locate(ItemRow(j), c0 + 1);
    SetColor(ItemColor(state), boxBack);
    if (IsSeparator(text)) {
      DrawSeparator(ItemRow(j), c0, width);
      itemHotkeys += '@';
      continue;
    }
    const ItemPens pens = NormalPens(state);
    PrintNotated(text, pens.text, pens.hotkey);
    itemHotkeys += HotkeyOf(text);
    // Comes after the text because the bullet overwrites the item's first column.
    if (state == kItemToggleOn) {
      Locate(ItemRow(j), c0 + 1);
      PrintText(Glyphs(kBullet, 1));
    }
  }
}

// Does nothing for a menu or item outside the tables, and puts the cursor back where it was.
void PrintItemWith(int m, int j, const MenuTextTable& menuText, const ItemStateTable& itemState,
                   ItemPens (*pensOf)(int)) {
  if (!HoldsItem(menuText, itemState, m, j)) return;
  const int row = CursorRow(), col = CursorCol();
  PointerHidden hidden;
  const std::string& text = menuText(m, j);
  const int state = itemState(m, j);
  const ItemPens pens = pensOf(state);
  // The text starts one column inside the pull-down's frame.
  const int first = PulldownFrameColumn(m, static_cast<int>(text.size())) + 1;
  Locate(ItemRow(j), first);
  PrintNotated(text, pens.text, pens.hotkey);
  PrintText(" ");
  if (state == kItemToggleOn) {
    Locate(ItemRow(j), first);
    PrintText(Glyphs(kBullet, 1));
  }
  Locate(row, col);
}

}  // namespace

// Moves the frame left until it ends by column 78. Menu 8 would start at column 71, but with width
// 20 it starts at 57. Widths up to 75 keep the start at column 2 or beyond.
int PulldownFrameColumn(int m, int width) {
  int c0 = std::max(10 * (m - 1) + 1, 2);
  while (c0 + width + 2 > 79) --c0;
  return c0;
}

void DrawPulldown(int m, MenuTextTable& menuText, const ItemCountArray& itemCount,
                  const ItemStateTable& itemState, std::string& itemHotkeys) {
  // Cleared before the checks, so a refused menu leaves no letters of the previous one behind.
  itemHotkeys.clear();
  if (!IsMenuNumber(menuText, m) || !itemCount.Contains(m)) return;
  const int count = std::min(itemCount(m), maxItems);
  if (count < 1 || !menuText.Contains(m, count) || !itemState.Contains(m, count)) return;
  const int width = WidenMenuItems(menuText, m, count);
  // Must precede the drawing, so that ScreenRestore can bring back what the box covers.
  ScreenSave();
  PointerHidden hidden;
  const int c0 = PulldownFrameColumn(m, width);
  Locate(kTopRow, c0);
  DrawBox(count + 1, width, 1, 2, "");
  DrawItems(m, count, c0, width, menuText, itemState, itemHotkeys);
}

void PrintItem(int m, int j, const MenuTextTable& menuText, const ItemStateTable& itemState) {
  PrintItemWith(m, j, menuText, itemState, NormalPens);
}

void PrintItemHighlighted(int m, int j, const MenuTextTable& menuText,
                          const ItemStateTable& itemState) {
  PrintItemWith(m, j, menuText, itemState, HighlightPens);
}

}  // namespace varquen
