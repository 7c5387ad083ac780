// The list picker and the two colour pickers built on it.
#pragma once

#include <string>

#include <varquen/dialogs/dialog_lines.h>
#include <varquen/export.h>

VARQUEN_PUBLIC_BEGIN
namespace varquen {

// Opens a double-framed list of items 1..n at the cursor (its top-left corner) and returns
// the chosen item's number in result, or 0 when cancelled. Up and Down (and any key whose
// last byte is 80 or 72, such as a typed "P" or "H") move the highlight without wrapping;
// ENTER chooses it, ESC cancels. A left press moves the highlight to the entry under the
// pointer, dragging moves it on, and a release on it chooses it; the right button cancels.
// When any help line is non-empty, the highlighted entry's help line goes to the status line
// (an empty one leaves the line as it is).
//
// Every entry gets a blank in front and one at the end unless it already starts or ends with
// one; empty entries stay empty (the caller's array changes). A title longer than the widest
// entry less 3 widens the box to the title's length + 3. On return the screen is restored,
// the cursor is back where it was and the colours are deskFore on deskBack.
//
// Empty entries: the list ends with the last non-empty entry (empty entries after it are not
// shown). An empty entry before it keeps its row, blank, inside the frame; the highlight steps
// over it and a press on it is ignored.
//
// Bad arguments: a list with no non-empty entry, or more than 22 entries up to the last
// non-empty one, opens nothing: the call beeps, result is 0 and the array is left alone.
// Entries and title are shown cut to the widest box the screen holds (76 columns inside), and
// a box that would cross the right edge or the bottom row (its shadow counted) is moved left
// or up until it fits.
void PickFromList(const std::string& title, DialogLines& items, const DialogLines& helpLines,
                  int& result);
// The same with the highlight starting on entry startItem (moved into 1..n, and on to the next
// non-empty entry, or the first one, when that entry is empty).
void PickFromList(const std::string& title, DialogLines& items, const DialogLines& helpLines,
                  int& result, int startItem);

// "Background Color" at row 6, column 28: color 0..7, or -1 when cancelled.
void PickBackColor(int& color);
// "Foreground Color" at row 4, column 28: color 0..15, or -1 when cancelled.
void PickForeColor(int& color);

}  // namespace varquen
VARQUEN_PUBLIC_END
