/*
 * Clamps text lengths and box corners to the screen's bounds, and sounds the refusal beep.
 */
#include "dialogs/dialog_fit.h"

#include <algorithm>

#include <varquen/console/timing.h>

namespace varquen {

void RefuseWithBeep() { Tone(1000, 0.25); }

std::string CutTo(const std::string& text, int length) {
  return text.substr(0, static_cast<std::size_t>(std::max(length, 0)));
}

Corner FitCorner(Corner wanted, int bottomOffset, int width) {
  // Offset 6 and width 40 turn (22, 50) into (18, 37).
  return {std::max(1, std::min(wanted.row, kLowestBottomRow - bottomOffset)),
          std::max(1, std::min(wanted.col, kLastWallCol - width - 1))};
}

}  // namespace varquen
