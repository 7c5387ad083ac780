/*
 * Sizes the menu tables from numMenus and maxItems and checks that given tables fit both. Menus
 * and items count from 1; row 0 of the text table holds the titles.
 */
#include <varquen/menu/menu_set.h>

namespace varquen {

void CreateMenuTables(MenuSet& set) {
  set.menuText.Resize(0, numMenus, 1, maxItems);
  set.helpText.Resize(1, numMenus, 1, maxItems);
  set.itemState.Resize(1, numMenus, 1, maxItems);
  set.itemCount.Resize(1, numMenus);
}

bool MenuTablesHold(const MenuTextTable& menuText, const HelpTextTable& helpText,
                    const ItemCountArray& itemCount, const ItemStateTable& itemState) {
  if (numMenus < 1 || maxItems < 1) return false;
  if (!menuText.Contains(0, 1) || !menuText.Contains(numMenus, maxItems)) return false;
  if (!helpText.Contains(1, 1) || !helpText.Contains(numMenus, maxItems)) return false;
  if (!itemState.Contains(1, 1) || !itemState.Contains(numMenus, maxItems)) return false;
  if (!itemCount.Contains(1) || !itemCount.Contains(numMenus)) return false;
  // The corner tests above do not cover this: with 10 menus and 6 items per menu they can pass
  // although title 7 has no column.
  if (!menuText.Contains(0, numMenus)) return false;  // the titles sit in row 0
  for (int m = 1; m <= numMenus; ++m) {
    if (itemCount(m) < 1 || itemCount(m) > maxItems) return false;
  }
  return true;
}

bool IsMenuNumber(const MenuTextTable& menuText, int m) {
  return m >= 1 && m <= numMenus && menuText.Contains(0, m);
}

}  // namespace varquen
