/*
 * Runs the gallery's main loop over the table from Menus(). The table is turned into text, read
 * into the toolkit's menu tables, and from then on the menu and item numbers that the driver hands
 * back index the same table to find the routine to run. Each routine's returned text goes on the
 * result line, until an item without a routine ends the loop.
 */
#include "gallery.h"

#include <algorithm>

#include <varquen/varquen.h>

using namespace varquen;

namespace gallery {
namespace {

constexpr int kResultRow = 23;

// The menu data of the table in Menus(), in the reader's notation.
std::string Quoted(const std::string& field) { return "\"" + field + "\""; }

// The titles share the first line, then each menu has a line with its count and items, such as
// 2,"(C)heck Boxes","(R)adio Buttons", and the help texts follow one per line in item order.
// Quotes are not escaped, so no text may contain one.
std::string MenuData() {
  std::string titles, items, help;
  for (const Menu& menu : Menus()) {
    titles += (titles.empty() ? "" : ",") + Quoted(menu.title);
    items += "\n" + std::to_string(menu.entries.size());
    for (const Entry& e : menu.entries) {
      items += "," + Quoted(e.item);
      help += "\n" + Quoted(e.help);
    }
  }
  return titles + items + help + "\n";
}

int LargestMenu() {
  std::size_t largest = 1;
  for (const Menu& menu : Menus()) largest = std::max(largest, menu.entries.size());
  return static_cast<int>(largest);
}

void PaintDesktop(const MenuSet& menus) {
  SetColor(deskFore, deskBack);
  ClearScreen();
  DrawDesktopFrame();
  CenterTitle(" GALLERY ", 2, 1);
  Locate(4, 4);
  PrintText("Every routine of the toolkit is on a menu. Hold ALT (F10 where ALT alone");
  Locate(5, 4);
  PrintText("does nothing) or click the bar; F1 on an item shows its help.");
  DrawMenuBar(menus.menuText, 0);
  StatusLine("ALT or F10: menus    F1: help on the highlighted item");
}

void ShowResult(const std::string& result) {
  SetColor(deskFore, deskBack);
  Locate(kResultRow, 3);
  std::string line = "Result: " + result;
  // Fixed at 76 columns: blanks wipe a longer earlier result, and a long list of names is cut at
  // column 78.
  line.resize(76, ' ');
  PrintText(line);
}

// Until the user reaches for the menus: ALT held (F10 taps it) or a click on the bar.
void WaitForMenus() {
  for (;;) {
    if (AltKeyDown()) return;
    MousePoll();
    if (leftButton == 1 && mouseRow == 1) return;
    ReadKey();
  }
}

}  // namespace

int RunGallery() {
  numMenus = static_cast<int>(Menus().size());
  // Eight menus against at most six items gives 8. Both sizes must be set before the tables are
  // created.
  maxItems = std::max(LargestMenu(), numMenus);  // the titles share the items' row of the tables
  MenuSet menus;
  CreateMenuTables(menus);
  if (const MenuDataResult read = ReadMenuData(MenuData(), numMenus, menus); !read.ok) {
    std::string message = read.message;
    MessageLine(message);
    return 1;
  }
  appTitle = "Gallery";
  PaintDesktop(menus);
  MouseShow();
  // Both selections live across rounds, so the driver gets the previous ones back; an item of 0
  // means the menus were left without a choice.
  for (int selMenu = 1, selItem = 0;;) {
    WaitForMenus();
    MenuDriver(menus.menuText, menus.helpText, menus.itemCount, menus.itemState, selMenu, selItem);
    MouseShow();
    if (selItem == 0) continue;
    const Entry& entry = Menus()[selMenu - 1].entries[selItem - 1];
    if (entry.run == nullptr) return 0;  // Quit
    ShowResult(entry.run());
    MouseShow();
  }
}

}  // namespace gallery
