/*
 * Sets the mouse, display and menu globals that the later stages rely on; the video segment is
 * fetched before the colour scheme, which depends on whether it is the monochrome one.
 */
#include "demo/startup.h"

#include <varquen/console/console.h>
#include <varquen/menu/menu_driver.h>
#include <varquen/menu/menu_globals.h>
#include <varquen/viewers/help_viewer.h>

namespace varquen {

void DemoStartUp() {
  int status = 0, buttons = 0;
  MouseInit(status, buttons);
  mousePresent = status != 0 ? 1 : 0;
  videoSeg = VideoSegment();
  SetColorScheme(videoSeg == 0xB000);
  numMenus = 8;
  maxItems = 16;
  SetMenuHelp(HelpViewer);
}

}  // namespace varquen
