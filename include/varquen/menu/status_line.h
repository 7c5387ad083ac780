// The status line on row 25, shared by the menus, the dialogs and the viewers.
#pragma once

#include <string>
#include <string_view>

#include <varquen/export.h>

VARQUEN_PUBLIC_BEGIN
namespace varquen {

// Writes text on row 25 in boxFore on statusColor and blanks the rest of the row without
// scrolling; "-" blanks the whole row, "" leaves it as it is. Texts longer than 79
// characters are cut to 79. Leaves the cursor hidden.
void StatusLine(const std::string& text);
// The same for UTF-8 text, shown as PrintUtf8 shows it and cut to 79 columns (a wide
// character that would pass them left out whole).
void StatusLineUtf8(std::string_view text);

}  // namespace varquen
VARQUEN_PUBLIC_END
