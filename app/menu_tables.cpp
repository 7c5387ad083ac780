// The declared menus as the menu tables: '&' hotkeys in the bracket notation, texts in
// code page 437, help lines, and the item states taken from the program's state.
#include "app/menu_tables.h"

#include <algorithm>
#include <stdexcept>

#include <varquen/app/application.h>
#include <varquen/app/text.h>
#include <varquen/menu/menu_globals.h>

namespace varquen::app {
namespace {

constexpr std::size_t kMostMenus = 8;
constexpr std::size_t kMostItems = 22;  // rows 3 to 24 of a pull-down
// Eight slots of 10 columns fill the 80 columns of the bar.
constexpr std::size_t kSlotWidth = 10;
constexpr std::size_t kLongestHelp = 69;
// Marks a separator item, and also stands for an empty help line.
constexpr char kSeparator[] = "-";

[[noreturn]] void Refuse(const std::string& what, std::string_view text) {
  throw std::invalid_argument("menu text \"" + std::string(text) + "\": " + what);
}

// The length of the UTF-8 sequence that starts with `lead`.
std::size_t SequenceLength(unsigned char lead) {
  return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

}  // namespace

// Builds the notation in UTF-8 and converts it once at the end, so the hotkey becomes a single
// screen character whatever its length in UTF-8.
NotatedText ToNotation(std::string_view utf8) {
  std::string marked;
  bool hotkey = false;
  for (std::size_t i = 0; i < utf8.size();) {
    const char c = utf8[i];
    // Brackets mark the hotkey in the notation, so the text may hold none. The '&' case is needed
    // because the hotkey branch below would step over the bracket unseen.
    if (c == '(' || c == ')' ||
        (c == '&' && i + 1 < utf8.size() && (utf8[i + 1] == '(' || utf8[i + 1] == ')')))
      Refuse("a menu cannot show brackets", utf8);
    // A doubled '&' is tested before the hotkey rules and does not count as one: "R&&D" becomes
    // "R&D".
    if (c != '&' || (i + 1 < utf8.size() && utf8[i + 1] == '&')) {
      marked += c;
      i += c == '&' ? 2 : 1;
      continue;
    }
    if (hotkey) Refuse("more than one '&'", utf8);
    if (i + 1 >= utf8.size()) Refuse("'&' at the end", utf8);
    // The hotkey may take several bytes, and cutting between them would break the character.
    const std::size_t n = SequenceLength(static_cast<unsigned char>(utf8[i + 1]));
    marked += "(" + std::string(utf8.substr(i + 1, n)) + ")";
    hotkey = true;
    i += 1 + n;
  }
  if (!hotkey) marked = "()" + marked;
  NotatedText notated{ScreenText(marked), 0};
  // Always found: either a hotkey was bracketed above or "()" was put in front.
  const std::size_t open = notated.text.find('(');
  if (notated.text[open + 1] != ')') notated.hotkey = notated.text[open + 1];
  return notated;
}

std::string MenuTitle(std::string_view utf8) {
  const NotatedText title = ToNotation(utf8);
  // Refuses a missing hotkey (0) and lower case as well: "&file" fails, "&File" passes.
  if (title.hotkey < 'A' || title.hotkey > 'Z')
    Refuse("a title's hotkey is one of A to Z, reached with ALT", utf8);
  const std::size_t shown = title.text.size() - 2;  // the brackets take no room
  // Must come before the subtraction below, which is unsigned and would wrap for a longer title.
  // "&File" shows 4 characters and gets 2 blanks; a title of 8 gets 1 and one of 9 none.
  if (shown > kSlotWidth - 1) Refuse("a title has at most 9 characters", utf8);
  // Two blanks before the word where the slot has room, as the toolkit's own menus do.
  return std::string(std::min<std::size_t>(2, kSlotWidth - 1 - shown), ' ') + title.text;
}

std::string HelpLine(std::string_view utf8) {
  if (utf8.empty()) return kSeparator;
  std::string line = ScreenText(utf8);
  // Cut after conversion, when each character is one byte, so no UTF-8 sequence is split.
  if (line.size() > kLongestHelp) line.resize(kLongestHelp);
  return line;
}

void FillMenuTables(const std::vector<Menu>& menus, MenuSet& tables) {
  if (menus.empty() || menus.size() > kMostMenus)
    throw std::invalid_argument("a menu bar holds 1 to 8 menus");
  // maxItems is never below the number of menus: 8 menus of at most 5 items give 8.
  std::size_t most = menus.size();
  for (const Menu& menu : menus) {
    if (menu.items.empty() || menu.items.size() > kMostItems)
      Refuse("a menu holds 1 to 22 items", menu.title);
    most = std::max(most, menu.items.size());
  }
  // CreateMenuTables is handed no sizes, so the globals are set first. A text refused further down
  // throws with them already changed, which is why the Application constructor puts them back.
  numMenus = static_cast<int>(menus.size());
  maxItems = static_cast<int>(most);
  CreateMenuTables(tables);
  for (int m = 1; m <= numMenus; ++m) {
    const Menu& menu = menus[static_cast<std::size_t>(m - 1)];
    tables.menuText(0, m) = MenuTitle(menu.title);
    tables.itemCount(m) = static_cast<int>(menu.items.size());
    for (int j = 1; j <= tables.itemCount(m); ++j) {
      const MenuItem& item = menu.items[static_cast<std::size_t>(j - 1)];
      // A separator skips ToNotation, and its own help text is ignored.
      const bool separator = item.text == kSeparator;
      tables.menuText(m, j) = separator ? kSeparator : ToNotation(item.text).text;
      tables.helpText(m, j) = separator ? kSeparator : HelpLine(item.help);
    }
  }
}

void UpdateItemStates(const std::vector<Menu>& menus, MenuSet& tables) {
  for (std::size_t m = 0; m < menus.size(); ++m) {
    for (std::size_t j = 0; j < menus[m].items.size(); ++j) {
      const MenuItem& item = menus[m].items[j];
      int state = kItemNormal;
      // An item without an `enabled` function counts as available. Unavailable wins over a toggle,
      // whose on or off state is then not passed on.
      if (item.enabled && !item.enabled()) {
        state = kItemUnavailable;
      } else if (item.toggle) {
        state = *item.toggle ? kItemToggleOn : kItemToggleOff;
      }
      tables.itemState(static_cast<int>(m) + 1, static_cast<int>(j) + 1) = state;
    }
  }
}

MenuItem Separator() { return MenuItem{.text = kSeparator}; }

}  // namespace varquen::app
