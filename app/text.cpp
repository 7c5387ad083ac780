#include <algorithm>
#include <atomic>

#include <varquen/app/text.h>
#include <varquen/console/text_screen.h>
#include <varquen/platform/cp437.h>

namespace varquen::app {
namespace {

// The one count of characters shown as '?', for the whole program.
std::atomic<std::size_t>& UnshownCount() {
  static std::atomic<std::size_t> count = 0;
  return count;
}

}  // namespace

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
  PrintText(ScreenText(utf8));
}

std::size_t UnshownCharacters() { return UnshownCount(); }

void ResetUnshownCharacters() { UnshownCount() = 0; }

}  // namespace varquen::app
