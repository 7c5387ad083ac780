// The menu driver: a modal loop over the menu bar and its pull-downs that returns the
// user's choice (menu and item number) or a cancel.
#pragma once

#include <string_view>

#include <varquen/export.h>
#include <varquen/menu/menu_set.h>

VARQUEN_PUBLIC_BEGIN
namespace varquen {

// Turns the scan code s (16 to 50) of an ALT+letter key back into its letter: the
// character at position s - 15. The gaps between the keyboard rows are spaces.
inline constexpr std::string_view altLetterTable = "QWERTYUIOP    ASDFGHJKL     ZXCVBNM";

// The letter of an ALT+letter scan code, or ' ' for any other scan code.
char AltLetter(int scanCode);

// The sound of every refused key or choice: 1000 Hz for 0.25 clock ticks.
void ErrorBeep();

// Shows the help of one menu item, as HelpViewer does.
using MenuHelpRoutine = void (*)(const int& menuNumber, const int& itemNumber);

// Installs how the menu driver shows an item's help (nullptr: none). Until one is installed,
// help is off in the menus as with an empty helpFileName. SetUpToolkit installs HelpViewer.
void SetMenuHelp(MenuHelpRoutine routine);

// Runs the menus until the user chooses an item (selItem 1 or more) or cancels (selItem 0,
// selMenu then names the menu that was open). On entry selMenu names the menu to open
// when ALT is not held (0, or a number that names no menu, counts as 1). Holding ALT shows
// the title letters; ALT+letter opens that menu, releasing ALT alone opens menu 1. In an
// open menu the arrows move, ENTER or an item's hotkey letter chooses, ESC cancels.
// With a mouse: entered with the left button on the bar, the menu under the pointer opens
// (the last menu past the last slot); the left button on another title switches menus;
// a button held on an item highlights it and releasing it there chooses the item; the
// right button on an item shows its help, elsewhere it cancels. F1 shows the highlighted
// item's help. With helpFileName empty or no help routine installed, help is off: F1 beeps and the
// right button on an item acts as the left. No button is still down when the driver returns. Items
// of the menus drawn are widened in menuText. On return the screen is as it was on entry with the
// bar redrawn without hotkey letters, the cursor is back where it was, the colours are deskFore on
// deskBack and the mouse pointer is one level more hidden. Tables that do not hold numMenus menus
// of 1 to maxItems items are refused with the error beep (selItem 0, nothing drawn).
void MenuDriver(MenuTextTable& menuText, const HelpTextTable& helpText,
                const ItemCountArray& itemCount, const ItemStateTable& itemState, int& selMenu,
                int& selItem);

}  // namespace varquen
VARQUEN_PUBLIC_END
