// What the compiled terminfo database says of the terminal, read directly (no curses): its
// colour count and whether it erases in the background colour.
#pragma once

#include <string>
#include <string_view>

#include "platform/terminal/terminal_caps.h"

namespace varquen::terminal {

// max_colors of the terminfo entry: from the files' bytes. -1 when absent or malformed.
int TerminfoColorsFromEntry(std::string_view entry);

// back_color_erase (bce) of the terminfo entry; false when absent or malformed.
bool TerminfoBackColorEraseFromEntry(std::string_view entry);

// The compiled entry for TERM, searched as curses does ($TERMINFO, ~/.terminfo,
// $TERMINFO_DIRS, /etc/terminfo, /lib/terminfo, /usr/share/terminfo); empty when there is
// none. A TERM that is not a plain entry name (a path, "..") is never looked up.
std::string TerminfoEntry(const EnvLookup& env);

// max_colors of the entry for TERM; -1 when unknown.
int TerminfoColors(const EnvLookup& env);

}  // namespace varquen::terminal
