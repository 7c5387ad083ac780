// The notation of titles and item texts: "(" before the hotkey letter, ")" after it,
// "()" for no hotkey, "-" for a separator; and the widening of a menu's items.
#pragma once

#include <optional>
#include <string>

#include <varquen/export.h>
#include <varquen/menu/menu_set.h>

VARQUEN_PUBLIC_BEGIN
namespace varquen {

// A separator's text once its menu has been widened.
inline constexpr const char* kSeparatorText = " - ";

bool IsSeparator(const std::string& itemText);

// The character after the first "(" (")" for an item written "()"), or ")" for a text with
// no bracket, so that every title and item stands for exactly one hotkey position.
char HotkeyOf(const std::string& text);

// Puts a space before and after every item of menu m that lacks one, then pads all but
// the separators to the longest; returns that length (brackets counted). Widening a
// widened menu changes nothing.
int WidenMenuItems(MenuTextTable& menuText, int m, int count);

struct Pen {
  int fore = 0;
  int back = 0;
};

// Prints text at the cursor one character at a time, brackets left out, in `text` colours;
// with a hotkey pen the character between the brackets is in those colours instead.
// With onlyRow non-zero nothing is printed once the cursor has left that row.
void PrintNotated(const std::string& text, Pen textPen, std::optional<Pen> hotkeyPen,
                  int onlyRow = 0);

}  // namespace varquen
VARQUEN_PUBLIC_END
