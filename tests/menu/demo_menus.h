// Fixture: the demo's menu tables, read from the built-in data, with its item states.
#pragma once

#include <string>

#include <varquen/console/console.h>
#include <varquen/demo/menu_data.h>
#include <varquen/menu/desktop.h>
#include <varquen/menu/menu_bar.h>
#include <varquen/menu/menu_data_reader.h>
#include <varquen/menu/menu_set.h>

#include "support/screen_test.h"

namespace varquen::testing {

// Attributes of the colour scheme the fixture uses.
constexpr int kBarAttr = 0x70;        // boxFore 0 on boxBack 7
constexpr int kReverseAttr = 0x07;    // boxBack on boxFore
constexpr int kBarHotkeyAttr = 0x7F;  // hotkeyFore 15 on boxBack
constexpr int kDeskAttr = 0x1F;       // deskFore 15 on deskBack 1
constexpr int kStatusAttr = 0x30;     // boxFore on statusColor 3

inline std::string Rep(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// Row 25 showing an item's help line ("F1=Help " and the bar take 10 columns).
inline std::string HelpRow(const std::string& line) {
  return "F1=Help │ " + line + std::string(70 - line.size(), ' ');
}

// What MenuDriver returned: the menu and the item chosen (0: none).
struct Choice {
  int menu, item;
  bool operator==(const Choice&) const = default;
};

class DemoMenus : public ScreenTest {
 protected:
  DemoMenus() {
    numMenus = 8;
    maxItems = 16;
    CreateMenuTables(menus_);
    const MenuDataResult read = ReadMenuData(DemoMenuData(), kDemoMenuCount, menus_);
    EXPECT_TRUE(read.ok) << read.message;
    menus_.itemState(2, 1) = kItemUnavailable;
    menus_.itemState(8, 4) = kItemToggleOn;
    menus_.itemState(8, 5) = kItemToggleOn;
  }

  // A start screen like the demo's, with the cursor inside the editing area.
  void PaintStartScreen() {
    SetColor(deskFore, deskBack);
    ClearScreen();
    DrawDesktopFrame();
    Locate(3, 2);
    PrintText("typed text");
    DrawMenuBar(menus_.menuText, 0);
    StatusLine("Press ALT-Letter");
    Locate(5, 12);
  }

  void ExpectCursor(int row, int col) {
    EXPECT_EQ(CursorRow(), row);
    EXPECT_EQ(CursorCol(), col);
  }

  MenuSet menus_;
};

}  // namespace varquen::testing
