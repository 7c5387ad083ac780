// The demonstration program's entry point on the terminal host.
#include "console/console.h"
#include "demo/startup.h"
#include "platform/terminal/program.h"

namespace varquen {
namespace {

// Until the menus and the editing area exist, the demo starts up and says so.
int RunDemo() {
  DemoStartUp();
  SetColor(deskFore, deskBack);
  ClearScreen();
  ShowCursor(0);
  Locate(11, 26);
  PrintText("Varquen demonstration program");
  Locate(13, 14);
  PrintText("The demo's menus and editing area are not built yet.");
  Locate(15, 31);
  PrintText("Press ESC to leave.");
  while (ReadKey() != "\x1b") {
  }
  return 0;
}

}  // namespace
}  // namespace varquen

int main(int argc, char** argv) {
  return varquen::RunTerminalProgram(argc, argv, "varquen-demo", varquen::RunDemo);
}
