/*
 * Converts text between CP437 bytes and UTF-8, with Unicode code points as the step between. One
 * way, each byte is looked up by its index in two tables and the code point is encoded. The other
 * way, each decoded character is searched for in a sorted reverse table built from those same
 * tables. The two ways differ below 32: a byte there becomes a picture, while a control character
 * in UTF-8 stays the same byte.
 */
#include <algorithm>
#include <array>
#include <utility>

#include <varquen/platform/cp437.h>

#include "platform/terminal/input_utf8.h"

namespace varquen {
namespace {

// Indexed by the code itself, so the order is the mapping. Entry 0 is a plain space, so code 0
// comes back from a round trip as 32.
constexpr std::array<char16_t, 32> kLowPictures = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

// Indexed by code - 128: 0xB3 is entry 51, U+2502.
constexpr std::array<char16_t, 128> kHigh = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// (code point, CP437 code) for codes 128-255 and the pictures, sorted for lookup.
std::array<std::pair<char32_t, std::uint8_t>, 128 + 32> BuildReverse() {
  std::array<std::pair<char32_t, std::uint8_t>, 128 + 32> table{};
  for (int i = 0; i < 128; ++i) table[i] = {kHigh[i], static_cast<std::uint8_t>(128 + i)};
  // Starts at 1, since UnicodeToCp437 answers a space before it searches. Codes 1-31 fill slots
  // 128-158, which leaves 159 for code 127.
  for (int i = 1; i < 32; ++i) table[127 + i] = {kLowPictures[i], static_cast<std::uint8_t>(i)};
  table[159] = {0x2302, 127};
  std::sort(table.begin(), table.end());
  return table;
}

}  // namespace

char32_t Cp437ToUnicode(std::uint8_t code) {
  if (code < 32) return kLowPictures[code];
  if (code == 127) return 0x2302;
  if (code < 127) return code;
  return kHigh[code - 128];
}

// Returns -1 when CP437 has no such character; 0 is a valid result.
int UnicodeToCp437(char32_t ch) {
  if (ch < 128) return static_cast<int>(ch);
  // Built once, at the first lookup of a character beyond ASCII.
  static const auto reverse = BuildReverse();
  auto it =
      std::lower_bound(reverse.begin(), reverse.end(), std::pair<char32_t, std::uint8_t>{ch, 0});
  // lower_bound also stops at the next larger code point, so equality must be checked. The 0 in
  // the key sorts before every stored code.
  if (it != reverse.end() && it->first == ch) return it->second;
  return -1;
}

void AppendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    // U+2502 becomes E2 94 82.
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

std::string Cp437ToUtf8(std::string_view text) {
  std::string out;
  // Only a first guess: box-drawing characters take three bytes each.
  out.reserve(text.size() * 2);
  for (char c : text) AppendUtf8(out, Cp437ToUnicode(static_cast<std::uint8_t>(c)));
  return out;
}

std::string Cp437(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  while (!utf8.empty()) {
    const terminal::Utf8Char c = terminal::DecodeUtf8(utf8);
    const int code = c.status == terminal::Utf8Char::Status::Char ? UnicodeToCp437(c.cp) : -1;
    // Undecodable input and characters outside CP437 both become "?".
    out += code >= 0 ? static_cast<char>(code) : '?';
    utf8.remove_prefix(c.length);
  }
  return out;
}

}  // namespace varquen
