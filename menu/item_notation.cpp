/*
 * Handles item texts in which parentheses mark the hotkey letter: finds that letter, pads a menu's
 * items to one width and prints them without the parentheses.
 */
#include <algorithm>

#include <varquen/console/text_screen.h>
#include <varquen/menu/item_notation.h>

namespace varquen {

bool IsSeparator(const std::string& itemText) { return itemText == kSeparatorText; }

// Returns ')' when no letter is marked: for "()Save", a text without "(" or one ending in it.
char HotkeyOf(const std::string& text) {
  const auto open = text.find('(');
  if (open == std::string::npos || open + 1 >= text.size()) return ')';
  return text[open + 1];
}

int WidenMenuItems(MenuTextTable& menuText, int m, int count) {
  int width = 0;
  for (int j = 1; j <= count; ++j) {
    std::string& t = menuText(m, j);
    if (t.empty() || t.front() != ' ') t.insert(t.begin(), ' ');
    if (t.back() != ' ') t.push_back(' ');
    width = std::max(width, static_cast<int>(t.size()));
  }
  for (int j = 1; j <= count; ++j) {
    std::string& t = menuText(m, j);
    // The width counts the parentheses too: " (C)ut " is 7 and grows to 8 beside " C(o)py ".
    if (!IsSeparator(t) && static_cast<int>(t.size()) < width)
      t.append(static_cast<std::size_t>(width) - t.size(), ' ');
  }
  return width;
}

void PrintNotated(const std::string& text, Pen textPen, std::optional<Pen> hotkeyPen, int onlyRow) {
  SetColor(textPen.fore, textPen.back);
  for (char c : text) {
    // Checked before each character, so text that wraps stops there; 0 sets no limit.
    if (onlyRow != 0 && CursorRow() != onlyRow) return;
    if (c == '(') {
      if (hotkeyPen) SetColor(hotkeyPen->fore, hotkeyPen->back);
    } else if (c == ')') {
      if (hotkeyPen) SetColor(textPen.fore, textPen.back);
    } else {
      PrintText(std::string(1, c));
    }
  }
}

}  // namespace varquen
