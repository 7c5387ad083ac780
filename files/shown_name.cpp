/*
 * Turns a file name into the bytes to display, converting it to code page 437 only when the whole
 * name is well-formed UTF-8. The check walks the name character by character, and one broken
 * sequence leaves all of it unconverted.
 */
#include "files/shown_name.h"

#include <string_view>

#include <varquen/platform/cp437.h>

namespace varquen {
namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the UTF-8 character starting at `text`, or 0 when it is broken.
std::size_t Utf8Length(std::string_view text) {
  // `text` must not be empty; the loop in IsUtf8 sees to that.
  const auto c = static_cast<unsigned char>(text[0]);
  std::size_t length = c < 0x80                 ? 1
                       : c >= 0xC2 && c <= 0xDF ? 2
                       : c >= 0xE0 && c <= 0xEF ? 3
                       : c >= 0xF0 && c <= 0xF4 ? 4
                                                : 0;
  // Comes before the loop, which would otherwise read past the end of a name cut off inside a
  // character.
  if (length == 0 || length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i)
    if (!IsContinuation(static_cast<unsigned char>(text[i]))) return 0;
  const auto c1 = static_cast<unsigned char>(text.size() > 1 ? text[1] : 0);
  if ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 >= 0xA0) || (c == 0xF0 && c1 < 0x90) ||
      (c == 0xF4 && c1 >= 0x90))
    return 0;  // overlong forms, surrogates, beyond U+10FFFF
  return length;
}

bool IsUtf8(std::string_view text) {
  while (!text.empty()) {
    const std::size_t length = Utf8Length(text);
    if (length == 0) return false;
    text.remove_prefix(length);
  }
  return true;
}

}  // namespace

std::string ShownName(const std::string& name) { return IsUtf8(name) ? Cp437(name) : name; }

}  // namespace varquen
