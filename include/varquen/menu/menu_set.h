// The menu tables: titles and item texts, help lines, item states and item counts.
#pragma once

#include <string>

#include <varquen/console/based_array.h>
#include <varquen/export.h>
#include <varquen/menu/menu_globals.h>

VARQUEN_PUBLIC_BEGIN
namespace varquen {

// What an item is and how it shows.
enum ItemState : int {
  kItemNormal = 0,
  kItemUnavailable = 1,  // drawn in disabledFore; choosing it beeps
  kItemToggleOn = 2,     // drawn with a bullet in its first column
  kItemToggleOff = 3,
};

// menuText(0, m) is the title of menu m, menuText(m, j) the text of its item j.
using MenuTextTable = BasedTable<std::string>;
using HelpTextTable = BasedTable<std::string>;  // (m, j): the help line of item j of menu m
using ItemStateTable = BasedTable<int>;         // (m, j): an ItemState
using ItemCountArray = BasedArray<int>;         // (m): the number of items of menu m

struct MenuSet {
  MenuTextTable menuText;
  HelpTextTable helpText;
  ItemStateTable itemState;
  ItemCountArray itemCount;
};

// Creates the four tables anew and empty, with the bounds that numMenus and maxItems give.
void CreateMenuTables(MenuSet& set);

// True when the tables hold every entry that numMenus, maxItems and each menu's item count
// name, so that the menu routines can use them without going outside a table.
bool MenuTablesHold(const MenuTextTable& menuText, const HelpTextTable& helpText,
                    const ItemCountArray& itemCount, const ItemStateTable& itemState);

// True when m names a menu of the bar whose title the table holds.
bool IsMenuNumber(const MenuTextTable& menuText, int m);

}  // namespace varquen
VARQUEN_PUBLIC_END
