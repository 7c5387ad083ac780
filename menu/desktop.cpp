/*
 * Draws the fixed parts of the text desktop: the frame, centred titles and scroll bars. Each
 * drawing function first opens a DecorationScope, so it can move the cursor and change colours
 * freely. Its destructor then leaves the cursor position as found and deskFore on deskBack as the
 * current colours.
 */
#include <cmath>
#include <optional>

#include <varquen/console/color_scheme.h>
#include <varquen/console/mouse.h>
#include <varquen/console/rounding.h>
#include <varquen/console/screen_routines.h>
#include <varquen/console/text_screen.h>
#include <varquen/dialogs/box.h>
#include <varquen/menu/desktop.h>

namespace varquen {
namespace {

constexpr int kTrack = 178;
constexpr int kUpArrow = 24, kDownArrow = 25, kRightArrow = 26, kLeftArrow = 27;

// Records the cursor and hides the pointer; on leaving puts both back and sets the
// desktop colours.
class DecorationScope {
 public:
  DecorationScope() : row_(CursorRow()), col_(CursorCol()) {}
  ~DecorationScope() {
    Locate(row_, col_);
    // Reset by hand because a member is otherwise destroyed only after this body, which would be
    // after SetColor.
    hidden_.reset();
    SetColor(deskFore, deskBack);
  }
  DecorationScope(const DecorationScope&) = delete;
  DecorationScope& operator=(const DecorationScope&) = delete;

 private:
  // Declared before row_ and col_, so it is constructed before the cursor position is read.
  std::optional<PointerHidden> hidden_{std::in_place};
  int row_, col_;
};

int ArrowAttribute() { return 16 * boxBack + boxFore; }

}  // namespace

void DrawDesktopFrame() {
  DecorationScope scope;
  SetColor(boxBack, deskBack);
  Locate(2, 1);
  PrintText(Glyphs(218, 1) + Glyphs(196, 78) + Glyphs(191, 1));
  for (int row = 3; row <= 23; ++row) {
    Locate(row, 1);
    PrintText(Glyphs(179, 1));
    Locate(row, 80);
    PrintText(Glyphs(179, 1));
  }
  Locate(24, 1);
  PrintText(Glyphs(192, 1) + Glyphs(196, 78) + Glyphs(217, 1));
}

void CenterTitle(const std::string& text, int row, int reverse) {
  DecorationScope scope;
  if (reverse == 1) {
    SetColor(deskBack, boxBack);
  } else {
    SetColor(boxBack, deskBack);
  }
  const int length = static_cast<int>(text.size());
  // Halves round to the even column: 8 characters start at 35, 9 at 34 (from 34.5). Up to 76
  // characters give column 1 or more.
  Locate(row, RoundHalfEven((80.0 - length) / 2.0 - 1.0));
  PrintText(text);
}

// `length` counts the track alone, so the bar takes length + 2 rows: row 3 with length 10 puts
// arrows on rows 3 and 14.
void DrawVScrollBar(int row, int col, int length) {
  DecorationScope scope;
  Locate(row, col);
  ShowCursor(0);
  PutCell(row, col, kUpArrow, ArrowAttribute(), 0, 0);
  SetColor(boxBack, boxFore);
  for (int i = 1; i <= length; ++i) {
    Locate(row + i, col);
    PrintText(Glyphs(kTrack, 1));
  }
  PutCell(row + length + 1, col, kDownArrow, ArrowAttribute(), 0, 0);
}

void DrawHScrollBar(int row, int col, int length) {
  DecorationScope scope;
  Locate(row, col);
  ShowCursor(0);
  PutCell(row, col, kLeftArrow, ArrowAttribute(), 0, 0);
  SetColor(boxBack, boxFore);
  Locate(row, col + 1);
  PrintText(Glyphs(kTrack, length));
  PutCell(row, col + length + 1, kRightArrow, ArrowAttribute(), 0, 0);
}

}  // namespace varquen
