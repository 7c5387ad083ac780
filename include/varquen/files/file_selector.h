// The file selector and the list selector: a framed list at the top left of the screen,
// browsed with the keys and the mouse.
#pragma once

#include <string>

#include <varquen/console/based_array.h>
#include <varquen/export.h>

VARQUEN_PUBLIC_BEGIN
namespace varquen {

// Lets the user browse the entries ListDirectory gives for `pattern` (files, directories in
// brackets, drives). Entering a directory or a drive lists it; the current drive and
// directory stay where the user left them. `selectedFile` is the chosen file's name (no drive
// or directory), or "" when the window was closed (ESC or the close mark).
void FileSelector(const std::string& pattern, std::string& selectedFile);

// The same window over the texts items(1) .. items(n); `choice` is the chosen text's number,
// or 0 when the window was closed.
void ListSelector(const BasedArray<std::string>& items, int& choice);

}  // namespace varquen
VARQUEN_PUBLIC_END
