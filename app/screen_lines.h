// Lines of UTF-8 text for the routines, as code page 437 or kept as UTF-8.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <varquen/dialogs/dialog_lines.h>

namespace varquen::app {

// The text as given, its characters that cannot be shown (as PrintUtf8 shows them on this
// host's terminal) counted in UnshownCharacters.
std::string_view CountedUtf8(std::string_view utf8);

// Each text kept as UTF-8 and counted (CountedUtf8), as lines 1 to n.
DialogLines Utf8Lines(const std::vector<std::string>& utf8);

// The text split at each '\n' (one line for a text without one).
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace varquen::app
