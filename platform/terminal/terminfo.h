// The terminal's colour count from the compiled terminfo database, read directly (no curses).
#pragma once

#include <string_view>

#include "platform/terminal/terminal_caps.h"

namespace varquen::terminal {

// max_colors of the terminfo entry: from the files' bytes. -1 when absent or malformed.
int TerminfoColorsFromEntry(std::string_view entry);

// max_colors of the entry for TERM, searched as curses does ($TERMINFO, ~/.terminfo,
// $TERMINFO_DIRS, /etc/terminfo, /lib/terminfo, /usr/share/terminfo). -1 when unknown.
// A TERM that is not a plain entry name (a path, "..") is never looked up.
int TerminfoColors(const EnvLookup& env);

}  // namespace varquen::terminal
