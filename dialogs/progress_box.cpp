/*
 * Paints a centred box with lines of text and a percentage bar in one pass, then sets the desktop
 * colours; it keeps no state, so progress is shown by calling it again with a new percentage.
 */
#include <algorithm>

#include <varquen/console/color_scheme.h>
#include <varquen/console/rounding.h>
#include <varquen/console/text_screen.h>
#include <varquen/dialogs/box.h>
#include <varquen/dialogs/progress_box.h>

#include "dialogs/box_text.h"
#include "dialogs/dialog_fit.h"

namespace varquen {
namespace {

constexpr int kNarrowest = 20;
constexpr int kMostLines = 17;  // the box keeps to the screen
constexpr char kFilled = '\xDB', kEmpty = '\xB0';

void DrawBar(int row, int col, int length, int percent) {
  // The division drops the fraction: 38 cells at 50 percent fill 19. The label then replaces cells
  // in the middle, so the length is unchanged; this needs percent within 0 to 100 and at least six
  // cells for " 100% ".
  const int filled = length * percent / 100;
  std::string bar = std::string(static_cast<std::size_t>(filled), kFilled) +
                    std::string(static_cast<std::size_t>(length - filled), kEmpty);
  const std::string label = " " + std::to_string(percent) + "% ";
  bar.replace((bar.size() - label.size()) / 2, label.size(), label);
  Locate(row, col);
  PrintText(bar);
}

}  // namespace

void DrawProgressBox(const std::string& title, const DialogLines& lines, int percent, int width) {
  DrawProgressBox(title, lines, percent, width, TextEncoding::Cp437);
}

void DrawProgressBox(const std::string& title, const DialogLines& lines, int percent, int width,
                     TextEncoding encoding) {
  width = std::clamp(width, kNarrowest, kWidestInterior);
  const int n = std::min(LineCount(lines), kMostLines);
  // Two frame rows, the lines, a blank, the bar and a blank make n + 5 rows: three lines give 8.5,
  // rounded to 8, so row 9.
  const int top = RoundHalfEven((25 - (n + 5)) / 2.0) + 1;
  const int left = RoundHalfEven((80 - (width + 3)) / 2.0) + 1;
  Locate(top, left);
  DrawBox(n + 3, width, 1, 2, CutToColumns(title, width - 3, encoding), encoding);
  for (int i = 1; i <= n; ++i) {
    Locate(top + i, left + 2);
    PrintIn(CutToColumns(LineAt(lines, i), width - 2, encoding), encoding);
  }
  DrawBar(top + n + 2, left + 2, width - 2, std::clamp(percent, 0, 100));
  SetColor(deskFore, deskBack);
}

}  // namespace varquen
