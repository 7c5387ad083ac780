// The demonstration program's own state, shared by its start screen and main loop.
#pragma once

#include <string>

#include <varquen/console/keyboard.h>
#include <varquen/menu/menu_set.h>

namespace varquen {

inline MenuSet demoMenus;       // menuText, helpText, itemState, itemCount
inline std::string statusText;  // the status line while the user edits
inline KeyCode editKey;         // the key that ended the last editing spell
inline int selMenu = 0;         // the last choice of the menu driver
inline int selItem = 0;
inline int exitAnswer = 1;  // the exit confirmation: 0 OK, 1 Cancel

}  // namespace varquen
