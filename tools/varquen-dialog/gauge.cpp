#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <vector>

#include <varquen/console/color_scheme.h>
#include <varquen/console/host_binding.h>
#include <varquen/platform/host.h>
#include <varquen/console/rounding.h>
#include <varquen/console/text_screen.h>
#include <varquen/console/timing.h>
#include <varquen/dialogs/box.h>

#include "box_parts.h"
#include "gauge_input.h"
#include "text_layout.h"

namespace varquen::dialog {
namespace {

// The gauge: TEXT above a bar of `percent`, in a box drawn by DrawBox.
class Gauge {
 public:
  explicit Gauge(const Request& r)
      : request_(r), width_(r.width >= 10 ? std::clamp(r.width - 2, 20, 76) : 60) {}

  void Show(const std::string& text, int percent) {
    std::vector<std::string> lines = WrapLines(ScreenText(text), width_ - 2);
    if (lines.size() > kMostLines) lines.resize(kMostLines);
    const int n = static_cast<int>(lines.size());
    const int top = RoundHalfEven((25 - (n + 5)) / 2.0) + 1;
    const int left = RoundHalfEven((80 - (width_ + 3)) / 2.0) + 1;
    DrawDesktop(request_, "");
    Locate(top, left);
    DrawBox(n + 3, width_, 1, 2, CutTo(ShownLine(request_.title), width_ - 3));
    for (int i = 0; i < n; ++i) {
      Locate(top + 1 + i, left + 2);
      PrintText(lines[static_cast<std::size_t>(i)]);
    }
    DrawBar(top + n + 2, left + 2, width_ - 2, std::clamp(percent, 0, 100));
    SetColor(deskFore, deskBack);
    Pause(0);  // shows the frame now: the next line may be long in coming
  }

 private:
  static void DrawBar(int row, int col, int length, int percent) {
    const int filled = length * percent / 100;
    std::string bar = Glyphs(219, filled) + Glyphs(176, length - filled);
    const std::string label = " " + std::to_string(percent) + "% ";
    bar.replace(static_cast<std::size_t>((length - Length(label)) / 2), label.size(), label);
    Locate(row, col);
    PrintText(bar);
  }

  const Request& request_;
  int width_;
};

// Reads what arrives on standard input (descriptor 0) into `input`; false at its end or on
// an error. While it waits, the host keeps the terminal's input flowing, and ends the run if
// the terminal goes away.
bool ReadMore(GaugeInput& input, bool& changed) {
  char buffer[4096];
  for (;;) {
    ActiveHost().WaitForReadable(0);
    const ssize_t n = ::read(0, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return false;
    changed = input.Feed(std::string_view(buffer, static_cast<std::size_t>(n)));
    return true;
  }
}

}  // namespace

// Percentages from standard input, one a line; "XXX", a percentage, text lines and "XXX"
// again give a new text as well. Ends at the end of the input.
Outcome GaugeBox(const Request& r) {
  Gauge gauge(r);
  GaugeInput input(r.text, r.percent);
  gauge.Show(input.Text(), input.Percent());
  bool changed = false;
  while (ReadMore(input, changed)) {
    if (changed) gauge.Show(input.Text(), input.Percent());
  }
  if (input.End()) gauge.Show(input.Text(), input.Percent());
  return {kOkStatus, {}};
}

}  // namespace varquen::dialog
