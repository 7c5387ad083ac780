// The menu bar, the open menu's title, the status line and the desktop decorations.
#include <varquen/menu/desktop.h>
#include <varquen/menu/menu_bar.h>

#include "demo_menus.h"

namespace varquen {
namespace {

using namespace varquen::testing;

// Draws the bar, the titles and the desktop parts, then reads back characters, attributes and
// cursor from the screen. The fixture's constructor has already loaded the demo's eight menus into
// menus_, whose title texts feed the bar tests; the status line, centred title, scroll bars and
// frame need no menu data. Drawing must not move the caller's cursor, so the tests that check it
// call Locate first and compare afterwards. Loops over text lengths reset the console for each
// case, because a longer text left on the screen would spoil the blanks expected around a shorter
// one.
class MenuBar : public DemoMenus {};

struct Word {
  const char* text;
  // 1-based screen column of the title's first letter, which is also its hotkey.
  int first;
};
// Slot m begins at column 10 * (m - 1) + 1, and the title's own leading blanks come on top: Edit
// has two, so its E stands at 11 + 2 = 13. Menu 1 begins one column later, at 2, which puts the F
// at 4.
constexpr Word kBarWords[] = {{"File", 4}, {"Edit", 13},  {"View", 23},  {"Search", 32},
                              {"Run", 43}, {"Debug", 52}, {"Calls", 62}, {"Options", 72}};

TEST_F(MenuBar, TitlesStandInTheirSlotsAndShowHotkeysOnlyWhenAsked) {
  for (int show : {0, 1}) {
    SCOPED_TRACE("showHotkeys " + std::to_string(show));
    Locate(12, 34);
    DrawMenuBar(menus_.menuText, show);
    std::string expected(80, ' ');
    for (const Word& w : kBarWords) {
      expected.replace(static_cast<std::size_t>(w.first - 1), std::string(w.text).size(), w.text);
    }
    EXPECT_EQ(RowText(1), expected);
    for (int col = 1; col <= 80; ++col) {
      bool hotkey = false;
      for (const Word& w : kBarWords) hotkey = hotkey || col == w.first;
      EXPECT_EQ(Attr(1, col), show && hotkey ? kBarHotkeyAttr : kBarAttr) << "col " << col;
    }
    ExpectCursor(12, 34);
    EXPECT_FALSE(textScreen.cursorVisible);
    EXPECT_EQ(textScreen.attribute, kDeskAttr);
    EXPECT_EQ(RowText(2), std::string(80, ' '));  // nothing spilled past column 80
  }
}

TEST_F(MenuBar, HighlightTitleCoversTheSlotButItsLastColumn) {
  struct Case {
    // The highlight runs from the start of the slot to column 10 * m - 1: 31 to 39 for menu 4, 71
    // to 79 for menu 8. Menu 1 starts at 2, so column 1 keeps the bar's colour.
    int m, show, first, last, hotkeyCol;
  } cases[] = {{1, 0, 2, 9, 4}, {1, 1, 2, 9, 4}, {8, 1, 71, 79, 72}, {4, 0, 31, 39, 32}};
  for (const Case& c : cases) {
    SCOPED_TRACE("menu " + std::to_string(c.m) + " showHotkeys " + std::to_string(c.show));
    // Redrawing the bar removes the highlight of the previous case, which would otherwise still be
    // there when the neighbouring columns are checked.
    DrawMenuBar(menus_.menuText, 0);
    Locate(7, 7);
    HighlightTitle(c.m, c.show, menus_.menuText);
    EXPECT_EQ(Attr(1, c.first - 1), kBarAttr);
    EXPECT_EQ(Attr(1, c.last + 1), kBarAttr);
    for (int col = c.first; col <= c.last; ++col) {
      // 0x0F is the hotkey colour 15 on the reversed background 0.
      const int expected = c.show && col == c.hotkeyCol ? 0x0F : kReverseAttr;
      EXPECT_EQ(Attr(1, col), expected) << "col " << col;
    }
    EXPECT_EQ(Text(1, c.hotkeyCol, c.hotkeyCol), std::string(1, "FEVSRDCO"[c.m - 1]));
    ExpectCursor(7, 7);
  }
}

TEST_F(MenuBar, HighlightTitleIgnoresNumbersThatNameNoMenu) {
  DrawMenuBar(menus_.menuText, 0);
  const std::string before = RowText(1);
  // With eight menus, 0 and 9 are the nearest numbers outside the range.
  for (int m : {0, -1, 9, 1000}) HighlightTitle(m, 1, menus_.menuText);
  EXPECT_EQ(RowText(1), before);
  ExpectAttr(1, 1, 80, kBarAttr);
}

TEST_F(MenuBar, StatusLineTexts) {
  const std::string long79(79, 'x');
  struct Case {
    std::string text;
    std::string expected;  // row 25 afterwards; "" = unchanged
  } cases[] = {
      {"", ""},
      {"-", std::string(80, ' ')},
      {"Ready", "Ready" + std::string(75, ' ')},
      {long79, long79 + " "},
      {long79 + "yz", long79 + " "},  // cut to 79: the screen never scrolls
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("text of " + std::to_string(c.text.size()));
    ResetConsole();
    Run();
    Locate(24, 1);
    PrintText("row 24");
    Locate(25, 1);
    PrintText("old status");
    Locate(9, 9);
    StatusLine(c.text);
    EXPECT_EQ(Text(24, 1, 6), "row 24");
    if (c.expected.empty()) {
      EXPECT_EQ(Text(25, 1, 10), "old status");
      // The old text keeps the 0x07 of a freshly reset console, so an empty text recolours nothing
      // either.
      EXPECT_EQ(Attr(25, 1), 0x07);
    } else {
      EXPECT_EQ(RowText(25), c.expected);
      ExpectAttr(25, 1, 80, kStatusAttr);
    }
    ExpectCursor(9, 9);
    EXPECT_FALSE(textScreen.cursorVisible);
  }
}

TEST_F(MenuBar, CenterTitleRoundsHalvesToEven) {
  struct Case {
    // The expected first column is 39 - length / 2 with halves rounded to even: length 19 gives
    // 29.5 and so 30, length 21 gives 28.5 and so 28. Reversing swaps the two colours, 0x17 to
    // 0x71.
    int length, reverse, first, attr;
  } cases[] = {{19, 1, 30, 0x71}, {20, 1, 29, 0x71}, {21, 0, 28, 0x17}, {1, 0, 38, 0x17}};
  for (const Case& c : cases) {
    SCOPED_TRACE("length " + std::to_string(c.length));
    ResetConsole();
    Run();
    Locate(5, 5);
    CenterTitle(std::string(static_cast<std::size_t>(c.length), 'T'), 2, c.reverse);
    const int last = c.first + c.length - 1;
    EXPECT_EQ(Text(2, c.first, last), std::string(static_cast<std::size_t>(c.length), 'T'));
    EXPECT_EQ(Text(2, c.first - 1, c.first - 1), " ");
    EXPECT_EQ(Text(2, last + 1, last + 1), " ");
    ExpectAttr(2, c.first, last, c.attr);
    ExpectCursor(5, 5);
    // The reset console printed with 0x07, so the call leaves the desktop colours set instead of
    // restoring those it found.
    EXPECT_EQ(textScreen.attribute, kDeskAttr);
  }
}

TEST_F(MenuBar, ScrollBarsPutArrowsAroundTheirTracks) {
  Locate(10, 10);
  // The length counts the track without its arrows: the upper arrow is on row 3, the track on rows
  // 4 to 22, the lower arrow on row 3 + 19 + 1 = 23.
  DrawVScrollBar(3, 80, 19);
  DrawHScrollBar(24, 2, 76);
  EXPECT_EQ(Text(3, 80, 80), "↑");
  for (int row = 4; row <= 22; ++row) EXPECT_EQ(Text(row, 80, 80), "▓") << row;
  EXPECT_EQ(Text(23, 80, 80), "↓");
  EXPECT_EQ(Text(24, 1, 80), " ←" + Rep("▓", 76) + "→ ");
  for (int row : {3, 23}) EXPECT_EQ(Attr(row, 80), kBarAttr);
  for (int col : {2, 79}) EXPECT_EQ(Attr(24, col), kBarAttr);
  for (int row = 4; row <= 22; ++row) EXPECT_EQ(Attr(row, 80), kReverseAttr);
  ExpectAttr(24, 3, 78, kReverseAttr);
  EXPECT_EQ(Text(2, 80, 80), " ");
  EXPECT_EQ(RowText(25), std::string(80, ' '));
  ExpectCursor(10, 10);
  EXPECT_EQ(textScreen.attribute, kDeskAttr);
}

TEST_F(MenuBar, DesktopFrameSurroundsRowsTwoToTwentyFour) {
  Locate(12, 40);
  // Text inside the area must survive, as the frame is drawn around whatever is already there.
  PrintText("inside");
  Locate(6, 6);
  DrawDesktopFrame();
  EXPECT_EQ(RowText(2), "┌" + Rep("─", 78) + "┐");
  for (int row = 3; row <= 23; ++row) {
    EXPECT_EQ(Text(row, 1, 1), "│");
    EXPECT_EQ(Text(row, 80, 80), "│");
  }
  EXPECT_EQ(RowText(24), "└" + Rep("─", 78) + "┘");
  EXPECT_EQ(Text(12, 40, 45), "inside");
  EXPECT_EQ(RowText(25), std::string(80, ' '));
  ExpectAttr(2, 1, 80, 0x17);
  ExpectAttr(24, 1, 80, 0x17);
  ExpectCursor(6, 6);
}

}  // namespace
}  // namespace varquen
