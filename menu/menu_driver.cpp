#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include <varquen/console/color_scheme.h>
#include <varquen/console/keyboard.h>
#include <varquen/console/mouse.h>
#include <varquen/console/screen_routines.h>
#include <varquen/console/text_screen.h>
#include <varquen/console/timing.h>
#include <varquen/menu/help_globals.h>
#include <varquen/menu/item_notation.h>
#include <varquen/menu/menu_bar.h>
#include <varquen/menu/menu_driver.h>
#include <varquen/menu/pulldown.h>

namespace varquen {
namespace {

// How an item's help is shown; none until the application installs its viewer.
MenuHelpRoutine menuHelpRoutine = nullptr;

bool HelpIsOn() { return menuHelpRoutine != nullptr && !helpFileName.empty(); }

constexpr const char* kAltPrompt = "Press a highlighted letter while holding down the ALT key...";
constexpr int kFirstAltScan = 16, kLastAltScan = 50;
constexpr int kEntrySnapshotPage = 2;
constexpr double kChoicePause = 0.1;  // seconds the item chosen by its hotkey stays in view

std::string HelpPrefix() { return std::string("F1=Help ") + static_cast<char>(179) + " "; }

// One call's state.
struct Driver {
  Driver(MenuTextTable& text, const HelpTextTable& help, const ItemCountArray& count,
         const ItemStateTable& state, int& menu, int& item)
      : menuText(text),
        helpText(help),
        itemCount(count),
        itemState(state),
        selMenu(menu),
        selItem(item) {}

  MenuTextTable& menuText;
  const HelpTextTable& helpText;
  const ItemCountArray& itemCount;
  const ItemStateTable& itemState;
  int& selMenu;
  int& selItem;
  int showHotkeys = 0;
  int pendingHighlight = 0;
  std::string titleHotkeys;
  std::string itemHotkeys;
  int cursorRow = 1, cursorCol = 1;

  int Items() const { return itemCount(selMenu); }
  const std::string& ItemText(int j) const { return menuText(selMenu, j); }
  int State(int j) const { return itemState(selMenu, j); }
};

enum class Next { AltMode, Open, MenuOpen, Exit };

// Mouse and help, defined after the routines they use.
bool OpenedByBarClick(Driver& d);
std::optional<Next> MouseEvents(Driver& d);
std::optional<Next> HelpKey(Driver& d, const KeyCode& key);

std::string TitleHotkeys(const MenuTextTable& menuText) {
  std::string letters;
  for (int m = 1; m <= numMenus; ++m) letters += HotkeyOf(menuText(0, m));
  return letters;
}

void ShowItemHelp(const Driver& d) {
  const std::string& line = d.helpText(d.selMenu, d.selItem);
  StatusLine(HelpPrefix() + (line == "-" ? std::string() : line));
}

// On entry and when ALT is pressed in an open menu: ALT mode while ALT is held, else the
// menu under a bar click, or the current one, opens.
Next Decide(Driver& d) {
  if (AltKeyDown()) return Next::AltMode;
  d.showHotkeys = 0;
  DrawMenuBar(d.menuText, 0);
  if (!OpenedByBarClick(d)) d.pendingHighlight = 0;
  return Next::Open;
}

Next Entry(Driver& d) {
  {
    PointerHidden hidden;
    CopyScreenPage(0, kEntrySnapshotPage);
  }
  d.cursorRow = CursorRow();
  d.cursorCol = CursorCol();
  d.selItem = 1;
  if (!IsMenuNumber(d.menuText, d.selMenu)) d.selMenu = 1;
  StatusLine(HelpPrefix());
  d.titleHotkeys = TitleHotkeys(d.menuText);
  return Decide(d);
}

// The menu whose title letter an ALT+letter key names, or 0.
int MenuOfAltKey(const Driver& d, const KeyCode& key) {
  if (!IsExtended(key)) return 0;
  const char letter = AltLetter(ScanCode(key));
  if (letter == ' ') return 0;
  const auto at = d.titleHotkeys.find(letter);
  return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

Next OpenFromAltMode(Driver& d, int m) {
  d.selMenu = m;
  d.selItem = 1;
  d.showHotkeys = 0;
  DrawMenuBar(d.menuText, 0);
  StatusLine(HelpPrefix());
  return Next::Open;
}

Next AltMode(Driver& d) {
  d.showHotkeys = 1;
  DrawMenuBar(d.menuText, 1);
  StatusLine(kAltPrompt);
  for (;;) {
    if (!AltKeyDown()) return OpenFromAltMode(d, 1);
    const KeyCode key = ReadKey();
    if (key.empty()) continue;
    const int m = MenuOfAltKey(d, key);
    if (m != 0) return OpenFromAltMode(d, m);
    ErrorBeep();
  }
}

// Keys typed while ALT is still held after a menu opened are refused.
void WaitOutAlt() {
  while (AltKeyDown()) {
    if (!ReadKey().empty()) ErrorBeep();
  }
}

Next Rehighlight(Driver& d) {
  PrintItemHighlighted(d.selMenu, d.selItem, d.menuText, d.itemState);
  ShowItemHelp(d);
  if (mousePresent) MouseShow();
  WaitOutAlt();
  return Next::MenuOpen;
}

void DrawOpenMenu(Driver& d) {
  HighlightTitle(d.selMenu, d.showHotkeys, d.menuText);
  DrawPulldown(d.selMenu, d.menuText, d.itemCount, d.itemState, d.itemHotkeys);
}

Next Open(Driver& d) {
  DrawOpenMenu(d);
  return Rehighlight(d);
}

// ---- The Menu open key table: each row acts on the key, or declines it. ----

bool IsScan(const KeyCode& key, int scanCode) {
  return IsExtended(key) && ScanCode(key) == scanCode;
}

Next SwitchMenu(Driver& d, int m) {
  ScreenRestore();
  d.selMenu = m;
  d.selItem = 1;
  DrawMenuBar(d.menuText, d.showHotkeys);
  return Next::Open;
}

std::optional<Next> RightArrow(Driver& d, const KeyCode& key) {
  if (!IsScan(key, scan::kRight)) return std::nullopt;
  return SwitchMenu(d, d.selMenu < numMenus ? d.selMenu + 1 : 1);
}

std::optional<Next> LeftArrow(Driver& d, const KeyCode& key) {
  if (!IsScan(key, scan::kLeft)) return std::nullopt;
  return SwitchMenu(d, d.selMenu > 1 ? d.selMenu - 1 : numMenus);
}

std::optional<Next> DownArrow(Driver& d, const KeyCode& key) {
  if (!IsScan(key, scan::kDown)) return std::nullopt;
  PrintItem(d.selMenu, d.selItem, d.menuText, d.itemState);
  if (d.selItem < d.Items()) {
    ++d.selItem;
    if (IsSeparator(d.ItemText(d.selItem)) && ++d.selItem > d.Items()) d.selItem = 1;
  } else {
    d.selItem = 1;
  }
  return Rehighlight(d);
}

std::optional<Next> UpArrow(Driver& d, const KeyCode& key) {
  if (!IsScan(key, scan::kUp)) return std::nullopt;
  PrintItem(d.selMenu, d.selItem, d.menuText, d.itemState);
  if (d.selItem > 1) {
    --d.selItem;
    if (IsSeparator(d.ItemText(d.selItem)) && --d.selItem < 1) d.selItem = d.Items();
  } else {
    d.selItem = d.Items();
  }
  return Rehighlight(d);
}

// ALT pressed in an open menu: the pull-down goes and the key is discarded.
std::optional<Next> AltHeld(Driver& d, const KeyCode&) {
  if (!AltKeyDown()) return std::nullopt;
  ScreenRestore();
  return Decide(d);
}

char FoldCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The first available item whose hotkey letter is c, ignoring case; 0 when none.
int ItemOfHotkey(const Driver& d, char c) {
  const int n = std::min(d.Items(), static_cast<int>(d.itemHotkeys.size()));
  for (int i = 1; i <= n; ++i) {
    const char letter = d.itemHotkeys[static_cast<std::size_t>(i - 1)];
    if (IsSeparator(d.ItemText(i)) || letter == ')' || d.State(i) == kItemUnavailable) continue;
    if (FoldCase(letter) == FoldCase(c)) return i;
  }
  return 0;
}

std::optional<Next> ItemHotkey(Driver& d, const KeyCode& key) {
  if (key.size() != 1) return std::nullopt;
  const int i = ItemOfHotkey(d, key[0]);
  if (i == 0) return std::nullopt;
  PrintItem(d.selMenu, d.selItem, d.menuText, d.itemState);
  d.selItem = i;
  PrintItemHighlighted(d.selMenu, d.selItem, d.menuText, d.itemState);
  ShowItemHelp(d);
  Pause(kChoicePause);
  return Next::Exit;
}

std::optional<Next> Escape(Driver& d, const KeyCode& key) {
  if (key != "\x1b") return std::nullopt;
  d.selItem = 0;
  return Next::Exit;
}

std::optional<Next> Enter(Driver& d, const KeyCode& key) {
  if (key != "\r") return std::nullopt;
  if (d.State(d.selItem) != kItemUnavailable) return Next::Exit;
  ErrorBeep();
  return Next::MenuOpen;
}

std::optional<Next> Refuse(Driver&, const KeyCode&) {
  ErrorBeep();
  return Next::MenuOpen;
}

// ---- Mouse and help ----

// The menu whose bar slot holds column col: ten columns to a menu, blanks included.
int MenuAtBarColumn(int col) { return (col - 1) / 10 + 1; }

// Entered with the left button down on the bar: the menu under the pointer opens (the
// last menu when the pointer is past the last slot).
bool OpenedByBarClick(Driver& d) {
  if (!mousePresent) return false;
  MousePoll();
  if (leftButton != 1 || mouseRow != 1) return false;
  d.selMenu = std::min(MenuAtBarColumn(mouseCol), numMenus);
  return true;
}

// The first and last column of item j of the open pull-down: its whole inside width.
std::pair<int, int> ItemColumns(const Driver& d, int j) {
  const int length = static_cast<int>(d.ItemText(j).size());
  const int first = PulldownFrameColumn(d.selMenu, length) + 1;
  return {first, first + length - 1};
}

// The item of the open pull-down under the pointer, or 0 (separators are no items).
int ItemUnderPointer(const Driver& d) {
  const int j = mouseRow - 2;
  if (j < 1 || j > d.Items() || IsSeparator(d.ItemText(j))) return 0;
  const auto [first, last] = ItemColumns(d, j);
  return mouseCol >= first && mouseCol <= last ? j : 0;
}

bool PointerOnItem(const Driver& d, int row, int j) {
  const auto [first, last] = ItemColumns(d, j);
  return mouseRow == row && mouseCol >= first && mouseCol <= last;
}

// The left button on another title switches menus; the new pull-down shows no highlight
// until the button is up, so that sliding along the bar does not flicker the items.
Next BarPress(Driver& d) {
  const int m = MenuAtBarColumn(mouseCol);
  if (m > numMenus || m == d.selMenu) return Next::MenuOpen;
  SwitchMenu(d, m);
  d.pendingHighlight = 1;
  DrawOpenMenu(d);
  return Next::MenuOpen;
}

// Follows a held button on item j: released there chooses it (an unavailable item beeps
// and stays highlighted); leaving the item removes the highlight and ends the pass.
Next TrackItem(Driver& d, int j) {
  const int row = mouseRow;
  for (;;) {
    MousePoll();
    if (!PointerOnItem(d, row, j)) break;
    if (leftButton == 1 || rightButton == 1) continue;
    if (d.State(j) != kItemUnavailable) return Next::Exit;
    ErrorBeep();
    return Next::MenuOpen;
  }
  PrintItem(d.selMenu, j, d.menuText, d.itemState);
  return Next::MenuOpen;
}

// A button on item j highlights it; the right button asks for its help when help is on,
// otherwise the button is followed until it is released.
Next ItemPress(Driver& d, int j) {
  PrintItem(d.selMenu, d.selItem, d.menuText, d.itemState);
  d.selItem = j;
  PrintItemHighlighted(d.selMenu, d.selItem, d.menuText, d.itemState);
  ShowItemHelp(d);
  if (rightButton == 1 && HelpIsOn()) {
    MouseWaitRelease();
    menuHelpRoutine(d.selMenu, d.selItem);
    return Next::MenuOpen;
  }
  return TrackItem(d, j);
}

// The mouse part of a Menu open pass; a result ends the pass with it.
std::optional<Next> MouseEvents(Driver& d) {
  MousePoll();
  if (leftButton == 1 && mouseRow == 1) return BarPress(d);
  const int j = ItemUnderPointer(d);
  if (j != 0 && (leftButton == 1 || rightButton == 1)) return ItemPress(d, j);
  if (rightButton == 1) {
    d.selItem = 0;
    return Next::Exit;
  }
  if (d.pendingHighlight == 1 && leftButton == 0) {
    d.pendingHighlight = 0;
    PrintItemHighlighted(d.selMenu, d.selItem, d.menuText, d.itemState);
    ShowItemHelp(d);
  }
  return std::nullopt;
}

// F1 shows the highlighted item's help when a help file is named; otherwise the key is
// left to the rows below, which refuse it.
std::optional<Next> HelpKey(Driver& d, const KeyCode& key) {
  if (!IsScan(key, scan::kF1) || !HelpIsOn()) return std::nullopt;
  menuHelpRoutine(d.selMenu, d.selItem);
  return Next::MenuOpen;
}

// ---- end of mouse and help ----

using KeyRow = std::optional<Next> (*)(Driver&, const KeyCode&);

// In this order; the first row that acts ends the pass.
constexpr KeyRow kMenuOpenKeys[] = {
    RightArrow, LeftArrow, DownArrow, UpArrow, HelpKey, AltHeld, ItemHotkey, Escape, Enter, Refuse,
};

Next MenuOpenPass(Driver& d) {
  if (mousePresent) {
    if (const std::optional<Next> next = MouseEvents(d)) return *next;
  }
  const KeyCode key = ReadKey();
  if (key.empty() && !AltKeyDown()) return Next::MenuOpen;
  for (KeyRow row : kMenuOpenKeys) {
    if (const std::optional<Next> next = row(d, key)) return *next;
  }
  return Next::MenuOpen;
}

void Exit(Driver& d) {
  if (mousePresent) {
    MouseHide();
    MouseWaitRelease();
  }
  CopyScreenPage(kEntrySnapshotPage, 0);
  DrawMenuBar(d.menuText, 0);
  Locate(d.cursorRow, d.cursorCol);
  SetColor(deskFore, deskBack);
}

Next Step(Driver& d, Next next) {
  switch (next) {
    case Next::AltMode: return AltMode(d);
    case Next::Open: return Open(d);
    case Next::MenuOpen: return MenuOpenPass(d);
    case Next::Exit: break;
  }
  return Next::Exit;
}

}  // namespace

char AltLetter(int scanCode) {
  if (scanCode < kFirstAltScan || scanCode > kLastAltScan) return ' ';
  return altLetterTable[static_cast<std::size_t>(scanCode - kFirstAltScan)];
}

void ErrorBeep() { Tone(1000, 0.25); }

void SetMenuHelp(MenuHelpRoutine routine) { menuHelpRoutine = routine; }

void MenuDriver(MenuTextTable& menuText, const HelpTextTable& helpText,
                const ItemCountArray& itemCount, const ItemStateTable& itemState, int& selMenu,
                int& selItem) {
  if (!MenuTablesHold(menuText, helpText, itemCount, itemState)) {
    ErrorBeep();
    selItem = 0;
    return;
  }
  Driver d(menuText, helpText, itemCount, itemState, selMenu, selItem);
  Next next = Entry(d);
  while (next != Next::Exit) next = Step(d, next);
  Exit(d);
}

}  // namespace varquen
