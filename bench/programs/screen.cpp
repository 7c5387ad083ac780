// The benchmark program: a colourful screen with a pull-down of 18 rows whose 18-cell
// highlight bar is driven by keys: c changes one cell, j / k move the bar down / up one row,
// f changes every cell, q quits.
// Between keys it polls as the toolkit's routines do (ALT state, key, mouse).
#include <string>

#include <varquen/app/program.h>
#include <varquen/console/console.h>

namespace varquen {
namespace {

constexpr int kBarLeft = 10, kBarWidth = 18, kBarTop = 4, kBarBottom = 21;
constexpr int kBoxAttr = 0x70, kBarAttr = 0x0F;  // black on grey; bright white on black

// Runs of colour as a DOS screen has them: the foreground changes every 5 columns, the
// background every 10, and the pattern moves from row to row.
int CellAttr(int row, int col, int shift) {
  const int fore = ((col - 1) / 5 + row + shift) % 15 + 1;
  const int back = ((col - 1) / 10 + row / 3 + shift) % 8;
  return fore | (back << 4);
}

// An item of the pull-down: " Item 7" padded to the bar's width.
char ItemChar(int row, int col) {
  const std::string text = " Item " + std::to_string(row - kBarTop + 1);
  const auto at = static_cast<std::size_t>(col - kBarLeft);
  return at < text.size() ? text[at] : ' ';
}

void DrawBar(int row, bool on) {
  for (int col = kBarLeft; col < kBarLeft + kBarWidth; ++col)
    PutCell(row, col, ItemChar(row, col), on ? kBarAttr : kBoxAttr, 0, 0);
}

void DrawDesk(int shift) {
  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col <= 80; ++col)
      PutCell(row, col, 'A' + (row + col + shift) % 26, CellAttr(row, col, shift), 0, 0);
  }
  for (int row = kBarTop; row <= kBarBottom; ++row) DrawBar(row, false);
}

int Run() {
  int status = 0, buttons = 0;
  MouseInit(status, buttons);
  mousePresent = status != 0 ? 1 : 0;
  ShowCursor(0);
  int shift = 0, bar = kBarTop;
  DrawDesk(shift);
  DrawBar(bar, true);
  bool toggled = false;
  for (;;) {
    AltKeyDown();
    const KeyCode key = ReadKey();
    if (mousePresent) MousePoll();
    if (key.empty()) continue;
    switch (key[0]) {
      case 'q': return 0;
      case 'c':
        toggled = !toggled;
        PutCell(12, 40, toggled ? '*' : 'A' + (12 + 40 + shift) % 26, CellAttr(12, 40, shift), 0,
                0);
        break;
      case 'j':
      case 'k': {
        const int next = key[0] == 'j' ? (bar < kBarBottom ? bar + 1 : kBarTop)
                                       : (bar > kBarTop ? bar - 1 : kBarBottom);
        DrawBar(bar, false);
        DrawBar(next, true);
        bar = next;
        break;
      }
      case 'f':
        ++shift;
        DrawDesk(shift);
        DrawBar(bar, true);
        break;
      default: break;
    }
  }
}

}  // namespace
}  // namespace varquen

int main(int argc, char** argv) {
  return varquen::RunTerminalProgram(argc, argv, "bench-screen", varquen::Run);
}
