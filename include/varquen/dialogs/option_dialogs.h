// Option dialogs at the cursor: check boxes (independent on/off items) and radio buttons
// (one item of a list). Both draw their box with its top-left corner at the cursor, save
// and restore the screen, and leave the cursor hidden on that corner and the colours at
// deskFore on deskBack. Neither drains the keyboard: keys typed ahead act on them. The
// current item is shown by the text cursor on its mark; Down, TAB and Up never wrap.
#pragma once

#include <string>

#include <varquen/console/based_array.h>
#include <varquen/dialogs/dialog_lines.h>
#include <varquen/export.h>

VARQUEN_PUBLIC_BEGIN
namespace varquen {

// How a CheckBoxDialog was closed. Every way keeps the changes made; a caller that wants a
// cancel can take Escape as one. Refused: the arguments opened nothing (see below).
enum class CheckBoxClose { Enter, Escape, ClickOutside, RightButton, Refused };

// Items 1..n (n = the upper index of items) with "[", a mark, "] " and the text; states(i)
// is 1 for on (shown as X), anything else off; Space or a click toggles the current item,
// storing 1 - state. ENTER, ESC, a left click outside the items and the right button close.
void CheckBoxDialog(const std::string& title, const DialogLines& items, BasedArray<int>& states);
void CheckBoxDialog(const std::string& title, const DialogLines& items, BasedArray<int>& states,
                    CheckBoxClose& closedBy);

// Items 1..n with "( )  " and the text, "< OK >" and "< Cancel >" below. choice comes back as
// the marked item, or 0 for ESC and Cancel; other clicks and the right button are ignored. The mark
// starts on startItem (1 unless given; a value outside 1..n is moved to the nearer end), whatever
// choice held. The last two items do not count for the width; their texts are cut where they would
// cross the frame.
void RadioButtonDialog(const std::string& title, const DialogLines& items, int& choice,
                       int startItem = 1);
// The same; escaped tells an ESC from the Cancel button.
void RadioButtonDialog(const std::string& title, const DialogLines& items, int& choice,
                       int startItem, bool& escaped);

// In both, a press on a row of the item zone that holds no item (the frame rows, the radio
// box's blank row) is ignored until it is released.
//
// Bad arguments, for both: no items, more items than the screen can hold (22 check boxes, 20
// radio buttons) or, for check boxes, a states array that does not cover 1..n: nothing
// opens, the call beeps, states are left alone (closedBy Refused) and choice is 0. Check-box
// texts are cut to 71 characters and radio-button texts count with at most 66 for the width,
// so that the box fits 80 columns; radio texts are cut at the box's right wall. A title is cut to
// the box's width - 3, and a box that would cross the right edge or the bottom row (its shadow
// counted) is moved left or up until it fits. The radio box is at least 18 columns wide, so that
// its two buttons never overlap.

}  // namespace varquen
VARQUEN_PUBLIC_END
