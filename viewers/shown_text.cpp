#include "viewers/shown_text.h"

#include <varquen/platform/cp437.h>

namespace varquen {
namespace {

// The length of the UTF-8 sequence that starts with `lead`, or 0 when it cannot start one.
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Decodes one character at `pos`; false on a malformed one. `cut` is set when the bytes end
// inside an otherwise well-formed character.
bool DecodeOne(std::string_view s, std::size_t pos, char32_t& ch, std::size_t& length, bool& cut) {
  const auto lead = static_cast<unsigned char>(s[pos]);
  length = SequenceLength(lead);
  if (length == 0) return false;
  if (length == 1) {
    ch = lead;
    return true;
  }
  ch = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if (pos + k >= s.size()) {
      cut = true;
      return true;
    }
    const auto c = static_cast<unsigned char>(s[pos + k]);
    if ((c & 0xC0) != 0x80) return false;
    ch = ch << 6 | (c & 0x3F);
  }
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  return ch >= kSmallest[length] && ch <= 0x10FFFF && (ch < 0xD800 || ch > 0xDFFF);
}

// The characters of valid UTF-8 as CP437, or false when the bytes are not valid UTF-8.
bool DecodeUtf8(std::string_view s, std::string& out, bool& nonAscii) {
  for (std::size_t pos = 0; pos < s.size();) {
    char32_t ch = 0;
    std::size_t length = 0;
    bool cut = false;
    if (!DecodeOne(s, pos, ch, length, cut)) return false;
    if (cut) return true;
    if (ch >= 0x80) nonAscii = true;
    const int code = UnicodeToCp437(ch);
    out += code < 0 ? '?' : static_cast<char>(code);
    pos += length;
  }
  return true;
}

}  // namespace

std::optional<std::string> ShownUtf8(std::string_view bytes) {
  bool nonAscii = false;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    char32_t ch = 0;
    std::size_t length = 0;
    bool cut = false;
    if (!DecodeOne(bytes, pos, ch, length, cut)) return std::nullopt;
    if (cut) break;
    nonAscii = nonAscii || ch >= 0x80;
    pos += length;
  }
  if (!nonAscii) return std::nullopt;
  return std::string(bytes.substr(0, pos));
}

std::string ShownText(std::string_view bytes) {
  std::string decoded;
  bool nonAscii = false;
  if (DecodeUtf8(bytes, decoded, nonAscii) && nonAscii) return decoded;
  return std::string(bytes);
}

}  // namespace varquen
