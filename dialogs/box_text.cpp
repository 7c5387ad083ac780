/*
 * Measures, cuts, pads, prints and splits box text, with one path for UTF-8 and one for code page
 * 437. Padding cuts first and then measures what is left, so both steps must count columns alike.
 * No state is kept between calls.
 */
#include "dialogs/box_text.h"

#include <algorithm>
#include <string_view>

#include <varquen/console/text_screen.h>
#include <varquen/platform/cell_text.h>
#include <varquen/platform/cp437.h>

#include "platform/terminal/input_utf8.h"

namespace varquen {

int TextWidth(const std::string& text, TextEncoding encoding) {
  return encoding == TextEncoding::Utf8 ? TextColumns(text) : static_cast<int>(text.size());
}

std::string CutToColumns(const std::string& text, int columns, TextEncoding encoding) {
  // A negative count would turn into a huge size in the cast below and keep the whole text.
  columns = std::max(columns, 0);
  if (encoding == TextEncoding::Utf8) return std::string(Utf8Prefix(text, columns));
  return text.substr(0, static_cast<std::size_t>(columns));
}

std::string FitToColumns(const std::string& text, int columns, TextEncoding encoding) {
  std::string fitted = CutToColumns(text, columns, encoding);
  // The cut can stop short of the bound: three two-column characters cut to 5 take 4, so one space
  // follows.
  const int width = TextWidth(fitted, encoding);
  if (width < columns) fitted.append(static_cast<std::size_t>(columns - width), ' ');
  return fitted;
}

void PrintIn(const std::string& text, TextEncoding encoding) {
  if (encoding == TextEncoding::Utf8)
    PrintUtf8(text);
  else
    PrintText(text);
}

std::vector<std::string> SplitCharacters(const std::string& text, TextEncoding encoding) {
  std::vector<std::string> characters;
  if (encoding == TextEncoding::Cp437) {
    for (char c : text) characters.emplace_back(1, c);
    return characters;
  }
  for (std::string_view rest = text; !rest.empty();) {
    const terminal::Utf8Char c = terminal::DecodeUtf8(rest);
    const std::string_view bytes = rest.substr(0, c.length);
    // A broken byte, or a character that has a code page 437 code, starts its own entry whatever
    // its width.
    const bool joins = c.status == terminal::Utf8Char::Status::Char && UnicodeToCp437(c.cp) < 0 &&
                       CharacterColumns(c.cp) == 0;
    // A joining character at the very start has no entry to join, so it becomes the first one.
    if (joins && !characters.empty())
      characters.back() += bytes;
    else
      characters.emplace_back(bytes);
    rest.remove_prefix(c.length);
  }
  return characters;
}

std::string TypedCharacter(int code, TextEncoding encoding) {
  const std::string byte(1, static_cast<char>(code));
  return encoding == TextEncoding::Utf8 ? Cp437ToUtf8(byte) : byte;
}

}  // namespace varquen
