#include <varquen/platform/message_text.h>

namespace varquen {
namespace {

bool Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the valid UTF-8 sequence of a printable character at the start of `s`, or 0
// (a control, a C1 control, an overlong form, a surrogate, a broken or cut sequence).
std::size_t PrintableLength(std::string_view s) {
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char c = at(0);
  if (c >= 0x20 && c < 0x7F) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (c == 0xC2) {
    length = 2, low = 0xA0;  // U+0080-U+009F are the C1 controls
  } else if (c > 0xC2 && c <= 0xDF) {
    length = 2;
  } else if (c == 0xE0) {
    length = 3, low = 0xA0;
  } else if (c == 0xED) {
    length = 3, high = 0x9F;  // no surrogates
  } else if (c >= 0xE1 && c <= 0xEF) {
    length = 3;
  } else if (c == 0xF0) {
    length = 4, low = 0x90;
  } else if (c >= 0xF1 && c <= 0xF3) {
    length = 4;
  } else if (c == 0xF4) {
    length = 4, high = 0x8F;
  } else {
    return 0;
  }
  if (s.size() < length || at(1) < low || at(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (!Continuation(at(i))) return 0;
  return length;
}

}  // namespace

std::string MessageText(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string shown;
  shown.reserve(text.size());
  while (!text.empty()) {
    if (const std::size_t n = PrintableLength(text)) {
      shown.append(text.substr(0, n));
      text.remove_prefix(n);
      continue;
    }
    const auto c = static_cast<unsigned char>(text.front());
    shown += "\\x";
    shown += kHex[c >> 4];
    shown += kHex[c & 15];
    text.remove_prefix(1);
  }
  return shown;
}

}  // namespace varquen
