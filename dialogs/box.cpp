/*
 * Draws framed boxes with an optional title and shadow, using the text screen's cursor and colours
 * as working state. DrawBox takes the cursor position as the top left corner, then prints the top
 * border, the side rows, the bottom border, the shadow below and finally the title. Afterwards the
 * box colours are selected and the cursor stands on the first inner cell.
 */
#include <algorithm>
#include <array>

#include <varquen/console/color_scheme.h>
#include <varquen/console/mouse.h>
#include <varquen/console/text_screen.h>
#include <varquen/dialogs/box.h>

#include "dialogs/box_text.h"

namespace varquen {
namespace {

constexpr int kShadowAttribute = 8;  // dark grey on black

struct FramePieces {
  std::string topLeft, topRight, bottomLeft, bottomRight, vertical, horizontal, beforeTitle,
      afterTitle;
};

// The eight pieces of a style; any style but 0, 1 and 2 has empty pieces, which print nothing.
FramePieces PiecesOf(int style) {
  static constexpr std::array<std::array<int, 8>, 3> kCodes = {{
      {32, 32, 32, 32, 32, 32, 32, 32},
      {218, 191, 192, 217, 179, 196, 180, 195},
      {201, 187, 200, 188, 186, 205, 181, 198},
  }};
  if (style < 0 || style > 2) return {};
  const auto& c = kCodes[static_cast<std::size_t>(style)];
  // The codes are passed by position, so each table row must keep the order of the FramePieces
  // members.
  return {Glyphs(c[0]), Glyphs(c[1]), Glyphs(c[2]), Glyphs(c[3]),
          Glyphs(c[4]), Glyphs(c[5]), Glyphs(c[6]), Glyphs(c[7])};
}

std::string Repeated(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// One horizontal border: corner, the walls, corner, each its own print.
void PrintBorder(const std::string& left, const FramePieces& p, int width,
                 const std::string& right) {
  PrintText(left);
  PrintText(Repeated(p.horizontal, width));
  PrintText(right);
}

void ShadowCells(int count) {
  for (int i = 0; i < count; ++i) ShadowCell();
}

}  // namespace

void ShadowCell() {
  // Prints the character already on the screen again in the shadow colour, so what lies beneath
  // stays readable; codes up to 32 become a space. The print moves the cursor on by one, which
  // lets ShadowCells simply repeat the call.
  const int ch = ScreenCharAt(CursorRow(), CursorCol());
  SetColor(kShadowAttribute, 0);
  PrintText(ch > 32 ? Glyphs(ch) : std::string(" "));
  SetColor(boxFore, boxBack);
}

void DrawBox(int height, int width, int style, int shadow, const std::string& title) {
  DrawBox(height, width, style, shadow, title, TextEncoding::Cp437);
}

void DrawBox(int height, int width, int style, int shadow, const std::string& title,
             TextEncoding encoding) {
  const FramePieces p = PiecesOf(style);
  const int r0 = CursorRow(), c0 = CursorCol();
  // A box in column 1 has no column to its left, so it is drawn without a shadow.
  const bool leftShadow = shadow == 1 && c0 > 1;
  const bool rightShadow = shadow == 2;
  {
    PointerHidden hidden;
    SetColor(boxFore, boxBack);
    Locate(r0, c0);
    ShowCursor(0);
    PrintBorder(p.topLeft, p, width, p.topRight);
    // With the corner on row 5 and height 4, the side rows are 6 to 9. Clear of the screen's right
    // edge, the bottom border then falls on row 10 with a left shadow and on row 9 without one.
    for (int j = 1; j <= height; ++j) {
      Locate(r0 + j, c0);
      if (leftShadow) {
        // Only the column moves; printing the shadow cell brings the cursor back to c0 for the
        // side wall.
        Locate(std::nullopt, c0 - 1);
        ShadowCell();
      }
      PrintText(p.vertical);
      PrintText(std::string(static_cast<std::size_t>(std::max(width, 0)), ' '));
      PrintText(p.vertical);
      if (rightShadow) ShadowCell();
    }
    // The bottom border goes below the side rows with a left shadow, else over the last one.
    if (leftShadow) {
      Locate(CursorRow() + 1, c0 - 1);
      ShadowCell();
    } else {
      Locate(CursorRow(), c0);
    }
    PrintBorder(p.bottomLeft, p, width, p.bottomRight);
    if (rightShadow) ShadowCell();
    // The row below is shifted by one column: a box from column 10 with width 20 covers 10 to 31,
    // and its shadow 9 to 30 on the left or 11 to 32 on the right.
    if (leftShadow) {
      Locate(CursorRow() + 1, c0 - 1);
      ShadowCells(width + 2);
    } else if (rightShadow) {
      Locate(CursorRow() + 1, c0 + 1);
      ShadowCells(width + 2);
    }
    SetColor(boxFore, boxBack);
    if (!title.empty()) {
      // The title overwrites the top border and is not shortened here, so the caller must keep it
      // within the width.
      Locate(r0, c0 + 2);
      PrintText(p.beforeTitle);
      PrintIn(title, encoding);
      PrintText(p.afterTitle);
    }
    Locate(r0 + 1, c0 + 1);
  }
}

std::string Glyphs(int code, int count) {
  return std::string(static_cast<std::size_t>(std::max(count, 0)), static_cast<char>(code));
}

void DrawSeparator(int row, int left, int width) {
  Locate(row, left);
  // The width leaves out both ends, as in DrawBox, so the same value reaches from wall to wall.
  PrintText(Glyphs(195) + Glyphs(196, width) + Glyphs(180));
}

}  // namespace varquen
