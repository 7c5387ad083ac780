// The help viewer: one menu item's section of the help file in a framed, scrollable window.
#pragma once

#include <string>

#include <varquen/export.h>

VARQUEN_PUBLIC_BEGIN
namespace varquen {

// Shows the help section "[menuNumber/itemNumber]" of the file named by helpFileName,
// until ESC, F1, the right button or a click on the close mark. With no help file name,
// or no such file, it returns at once and changes nothing. Keeps its copy of the screen
// in display page 3; on return the screen, the cursor position and the pointer's
// visibility are as on entry, the hardware cursor is hidden and the colours are deskFore
// on deskBack.
void HelpViewer(const int& menuNumber, const int& itemNumber);

// The same for the section "[topic]": help addressed by a name of the program's own (a
// command's), in the same file and window.
void HelpTopicViewer(const std::string& topic);

}  // namespace varquen
VARQUEN_PUBLIC_END
