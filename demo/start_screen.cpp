/*
 * Prepares the demo's menus and paints what the user sees first. FillDemoMenus has to succeed
 * before PaintStartScreen, which draws the menu bar from the tables it filled, and ShowAboutBox
 * follows once the screen is complete. All three leave their results in shared state: demoMenus,
 * the screen, helpFileName and appTitle.
 */
#include "demo/start_screen.h"

#include <varquen/console/console.h>
#include <varquen/demo/menu_data.h>
#include <varquen/dialogs/message_box.h>
#include <varquen/menu/desktop.h>
#include <varquen/menu/help_globals.h>
#include <varquen/menu/menu_bar.h>
#include <varquen/menu/menu_data_reader.h>

#include "demo/demo_globals.h"
#include "demo/help_location.h"

namespace varquen {
namespace {

// One print of the welcome text at a 1-based position; lineBreak tells whether a NewLine follows
// it.
struct WelcomeRow {
  int row, col;
  const char* text;
  bool lineBreak;
};

// A text starting in column 2 has room for 78 characters, since 2 + 78 - 1 = 79 is the last column
// before the scroll bar in column 80. One too long for the rest of the screen row would be moved
// by PrintText to the next row.
constexpr WelcomeRow kWelcome[] = {
    {3, 28, "Varquen II Demo Program", true},
    {5, 2, "Welcome to Varquen, a Text Mode GUI (Graphical User Interface) for", true},
    {6, 2, "Quorvantix that provides a CUA-Compliant interface similar (but not", true},
    {7, 2, "identical) to that used by the MS-DOS Editor Program.  Also included", true},
    {8, 2, "is Dolmire, a library of support routines for VARQUEN.  You may be", true},
    {9, 2, "surprised to discover that Varquen and Dolmire were written ENTIRELY", true},
    {10, 2, "in Quorvantix Source Code -- \"No Assembly Required.\" This makes it easy", true},
    {11, 2, "for you to alter and modify the subprograms to fit your specific needs.", true},
    {13, 2, "This demo program uses colors and menu options similar to those used by a", true},
    {14, 2, "certain competing BASIC compiler <grin>.  Most of the options are \"dummy\"", false},
    {15, 2, "options -- I.E. they don't do anything.  Use the mouse or the ALT key to", true},
    {16, 2, "select menu options.  Note: Menu selection Edit/Undo (2,1)  has been set to", true},
    {17, 2, "unavailable status to demonstrate that this availability choice exists", true},
    {18, 2, "in Varquen.  Also, selections Options/Syntax (8,4) and Options/Full (8,5) are", true},
    {19, 2, "toggle-type options, and will be displayed with a bullet next to them when", true},
    {20, 2, "toggled ON.  Press F8 to end this demonstration.", true},
};

void PrintWelcomeText() {
  // Selects the desk colours itself, so the text does not depend on what the drawing before it
  // left selected.
  SetColor(deskFore, deskBack);
  for (const WelcomeRow& w : kWelcome) {
    Locate(w.row, w.col);
    PrintText(w.text);
    if (w.lineBreak) NewLine();
  }
}

// Where the terminal shows ALT only with a key, the user learns that F10 opens the menus.
DialogLines AboutLines(bool loneAltSeen) {
  if (loneAltSeen)
    return DialogLines(
        1, {"   Varquen Test/Example Program", "   A small tour of the Varquen toolkit,",
            "   written by the Varquen developers."});
  return DialogLines(1, {"   Varquen Test/Example Program", "   By the Varquen developers.",
                         "   Press F10 to open the menus."});
}

}  // namespace

bool FillDemoMenus(std::string& message) {
  CreateMenuTables(demoMenus);
  const MenuDataResult read = ReadMenuData(DemoMenuData(), kDemoMenuCount, demoMenus);
  // On failure the caller gets the reader's reason, and the initial states below are not set.
  if (!read.ok) {
    message = read.message;
    return false;
  }
  // Indices are menu, then item. These three must agree with the welcome text, which names (2,1)
  // as unavailable and (8,4) and (8,5) as toggles, and with the main loop, which switches just
  // those two toggles.
  demoMenus.itemState(2, 1) = kItemUnavailable;
  demoMenus.itemState(8, 4) = kItemToggleOn;
  demoMenus.itemState(8, 5) = kItemToggleOn;
  return true;
}

void PaintStartScreen() {
  // The colours come first because ClearScreen blanks every row with the current attribute.
  SetColor(deskFore, deskBack);
  ClearScreen();
  DrawDesktopFrame();
  CenterTitle(" DEMONSTRATION.BAS ", 2, 1);
  DrawVScrollBar(3, 80, 19);
  DrawHScrollBar(24, 2, 76);
  PrintWelcomeText();
  DrawMenuBar(demoMenus.menuText, 0);
}

void ShowAboutBox() {
  // Looked up before the first dialog, and so before the main loop can open the menus with their
  // help.
  LocateDemoHelpFile();
  appTitle = "Varquen Demo";
  // Drawn with what the terminal has told so far, and again if its answer changes that.
  MessageBox([] { return AboutLines(LoneAltSeen()); });
}

}  // namespace varquen
