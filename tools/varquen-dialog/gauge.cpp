#include <algorithm>
#include <iostream>
#include <optional>
#include <vector>

#include <varquen/console/color_scheme.h>
#include <varquen/console/rounding.h>
#include <varquen/console/text_screen.h>
#include <varquen/console/timing.h>
#include <varquen/dialogs/box.h>

#include "box_parts.h"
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

std::string Trimmed(std::string line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  const std::size_t first = line.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : line.substr(first);
}

std::optional<int> Percent(const std::string& line) {
  if (line.empty() || line.size() > 3 || line.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  return std::stoi(line);
}

}  // namespace

// Percentages from standard input, one a line; "XXX", a percentage, text lines and "XXX"
// again give a new text as well. Ends at the end of the input.
Outcome GaugeBox(const Request& r) {
  Gauge gauge(r);
  std::string text = r.text;
  int percent = r.percent;
  gauge.Show(text, percent);
  std::string line;
  while (std::getline(std::cin, line)) {
    line = Trimmed(line);
    if (line == "XXX") {
      std::string block;
      bool first = true;
      while (std::getline(std::cin, line) && Trimmed(line) != "XXX") {
        if (first) {
          percent = Percent(Trimmed(line)).value_or(percent);
          first = false;
          continue;
        }
        block += (block.empty() ? "" : "\n") + line;
      }
      text = block;
    } else if (const auto p = Percent(line)) {
      percent = *p;
    } else {
      continue;
    }
    gauge.Show(text, percent);
  }
  return {kOkStatus, {}};
}

}  // namespace varquen::dialog
