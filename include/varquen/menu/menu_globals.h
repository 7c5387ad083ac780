// The sizes of the menu tables, set by the application at start-up.
#pragma once

#include <varquen/export.h>

VARQUEN_PUBLIC_BEGIN
namespace varquen {

inline int numMenus = 0;  // menus in the bar
inline int maxItems = 0;  // items a menu can hold

}  // namespace varquen
VARQUEN_PUBLIC_END
