#include "demo/main_loop.h"

#include <varquen/console/console.h>
#include <varquen/dialogs/choice_dialogs.h>
#include <varquen/dialogs/line_editor.h>
#include <varquen/menu/menu_bar.h>
#include <varquen/menu/menu_driver.h>

#include "demo/demo_globals.h"

namespace varquen {
namespace {

constexpr char kEditStatus[] = "Press ALT-Letter or Select with Mouse -- F8 to End Demo Program.";
const std::string kTwentyOneSpaces(21, ' ');

// The editing area inside the desktop frame, left of the vertical scroll bar.
constexpr int kTop = 3, kLeft = 2, kBottom = 23, kRight = 79;

int DeskAttribute() { return 16 * deskBack + deskFore; }

// True when the user confirmed the exit.
bool ConfirmExit() {
  DialogLines lines(0, 3);
  lines(1) = "";
  lines(2) = "   Exit to DOS ?   ";
  lines(3) = "";
  OkCancelBox(lines, exitAnswer);
  return exitAnswer == 0;
}

// Edits until the user reaches for the menus (true) or confirms the exit (false).
bool EditUntilMenu() {
  for (;;) {
    LineEditor(kLeft, kRight, kTop, kBottom, editKey);
    if (editKey == ExtendedKey(scan::kF8)) {
      if (ConfirmExit()) return false;
      continue;
    }
    if (mousePresent) {
      MousePoll();
      if (leftButton == 1 && mouseRow == 1) return true;
      if (leftButton == 1 && mouseRow == kBottom && mouseCol == 80)
        ScrollWindowUp(1, kTop, kLeft, kBottom, kRight, DeskAttribute());
      else if (leftButton == 1 && mouseRow == kTop && mouseCol == 80)
        ScrollWindowDown(1, kTop, kLeft, kBottom, kRight, DeskAttribute());
    }
    if (AltKeyDown()) return true;
  }
}

void ReportCancel() {
  Locate(23, 2);
  SetColor(deskFore, deskBack);
  PrintText("ESC or Right Mouse Pressed.       ");
  NewLine();
}

void ReportChoice() {
  SetColor(deskFore, deskBack);
  Locate(22, 2);
  PrintText("Top Choice: " + ReportNumber(selMenu) + kTwentyOneSpaces);
  Locate(23, 2);
  PrintText("Bottom Choice: " + ReportNumber(selItem) + kTwentyOneSpaces);
}

// Options / Syntax Checking and Options / Full Menus alternate between on (2) and off (3).
void SwitchToggles() {
  if (selMenu != 8 || (selItem != 4 && selItem != 5)) return;
  int& state = demoMenus.itemState(8, selItem);
  state += 1;
  if (state == 4) state = 2;
}

}  // namespace

std::string ReportNumber(int n) {
  return (n < 0 ? "-" : " ") + std::to_string(n < 0 ? -n : n) + " ";
}

void DemoMainLoop() {
  for (;;) {
    statusText = kEditStatus;
    StatusLine(statusText);
    if (!EditUntilMenu()) break;
    MenuDriver(demoMenus.menuText, demoMenus.helpText, demoMenus.itemCount, demoMenus.itemState,
               selMenu, selItem);
    if (selItem == 0) {
      ReportCancel();
      continue;
    }
    ReportChoice();
    SwitchToggles();
  }
  SetColor(7, 0);
  ClearScreen();
}

}  // namespace varquen
