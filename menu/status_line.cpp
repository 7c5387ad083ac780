#include <functional>

#include <varquen/console/color_scheme.h>
#include <varquen/console/mouse.h>
#include <varquen/console/screen_routines.h>
#include <varquen/console/text_screen.h>
#include <varquen/menu/status_line.h>

namespace varquen {
namespace {

constexpr int kStatusRow = 25;
constexpr int kStatusWidth = 79;  // column 80 is written directly

// The status row for `text`: "" leaves it, "-" blanks it, any other is written by `print`
// from column 1 and the rest of the row blanked.
void WriteStatus(std::string_view text, const std::function<void()>& print) {
  PointerHidden hidden;
  const int row = CursorRow(), col = CursorCol();
  Locate(kStatusRow, 1);
  ShowCursor(0);
  SetColor(boxFore, statusColor);
  if (!text.empty()) {
    if (text != "-") print();
    while (CursorCol() != 80) PrintText(" ");
    PutCell(kStatusRow, 80, ' ', 16 * statusColor + boxFore, 0, 0);
  }
  Locate(row, col);
}

}  // namespace

void StatusLine(const std::string& text) {
  WriteStatus(text, [&] { PrintText(text.substr(0, static_cast<std::size_t>(kStatusWidth))); });
}

void StatusLineUtf8(std::string_view text) {
  WriteStatus(text, [&] { PrintUtf8(Utf8Prefix(text, kStatusWidth)); });
}

}  // namespace varquen
