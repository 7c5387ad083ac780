// Feeds random bytes to the gauge's input in random pieces: what it keeps stays within its
// bounds (the text's size and each of its lines), and the pieces never change what the whole
// input means.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "gauge_input.h"

using varquen::dialog::GaugeInput;
using varquen::fuzz::Check;

namespace {

// Each line of the text was cut at the bound on a line's length.
bool LinesWithinBound(std::string_view text) {
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    if (end - start > GaugeInput::kMostLineBytes) return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::size_t piece = 1 + data[0] % 16;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  GaugeInput whole("start", 0), pieces("start", 0);
  whole.Feed(bytes);
  whole.End();
  for (std::size_t i = 0; i < bytes.size(); i += piece) {
    pieces.Feed(bytes.substr(i, piece));
    Check(pieces.Text().size() <= GaugeInput::kMostTextBytes || pieces.Text() == "start");
  }
  pieces.End();
  Check(whole.Text() == pieces.Text() && whole.Percent() == pieces.Percent());
  Check(whole.Percent() >= 0 && whole.Percent() <= 999);
  Check(whole.Text().size() <= GaugeInput::kMostTextBytes);
  Check(LinesWithinBound(whole.Text()), "each line cut at the bound");
  return 0;
}
