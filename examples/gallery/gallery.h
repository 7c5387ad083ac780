// The gallery: every routine of the toolkit reachable from a menu, its result on the desktop.
#pragma once

#include <string>
#include <vector>

namespace gallery {

// One menu item: the routine it opens and what the result line says afterwards.
struct Entry {
  const char* item;      // menu item text, "(" before the hotkey letter
  const char* help;      // status line help while the item is highlighted
  std::string (*run)();  // nullptr: the item leaves the gallery
};

struct Menu {
  const char* title;
  std::vector<Entry> entries;
};

// The menus, in bar order. The last menu's last item leaves the gallery.
const std::vector<Menu>& Menus();

// The text file the viewers and pickers show (the help file unless one was named).
extern std::string sampleFile;

// Runs until the user chooses Quit. The host must already be bound.
int RunGallery();

}  // namespace gallery
