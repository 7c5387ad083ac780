// The declared menus as the menu tables the menu routines take.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <varquen/app/application.h>
#include <varquen/menu/menu_set.h>

namespace varquen::app {

struct NotatedText {
  std::string text;  // code page 437, the hotkey in brackets ("()" first when there is none)
  char hotkey = 0;   // 0 when there is none
};

// "&Open" as "(O)pen", "Save" as "()Save", "&&" as '&'. Throws std::invalid_argument for
// a bracket, a second '&' or a '&' at the end.
NotatedText ToNotation(std::string_view utf8);
// A title in its slot of the bar: the notation, with leading blanks where there is room.
std::string MenuTitle(std::string_view utf8);
// A help line for the status line: at most 69 characters, "-" when empty.
std::string HelpLine(std::string_view utf8);

// Sets numMenus and maxItems and fills `tables` anew from the menus, every item normal (the
// program's state is asked for only when the menus open).
void FillMenuTables(const std::vector<Menu>& menus, MenuSet& tables);
// The item states from each item's enabled and toggle state.
void UpdateItemStates(const std::vector<Menu>& menus, MenuSet& tables);

}  // namespace varquen::app
