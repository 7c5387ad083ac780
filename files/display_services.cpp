#include <algorithm>

#include <varquen/console/color_scheme.h>
#include <varquen/console/mouse.h>
#include <varquen/console/text_screen.h>
#include <varquen/files/display_services.h>

#include "files/font_8x8.h"

namespace varquen {
namespace {

constexpr int kScreenCells = 2000;
// Where the PC's ROM keeps its 8x8 font; the upper half follows it here.
constexpr std::int32_t kFontSegment = 0xF000;
constexpr std::int32_t kFontOffset = 0xFA6E;
constexpr std::int32_t kUpperHalf = 128 * 8;
constexpr int kCharHeight = 16;  // the VGA text font
constexpr int kLastRow = 24;

// Display function 09h: the character and attribute in `count` cells from the cursor.
void WriteCharRepeated(int code, int attr, int count) {
  const int offset = ((CursorRow() - 1) * 80 + (CursorCol() - 1)) * 2;
  for (int i = 0; i < count && offset + 2 * i < kScreenCells * 2; ++i) {
    WriteScreenByte(offset + 2 * i, code);
    WriteScreenByte(offset + 2 * i + 1, attr);
  }
}

void DrawGlyphRow(int row, int col, int bits, const std::string& pixel) {
  Locate(row, col);
  for (int bit = 7; bit >= 0; --bit) {
    const std::string& piece = (bits >> bit) & 1 ? pixel : std::string(" ");
    // What would run past column 80 is left out, so nothing wraps onto the next row.
    const int room = 81 - CursorCol();
    if (room <= 0) return;
    PrintText(piece.substr(0, static_cast<std::size_t>(room)));
    if (static_cast<int>(piece.size()) >= room) return;
  }
}

}  // namespace

void FillScreen(int pattern) {
  PointerHidden hidden;
  int code = std::min(pattern + 175, 179);
  if (code == 179) code = 219;
  const int attr = pattern == 0 ? 0 : patternBack * 16 + patternFore;
  if (pattern == 0) code = ' ';
  Locate(1, 1);
  WriteCharRepeated(code, attr, kScreenCells);
}

void GetFontInfo(int selector, int& charHeight, int& lastRow, std::int32_t& fontSeg,
                 std::int32_t& fontOff) {
  charHeight = kCharHeight;
  lastRow = kLastRow;
  fontSeg = selector == 3 || selector == 4 ? kFontSegment : 0;
  fontOff = selector == 3 ? kFontOffset : selector == 4 ? kFontOffset + kUpperHalf : 0;
}

int FontByte(std::int32_t fontSeg, std::int32_t fontOff) {
  const std::int64_t index = (static_cast<std::int64_t>(fontSeg) - kFontSegment) * 16 +
                             (static_cast<std::int64_t>(fontOff) - kFontOffset);
  if (index < 0 || index >= static_cast<std::int64_t>(kFont8x8.size())) return 0;
  return kFont8x8[static_cast<std::size_t>(index)];
}

void BigChar(const std::string& ch, const std::string& pixel) {
  const int r0 = CursorRow(), c0 = CursorCol();
  Locate(r0, c0);
  ShowCursor(0);
  const int code = ch.empty() ? 0 : static_cast<unsigned char>(ch[0]);
  int charHeight = 0, lastRow = 0;
  std::int32_t fontSeg = 0, fontOff = 0;
  GetFontInfo(3, charHeight, lastRow, fontSeg, fontOff);
  for (int r = 0; r < 8 && r0 + r <= 25; ++r)
    DrawGlyphRow(r0 + r, c0, FontByte(fontSeg, fontOff + 8 * code + r), pixel);
  Locate(r0, c0);
}

void BigText(const std::string& text, const std::string& pixel) {
  int r0 = CursorRow();
  int c = 1;
  for (char ch : text) {
    if (c > 80) break;  // the rest of the banner line would be off the screen
    Locate(r0, c);
    ShowCursor(0);
    BigChar(std::string(1, ch), pixel);
    c += 8;
  }
  if (r0 + 16 <= 25) r0 += 8;
  Locate(r0, 1);
  ShowCursor(0);
}

}  // namespace varquen
