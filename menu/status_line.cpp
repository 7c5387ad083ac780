#include <varquen/console/color_scheme.h>
#include <varquen/console/mouse.h>
#include <varquen/console/screen_routines.h>
#include <varquen/console/text_screen.h>
#include <varquen/menu/status_line.h>

namespace varquen {
namespace {

constexpr int kStatusRow = 25;
constexpr std::size_t kStatusWidth = 79;  // column 80 is written directly

}  // namespace

void StatusLine(const std::string& text) {
  PointerHidden hidden;
  const int row = CursorRow(), col = CursorCol();
  Locate(kStatusRow, 1);
  ShowCursor(0);
  SetColor(boxFore, statusColor);
  if (!text.empty()) {
    if (text != "-") PrintText(text.substr(0, kStatusWidth));
    while (CursorCol() != 80) PrintText(" ");
    PutCell(kStatusRow, 80, ' ', 16 * statusColor + boxFore, 0, 0);
  }
  Locate(row, col);
}

}  // namespace varquen
