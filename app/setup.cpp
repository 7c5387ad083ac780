/*
 * Prepares the globals that the console and menu routines share, filling in only what the program
 * has not set itself: colours and menu sizes are kept if already there. The mouse state, video
 * segment and menu help are set on every call.
 */
#include <varquen/app/setup.h>
#include <varquen/console/color_scheme.h>
#include <varquen/console/mouse.h>
#include <varquen/console/screen_routines.h>
#include <varquen/menu/menu_driver.h>
#include <varquen/menu/menu_globals.h>
#include <varquen/viewers/help_viewer.h>

namespace varquen {
namespace {

// No colour of the scheme has been set: all of them are still 0.
bool SchemeUnset() {
  for (int colour : {deskFore, deskBack, boxFore, boxBack, hotkeyFore, disabledFore, statusColor,
                     patternFore, patternBack})
    if (colour != 0) return false;
  return true;
}

}  // namespace

void SetUpToolkit(const ToolkitSetup& setup) {
  int status = 0, buttons = 0;
  MouseInit(status, buttons);
  mousePresent = status != 0 ? 1 : 0;
  videoSeg = VideoSegment();
  // Needs videoSeg from the line above, since the segment decides which scheme is set.
  if (SchemeUnset()) SetColorScheme(videoSeg == 0xB000);
  // Zero counts as not set, so sizes a program chose earlier survive this call.
  if (numMenus == 0) numMenus = setup.numMenus;
  if (maxItems == 0) maxItems = setup.maxItems;
  SetMenuHelp(setup.menuHelp ? HelpViewer : nullptr);
}

}  // namespace varquen
