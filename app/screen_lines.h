// The layer's UTF-8 lines as the line lists the routines take.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <varquen/dialogs/dialog_lines.h>

namespace varquen::app {

// Each text converted (ScreenText), as lines 1 to n.
DialogLines ScreenLines(const std::vector<std::string>& utf8);
// The lines of a text, split at '\n'.
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace varquen::app
