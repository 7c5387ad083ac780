// The file viewer: any text file in a framed, scrollable window, however large.
#pragma once

#include <string>

#include <varquen/export.h>

VARQUEN_PUBLIC_BEGIN
namespace varquen {

// Shows the file `fileName` in the help viewer's window, text in textColor on boxBack,
// until ESC, a click on the close mark or the right button. Lines are read from the file
// as they come into view. A file that cannot be shown (missing, unreadable, a directory or
// a special file) gives an empty window with the reason on the status row. On return the
// screen is restored, the colours are deskFore on deskBack, the hardware cursor is hidden,
// the cursor position is where the viewer left it and the pointer is one level hidden.
void FileViewer(const std::string& fileName, const int& textColor);
// The same, also closed by ENTER; `entered` tells ENTER from the other ways out (for a text
// box that is answered: ENTER as OK, ESC as cancel).
void FileViewer(const std::string& fileName, const int& textColor, bool& entered);

}  // namespace varquen
VARQUEN_PUBLIC_END
