// Feeds random bytes to the gauge's input in random pieces: what it keeps stays within its
// bounds, and the pieces never change what the whole input means.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "gauge_input.h"

using varquen::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using varquen::dialog::GaugeInput;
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
  return 0;
}
