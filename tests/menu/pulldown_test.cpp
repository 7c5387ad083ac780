// Pull-down menus: geometry, widening, hotkey lists, item states and single-item redraws.
#include <varquen/menu/menu_bar.h>
#include <varquen/menu/pulldown.h>

#include "demo_menus.h"

namespace varquen {
namespace {

using namespace varquen::testing;

// Text-mode attributes hold the background in the high digit and the foreground in the low one, so
// 0x78 is 8 on 7 and 0x0F is 15 on 0.
constexpr int kDisabledAttr = 0x78;  // disabledFore 8 on boxBack
constexpr int kShadowAttr = 0x08;
constexpr int kHighlightAttr = 0x07;        // boxBack on black
constexpr int kHighlightHotkeyAttr = 0x0F;  // hotkeyFore on black

class Pulldown : public DemoMenus {
 protected:
  // Draws menu m and returns the hotkey list that DrawPulldown filled in. The string starts out
  // non-empty, so a call that left it alone would return "stale" and fail even for menus 0 and 9,
  // which expect an empty list.
  std::string Open(int m) {
    std::string hotkeys = "stale";
    DrawPulldown(m, menus_.menuText, menus_.itemCount, menus_.itemState, hotkeys);
    return hotkeys;
  }
};

TEST_F(Pulldown, GeometryOfTheDemoMenus) {
  // w is the inside width, so lastCol is firstCol + w + 1: menu 2 spans columns 11 to 28 for 16
  // inside ones. Items take rows 3 to n + 2, between the border rows 2 and n + 3.
  struct Case {
    int m, n, w, firstCol, lastCol, lastRow;
  } cases[] = {{1, 15, 18, 2, 21, 18}, {2, 8, 16, 11, 28, 11}, {3, 9, 18, 21, 40, 12},
               {4, 5, 20, 31, 52, 8},  {5, 9, 22, 41, 64, 12}, {6, 13, 25, 51, 77, 16},
               {7, 1, 16, 61, 78, 4},  {8, 5, 19, 58, 78, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE("menu " + std::to_string(c.m));
    ResetConsole();
    Run();
    const std::string hotkeys = Open(c.m);
    EXPECT_EQ(static_cast<int>(hotkeys.size()), c.n);
    EXPECT_EQ(PulldownFrameColumn(c.m, c.w), c.firstCol);
    for (int j = 1; j <= c.n; ++j) {
      // Drawing has widened the item texts to the inside width; a separator keeps its three
      // characters.
      EXPECT_EQ(static_cast<int>(menus_.menuText(c.m, j).size()),
                menus_.menuText(c.m, j) == " - " ? 3 : c.w)
          << j;
    }
    EXPECT_EQ(Text(2, c.firstCol, c.firstCol), "┌");
    EXPECT_EQ(Text(2, c.lastCol, c.lastCol), "┐");
    EXPECT_EQ(Text(c.lastRow, c.firstCol, c.firstCol), "└");
    EXPECT_EQ(Text(c.lastRow, c.lastCol, c.lastCol), "┘");
    EXPECT_EQ(c.lastRow, c.n + 3);
    // The shadow column starts one row below the top border and ends one row below the bottom one;
    // the cell under it still has the untouched 0x07.
    EXPECT_EQ(Attr(3, c.lastCol + 1), kShadowAttr);
    EXPECT_EQ(Attr(c.lastRow + 1, c.lastCol + 1), kShadowAttr);
    EXPECT_EQ(Attr(c.lastRow + 2, c.lastCol + 1), 0x07);
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(Attr(row, 80), 0x07) << row;  // never column 80

    // A second opening draws the same and leaves the widened texts alone.
    const MenuTextTable widened = menus_.menuText;
    const std::string first = host_->Dump();
    EXPECT_EQ(Open(c.m), hotkeys);
    EXPECT_EQ(host_->Dump(), first);
    for (int j = 1; j <= c.n; ++j) EXPECT_EQ(menus_.menuText(c.m, j), widened(c.m, j)) << j;
  }
}

TEST_F(Pulldown, HotkeyListsHoldOneCharacterPerItem) {
  // Position j holds item j's letter, and '@' stands for a separator. An unavailable item keeps
  // its letter: the list of menu 2 begins with the U of Undo.
  EXPECT_EQ(Open(1), "NOM)Av@CLU@PD@x");
  EXPECT_EQ(Open(2), "UCoPl@SF");
  EXPECT_EQ(Open(7), ")");
  EXPECT_EQ(Open(0), "");  // no such menu: nothing drawn
  EXPECT_EQ(Open(9), "");
}

TEST_F(Pulldown, ItemsSeparatorsAndTheUnavailableItem) {
  Open(2);
  const char* rows[] = {"┌────────────────┐", "│ Undo           │", "│ Cut            │",
                        "│ Copy           │", "│ Paste          │", "│ Clear          │",
                        "├────────────────┤", "│ New Sub...     │", "│ New Function   │",
                        "└────────────────┘"};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Text(2 + i, 11, 28), rows[i]) << "row " << 2 + i;
  ExpectAttr(3, 12, 25, kDisabledAttr);    // Undo, its U included
  ExpectAttr(3, 26, 27, kBarAttr);         // the columns its brackets would take
  EXPECT_EQ(Attr(4, 13), kBarHotkeyAttr);  // the C of Cut
  ExpectAttr(4, 14, 27, kBarAttr);
  EXPECT_EQ(Attr(5, 14), kBarHotkeyAttr);  // the o of Copy
  EXPECT_EQ(Attr(5, 13), kBarAttr);
}

TEST_F(Pulldown, ToggleItemsShowTheBulletOnlyWhenOn) {
  Open(8);
  EXPECT_EQ(Text(6, 58, 78), "│∙Syntax Checking   │");
  EXPECT_EQ(Text(7, 58, 78), "│∙Full Menus        │");
  EXPECT_EQ(Attr(6, 59), kBarAttr);
  EXPECT_EQ(Text(5, 59, 59), " ");
  menus_.itemState(8, 4) = kItemToggleOff;
  menus_.itemState(8, 5) = kItemToggleOff;
  // The bullets follow itemState as it is when the menu is drawn, so the change needs another
  // opening to show.
  Open(8);
  EXPECT_EQ(Text(6, 59, 60), " S");
  EXPECT_EQ(Text(7, 59, 60), " F");
}

TEST_F(Pulldown, LastMenuMovesLeftWhileItsTitleStaysInItsSlot) {
  DrawMenuBar(menus_.menuText, 0);
  HighlightTitle(8, 0, menus_.menuText);
  Open(8);
  // The title stays at columns 71 to 79 while the 21-column box ends at 78, which leaves column 79
  // for its shadow and 80 free.
  ExpectAttr(1, 71, 79, kReverseAttr);
  EXPECT_EQ(Attr(1, 80), kBarAttr);
  EXPECT_EQ(Text(1, 72, 78), "Options");
  EXPECT_EQ(Text(2, 57, 59), " ┌─");
  EXPECT_EQ(Text(2, 77, 80), "─┐  ");
  for (int row = 3; row <= 9; ++row) EXPECT_EQ(Attr(row, 79), kShadowAttr) << row;
}

TEST_F(Pulldown, HighlightCoversTheItemButTheFrameSideColumn) {
  Open(8);
  // Both print calls must put the cursor back, so it is parked away from the items they write.
  Locate(20, 5);
  struct Case {
    int j;
    // The inside starts at column 59, so the S after the bullet is at 60 and the P of "Set Paths"
    // at 64.
    int hotkeyCol;
    const char* text;
  } cases[] = {{4, 60, "∙Syntax Checking  "}, {2, 64, " Set Paths...     "}};
  for (const Case& c : cases) {
    SCOPED_TRACE("item " + std::to_string(c.j));
    const int row = c.j + 2;
    PrintItemHighlighted(8, c.j, menus_.menuText, menus_.itemState);
    EXPECT_EQ(Text(row, 59, 76), c.text);
    for (int col = 59; col <= 76; ++col) {
      EXPECT_EQ(Attr(row, col), col == c.hotkeyCol ? kHighlightHotkeyAttr : kHighlightAttr)
          << "col " << col;
    }
    EXPECT_EQ(Attr(row, 77), kBarAttr);  // the last inside column keeps the box colours
    PrintItem(8, c.j, menus_.menuText, menus_.itemState);
    for (int col = 59; col <= 77; ++col) {
      EXPECT_EQ(Attr(row, col), col == c.hotkeyCol ? kBarHotkeyAttr : kBarAttr) << "col " << col;
    }
    EXPECT_EQ(Text(row, 59, 76), c.text);
    ExpectCursor(20, 5);
  }
}

TEST_F(Pulldown, UnavailableItemHighlightsWithoutAColouredLetter) {
  Open(2);
  PrintItemHighlighted(2, 1, menus_.menuText, menus_.itemState);
  ExpectAttr(3, 12, 26, kHighlightAttr);
  EXPECT_EQ(Attr(3, 27), kBarAttr);
  // Redrawing the single item colours columns 12 to 26, one more than opening the menu does: there
  // the disabled colour ends at 25.
  PrintItem(2, 1, menus_.menuText, menus_.itemState);
  ExpectAttr(3, 12, 26, kDisabledAttr);
  EXPECT_EQ(Attr(3, 27), kBarAttr);
}

TEST_F(Pulldown, ItemNumbersOutsideTheTablesAreIgnored) {
  Open(1);
  const std::string before = host_->Dump();
  // Only the first entry names std::pair; the loop deduces the element type from it. The pairs go
  // past both ends of the menu and item numbers.
  for (auto [m, j] : {std::pair{0, 1}, {9, 1}, {1, 0}, {1, 17}, {-4, -4}}) {
    PrintItem(m, j, menus_.menuText, menus_.itemState);
    PrintItemHighlighted(m, j, menus_.menuText, menus_.itemState);
  }
  EXPECT_EQ(host_->Dump(), before);
}

}  // namespace
}  // namespace varquen
