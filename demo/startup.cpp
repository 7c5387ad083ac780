#include "demo/startup.h"

#include "console/console.h"
#include "menu/menu_globals.h"

namespace varquen {

void DemoStartUp() {
  int status = 0, buttons = 0;
  MouseInit(status, buttons);
  mousePresent = status != 0 ? 1 : 0;
  videoSeg = VideoSegment();
  SetColorScheme(videoSeg == 0xB000);
  numMenus = 8;
  maxItems = 16;
}

}  // namespace varquen
