// Pull-down menus: the framed box under a title with its items, and single items
// redrawn in normal or highlight colours as the highlight moves.
#pragma once

#include <string>

#include <varquen/export.h>
#include <varquen/menu/menu_set.h>

VARQUEN_PUBLIC_BEGIN
namespace varquen {

// Left frame column of menu m's pull-down for items of width w: under the title's slot,
// at least 2, moved left until frame and shadow end before column 80.
int PulldownFrameColumn(int m, int width);

// Widens menu m's items in menuText, saves the screen (ScreenSave: the bar snapshot)
// and draws the pull-down hanging from row 2 with its items in their states. itemHotkeys
// receives one character per item: the character after its "(" (")" for "()"), or "@"
// for a separator. A number that names no menu draws nothing and gives "".
void DrawPulldown(int m, MenuTextTable& menuText, const ItemCountArray& itemCount,
                  const ItemStateTable& itemState, std::string& itemHotkeys);

// Redraw item j of menu m in the pull-down's colours, or in the highlight colours.
// Numbers outside the tables are ignored.
void PrintItem(int m, int j, const MenuTextTable& menuText, const ItemStateTable& itemState);
void PrintItemHighlighted(int m, int j, const MenuTextTable& menuText,
                          const ItemStateTable& itemState);

}  // namespace varquen
VARQUEN_PUBLIC_END
