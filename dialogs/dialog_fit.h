// Keeping a dialog whole on the screen: the beep of a refused call, texts cut to the room
// there is, and a corner moved up or left until the box and its shadow fit.
#pragma once

#include <string>

namespace varquen {

// A box with a right shadow keeps its right wall in column 78 at most (a shadow cell in
// column 80 would wrap) and its bottom border on row 24 at most (the shadow row is below).
constexpr int kWidestInterior = 76;  // interior columns of such a box starting in column 1
constexpr int kLowestBottomRow = 24;
constexpr int kLastWallCol = 78;

// The error beep, for a call whose arguments leave nothing sensible to show.
void RefuseWithBeep();

// The first `length` characters of text (all of it when it is shorter; none below 1).
std::string CutTo(const std::string& text, int length);

struct Corner {
  int row, col;
};
// The corner nearest (row, col) at which a box whose bottom border is `bottomOffset` rows
// below its top and whose interior is `width` columns wide keeps frame and shadow on the
// screen. The caller has checked that such a box fits at all.
Corner FitCorner(Corner wanted, int bottomOffset, int width);

}  // namespace varquen
