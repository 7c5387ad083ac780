#include <algorithm>
#include <atomic>

#include <varquen/app/text.h>
#include <varquen/console/host_binding.h>
#include <varquen/console/text_screen.h>
#include <varquen/platform/cp437.h>
#include <varquen/platform/host.h>

#include "app/screen_lines.h"
#include "platform/terminal/input_utf8.h"

namespace varquen::app {
namespace {

// The one count of characters the layer could not show, for the whole program.
std::atomic<std::size_t>& UnshownCount() {
  static std::atomic<std::size_t> count = 0;
  return count;
}

// The characters of UTF-8 text PrintUtf8 shows as '?': the broken bytes and, where the
// terminal shows the cells' bytes alone, the characters outside code page 437.
std::size_t UnshownInUtf8(std::string_view utf8, bool cellTextShown) {
  std::size_t unshown = 0;
  while (!utf8.empty()) {
    const terminal::Utf8Char c = terminal::DecodeUtf8(utf8);
    const bool broken = c.status != terminal::Utf8Char::Status::Char;
    if (broken || (!cellTextShown && UnicodeToCp437(c.cp) < 0)) ++unshown;
    utf8.remove_prefix(c.length);
  }
  return unshown;
}

}  // namespace

std::string_view CountedUtf8(std::string_view utf8) {
  UnshownCount() += UnshownInUtf8(utf8, ActiveHost().ShowsCellText());
  return utf8;
}

std::string ScreenText(std::string_view utf8) {
  std::string cp437 = Cp437(utf8);
  // '?' is one byte in both forms and never part of a longer UTF-8 sequence, so every '?'
  // beyond those written is a character that could not be shown.
  const auto written = std::count(utf8.begin(), utf8.end(), '?');
  const auto shown = std::count(cp437.begin(), cp437.end(), '?');
  if (shown > written) UnshownCount() += static_cast<std::size_t>(shown - written);
  return cp437;
}

std::string Utf8Text(std::string_view cp437) { return Cp437ToUtf8(cp437); }

void Write(int row, int col, std::string_view utf8) {
  Locate(row, col);
  PrintUtf8(CountedUtf8(utf8));
}

std::size_t UnshownCharacters() { return UnshownCount(); }

void ResetUnshownCharacters() { UnshownCount() = 0; }

}  // namespace varquen::app
