/*
 * The lead byte alone fixes the length, the top bits and the second byte's range, so the decoding
 * loop rejects every forbidden code point early and the finished value needs no range check.
 */
#include "platform/terminal/input_utf8.h"

#include <cstdint>

namespace varquen::terminal {
namespace {

struct LeadByte {
  std::size_t length;  // 0: not a lead byte
  char32_t bits;
  std::uint8_t low, high;  // allowed range of the second byte
};

LeadByte ReadLead(std::uint8_t b) {
  if (b < 0x80) return {1, b, 0, 0};
  if (b >= 0xC2 && b <= 0xDF) return {2, b & 0x1Fu, 0x80, 0xBF};
  if (b == 0xE0) return {3, 0, 0xA0, 0xBF};    // no overlong forms
  if (b == 0xED) return {3, 0xD, 0x80, 0x9F};  // no surrogates
  if (b >= 0xE1 && b <= 0xEF) return {3, b & 0x0Fu, 0x80, 0xBF};
  // A second byte below 0x90 would give a value under U+10000, which fits in three bytes.
  if (b == 0xF0) return {4, 0, 0x90, 0xBF};
  if (b >= 0xF1 && b <= 0xF3) return {4, b & 0x07u, 0x80, 0xBF};
  if (b == 0xF4) return {4, 4, 0x80, 0x8F};  // nothing above U+10FFFF
  return {0, 0, 0, 0};
}

}  // namespace

Utf8Char DecodeUtf8(std::string_view bytes) {
  const LeadByte lead = ReadLead(static_cast<std::uint8_t>(bytes[0]));
  if (lead.length == 0) return {Utf8Char::Status::Invalid, 0, 1};
  char32_t cp = lead.bits;
  for (std::size_t i = 1; i < lead.length; ++i) {
    if (i >= bytes.size()) return {Utf8Char::Status::NeedMore, 0, i};
    const auto b = static_cast<std::uint8_t>(bytes[i]);
    const std::uint8_t low = i == 1 ? lead.low : 0x80;
    const std::uint8_t high = i == 1 ? lead.high : 0xBF;
    // `i` counts only the bytes accepted so far: E2 82 41 gives length 2, leaving 41 to be read as
    // its own character.
    if (b < low || b > high) return {Utf8Char::Status::Invalid, 0, i};
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    cp = (cp << 6) | (b & 0x3Fu);
  }
  return {Utf8Char::Status::Char, cp, lead.length};
}

}  // namespace varquen::terminal
