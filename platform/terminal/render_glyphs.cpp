#include "platform/terminal/render_glyphs.h"

#include <array>

#include <varquen/platform/cp437.h>

namespace varquen::terminal {
namespace {

// The fallback column for every code outside printable ASCII: the ASCII stand-in and, where
// the DEC special graphics set draws the glyph (or a close shape), its character there.
// Double and mixed box lines fall back to the single lines of the same shape.
struct Fallback {
  std::uint8_t code;
  char ascii;
  char dec;  // 0: no DEC graphics character
};

constexpr Fallback kFallbacks[] = {
    {0, ' ', 0},     {1, 'o', 0},     {2, 'o', 0},     {3, '*', 0},     {4, '*', '`'},
    {5, '*', 0},     {6, '*', 0},     {7, '*', '~'},   {8, '#', 0},     {9, 'o', 0},
    {10, '#', 0},    {11, 'o', 0},    {12, '+', 0},    {13, 'd', 0},    {14, 'd', 0},
    {15, '*', 0},    {16, '>', 0},    {17, '<', 0},    {18, '|', 0},    {19, '!', 0},
    {20, 'P', 0},    {21, 'S', 0},    {22, '_', 0},    {23, '|', 0},    {24, '^', 0},
    {25, 'v', 0},    {26, '>', 0},    {27, '<', 0},    {28, 'L', 0},    {29, '-', 0},
    {30, '^', 0},    {31, 'v', 0},    {127, '^', 0},   {128, 'C', 0},   {129, 'u', 0},
    {130, 'e', 0},   {131, 'a', 0},   {132, 'a', 0},   {133, 'a', 0},   {134, 'a', 0},
    {135, 'c', 0},   {136, 'e', 0},   {137, 'e', 0},   {138, 'e', 0},   {139, 'i', 0},
    {140, 'i', 0},   {141, 'i', 0},   {142, 'A', 0},   {143, 'A', 0},   {144, 'E', 0},
    {145, 'a', 0},   {146, 'A', 0},   {147, 'o', 0},   {148, 'o', 0},   {149, 'o', 0},
    {150, 'u', 0},   {151, 'u', 0},   {152, 'y', 0},   {153, 'O', 0},   {154, 'U', 0},
    {155, 'c', 0},   {156, 'L', '}'}, {157, 'Y', 0},   {158, 'P', 0},   {159, 'f', 0},
    {160, 'a', 0},   {161, 'i', 0},   {162, 'o', 0},   {163, 'u', 0},   {164, 'n', 0},
    {165, 'N', 0},   {166, 'a', 0},   {167, 'o', 0},   {168, '?', 0},   {169, '-', 0},
    {170, '-', 0},   {171, '%', 0},   {172, '%', 0},   {173, '!', 0},   {174, '<', 0},
    {175, '>', 0},   {176, ':', 'a'}, {177, '%', 'a'}, {178, '#', 'a'}, {179, '|', 'x'},
    {180, '+', 'u'}, {181, '+', 'u'}, {182, '+', 'u'}, {183, '+', 'k'}, {184, '+', 'k'},
    {185, '+', 'u'}, {186, '|', 'x'}, {187, '+', 'k'}, {188, '+', 'j'}, {189, '+', 'j'},
    {190, '+', 'j'}, {191, '+', 'k'}, {192, '+', 'm'}, {193, '+', 'v'}, {194, '+', 'w'},
    {195, '+', 't'}, {196, '-', 'q'}, {197, '+', 'n'}, {198, '+', 't'}, {199, '+', 't'},
    {200, '+', 'm'}, {201, '+', 'l'}, {202, '+', 'v'}, {203, '+', 'w'}, {204, '+', 't'},
    {205, '=', 'q'}, {206, '+', 'n'}, {207, '+', 'v'}, {208, '+', 'v'}, {209, '+', 'w'},
    {210, '+', 'w'}, {211, '+', 'm'}, {212, '+', 'm'}, {213, '+', 'l'}, {214, '+', 'l'},
    {215, '+', 'n'}, {216, '+', 'n'}, {217, '+', 'j'}, {218, '+', 'l'}, {219, '#', 0},
    {220, '_', 's'}, {221, '[', 0},   {222, ']', 0},   {223, '~', 'o'}, {224, 'a', 0},
    {225, 'B', 0},   {226, 'G', 0},   {227, 'p', '{'}, {228, 'S', 0},   {229, 's', 0},
    {230, 'u', 0},   {231, 't', 0},   {232, 'F', 0},   {233, 'T', 0},   {234, 'O', 0},
    {235, 'd', 0},   {236, '8', 0},   {237, 'f', 0},   {238, 'e', 0},   {239, 'n', 0},
    {240, '=', 0},   {241, '+', 'g'}, {242, '>', 'z'}, {243, '<', 'y'}, {244, '(', 0},
    {245, ')', 0},   {246, '/', 0},   {247, '~', 0},   {248, 'o', 'f'}, {249, '.', '~'},
    {250, '.', '~'}, {251, 'v', 0},   {252, 'n', 0},   {253, '2', 0},   {254, '#', 0},
    {255, ' ', 0},
};

// Both start as zeros, which mean different things: in `ascii` a code that was forgotten, in `dec`
// a code without a DEC character.
struct FallbackColumn {
  std::array<char, 256> ascii{};
  std::array<char, 256> dec{};
};

constexpr FallbackColumn BuildFallbackColumn() {
  FallbackColumn column;
  for (int code = 32; code < 127; ++code) column.ascii[code] = static_cast<char>(code);
  for (const Fallback& f : kFallbacks) {
    column.ascii[f.code] = f.ascii;
    column.dec[f.code] = f.dec;
  }
  return column;
}

constexpr FallbackColumn kColumn = BuildFallbackColumn();

// Every code has a printable stand-in, checked when the table is compiled.
constexpr bool EveryStandInIsPrintable() {
  // A code left out of kFallbacks still holds 0 here and so stops the build.
  for (char c : kColumn.ascii) {
    if (c < 32 || c > 126) return false;
  }
  return true;
}
static_assert(EveryStandInIsPrintable(), "a CP437 code lacks its ASCII stand-in");

// While DEC graphics is in effect, bytes 0x5F-0x7E show line pieces instead of ASCII.
// The Linux console also draws arrows and a block for + , - . 0 there.
constexpr bool NeedsAsciiSet(char c) {
  // These bytes must be written with ASCII in effect; the others look the same in either set and
  // need no switch. So 'A' can go out at any time, but 'q' would show as a horizontal line.
  return (c >= 0x5F && c <= 0x7E) || c == '+' || c == ',' || c == '-' || c == '.' || c == '0';
}

GlyphOut SingleByte(char c, Charset charset) {
  GlyphOut out;
  out.bytes[0] = c;
  out.size = 1;
  out.charset = charset;
  return out;
}

}  // namespace

// The table has an entry for each value of the 8-bit index, so no range check is needed.
char AsciiStandIn(std::uint8_t code) { return kColumn.ascii[code]; }

char DecGraphicsChar(std::uint8_t code) { return kColumn.dec[code]; }

GlyphOut GlyphFor(GlyphSet set, std::uint8_t code) {
  switch (set) {
    case GlyphSet::Unicode: {
      std::string utf8;
      AppendUtf8(utf8, Cp437ToUnicode(code));
      GlyphOut out;
      // `bytes` holds 4 and is not checked here. CP437's characters take at most 3 bytes in UTF-8:
      // code 196, U+2500, becomes E2 94 80. The charset stays Any.
      for (char c : utf8) out.bytes[out.size++] = c;
      return out;
    }
    case GlyphSet::DecGraphics:
      if (char dec = DecGraphicsChar(code)) return SingleByte(dec, Charset::DecGraphics);
      return SingleByte(AsciiStandIn(code),
                        NeedsAsciiSet(AsciiStandIn(code)) ? Charset::Ascii : Charset::Any);
    // Leaves the switch for the plain return below, where Any is enough because this set never
    // switches to DEC graphics.
    case GlyphSet::Ascii: break;
  }
  return SingleByte(AsciiStandIn(code), Charset::Any);
}

// Keys compare only within one set. Outside Unicode, 0x100 marks a DEC character, so that the
// letter 'q' (0x71) and the line drawn by the same byte (0x171) stay apart. Codes 196 and 205
// share 0x171 in DEC graphics, but differ in ASCII as '-' and '='.
std::uint32_t GlyphKey(GlyphSet set, std::uint8_t code) {
  if (set == GlyphSet::Unicode) return Cp437ToUnicode(code);
  GlyphOut out = GlyphFor(set, code);
  auto byte = static_cast<std::uint8_t>(out.bytes[0]);
  return out.charset == Charset::DecGraphics ? 0x100u | byte : byte;
}

}  // namespace varquen::terminal
