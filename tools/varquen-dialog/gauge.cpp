#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <vector>

#include <varquen/console/host_binding.h>
#include <varquen/console/timing.h>
#include <varquen/dialogs/progress_box.h>
#include <varquen/platform/host.h>

#include "box_parts.h"
#include "gauge_input.h"
#include "text_layout.h"

namespace varquen::dialog {
namespace {

// The gauge: TEXT above a bar of `percent`, in the toolkit's progress box, on the desktop.
class Gauge {
 public:
  explicit Gauge(const Request& r)
      : request_(r), width_(r.width >= 10 ? std::clamp(r.width - 2, 20, 76) : 60) {}

  void Show(const std::string& text, int percent) {
    const std::vector<std::string> wrapped =
        WrapLines(ExpandLineBreaks(text), width_ - 2, TextEncoding::Utf8);
    const int n = std::min(static_cast<int>(wrapped.size()), kMostLines);
    DialogLines lines(1, n);
    for (int i = 1; i <= n; ++i) lines(i) = wrapped[static_cast<std::size_t>(i - 1)];
    DrawDesktop(request_, "");
    DrawProgressBox(ShownLine(request_.title), lines, percent, width_, TextEncoding::Utf8);
    Pause(0);  // shows the frame now: the next line may be long in coming
  }

 private:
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
