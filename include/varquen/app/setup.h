// The start-up every program on the toolkit makes before it draws.
#pragma once

#include <varquen/export.h>

VARQUEN_PUBLIC_BEGIN
namespace varquen {

struct ToolkitSetup {
  int numMenus = 8;      // menus in the bar, when the program has not set numMenus
  int maxItems = 16;     // items a menu can hold, when the program has not set maxItems
  bool menuHelp = true;  // the menus show item help with HelpViewer (needs helpFileName)
};

// Detects the mouse (mousePresent) and the display (videoSeg), fills the ColorScheme as
// the demonstration program does (its monochrome column on a monochrome display) unless
// the program has already set a colour of its own, sets numMenus and maxItems where they
// are still 0 and installs HelpViewer as the menus' help. RunTerminalProgram calls it with
// the defaults before the program's body; a program calls it again to change them.
void SetUpToolkit(const ToolkitSetup& setup = {});

}  // namespace varquen
VARQUEN_PUBLIC_END
