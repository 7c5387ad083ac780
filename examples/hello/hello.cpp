// hello: a menu bar with one pull-down and a message box, in under 50 lines.
#include "hello.h"

#include <varquen/varquen.h>

using namespace varquen;
namespace {
// One menu of two items, written in the menu data notation: "(" marks a hotkey letter.
constexpr char kMenus[] = R"(
"  (F)ile"
2, (S)ay Hello, E(x)it
Greets you in a message box
Leaves the program
)";

// Waits until the user reaches for the menus: ALT held (F10 taps it) or a click on the bar.
void WaitForMenus() {
  for (;;) {
    if (AltKeyDown()) return;
    MousePoll();
    if (leftButton == 1 && mouseRow == 1) return;
    ReadKey();  // other keys do nothing here
  }
}

}  // namespace
int RunHello() {
  numMenus = 1, maxItems = 2;  // SetUpToolkit has filled the colours and found the mouse
  MenuSet menus;
  CreateMenuTables(menus);
  if (!ReadMenuData(kMenus, 1, menus).ok) return 1;
  SetColor(deskFore, deskBack);
  ClearScreen();
  DrawMenuBar(menus.menuText, 0);
  StatusLine(Cp437("Hold ALT (or press F10) or click the bar — File ▸ Exit leaves"));
  MouseShow();
  for (int selMenu = 1, selItem = 0;;) {
    WaitForMenus();
    MenuDriver(menus.menuText, menus.helpText, menus.itemCount, menus.itemState, selMenu, selItem);
    MouseShow();  // the driver leaves the pointer one level more hidden
    if (selItem == 2) return 0;
    if (selItem == 1) MessageBox(DialogLines(1, {"Hello, world!"}));
  }
}

// The terminal is opened, the toolkit set up and the terminal given back whatever happens.
#ifndef HELLO_NO_MAIN  // the scripted example runs RunHello on its own host
int main(int argc, char** argv) { return RunTerminalProgram(argc, argv, "hello", RunHello); }
#endif
