/*
 * Runs the demo's stages in order; the menu tables must be filled before the start screen draws
 * its bar from them, and unreadable menu data ends the run with status 1.
 */
#include "demo/demo_program.h"

#include <cstdio>
#include <string>

#include "demo/main_loop.h"
#include "demo/start_screen.h"
#include "demo/startup.h"

namespace varquen {

int RunDemo() {
  DemoStartUp();
  std::string message;
  if (!FillDemoMenus(message)) {
    std::fprintf(stderr, "varquen-demo: the built-in menu data is damaged: %s\n", message.c_str());
    return 1;
  }
  PaintStartScreen();
  ShowAboutBox();
  DemoMainLoop();
  return 0;
}

}  // namespace varquen
