// The list box: a question, a scrolling list of any length and a row of buttons in one framed
// box, for menus, check lists and radio lists of any size.
#pragma once

#include <string>
#include <vector>

#include <varquen/dialogs/dialog_lines.h>
#include <varquen/dialogs/text_encoding.h>
#include <varquen/export.h>

VARQUEN_PUBLIC_BEGIN
namespace varquen {

// What the list's entries carry: nothing (a menu), a check box each, or radio buttons.
enum class ListMarks { None, Check, Radio };

// One entry: its text as shown, for check boxes and radio buttons its mark, and a help line
// for the status line while it is current (when any entry has one); both in the form's
// encoding.
struct ListBoxEntry {
  std::string text;
  bool on = false;
  std::string help;
};

// How the box looks and where it opens.
struct ListBoxForm {
  std::string title;   // in the top border; cut to the box
  DialogLines prompt;  // the question, lines above the list as given (wrapped by the caller)
  int height = 0;      // rows of the box, frame included; 0 (or too few) fits the content
  int width = 0;       // columns of the box, frame included; 0 (or too few) fits the content
  int listHeight = 0;  // rows of the list; 0 fills what the box leaves (or shows every entry)
  ListMarks marks = ListMarks::None;
  std::vector<std::string> buttons{"< OK >", "< Cancel >"};  // labels as drawn, in TAB order
  int focus = 0;          // where the focus starts: -1 the prompt (a stop), 0 the list, k the
                          // k-th button
  bool textStop = false;  // the prompt is a stop of the focus, before the list
  int row = 0, col = 0;   // the frame's top-left corner; 0 centres the box on that axis
  // How title, prompt, entries, help lines and buttons are written: code page 437 bytes, or UTF-8
  // (each character shown as itself where the terminal can show it, '?' where it cannot).
  TextEncoding encoding = TextEncoding::Cp437;
};

// Opens the box, runs it until a button is chosen or ESC is struck, and closes it again.
//
// Sizes count the columns the texts take (a wide character two, in UTF-8); a text longer than
// the box is cut to it by columns, never through a wide character.
//
// The box is `height` rows by `width` columns, frame included, grown to hold the title, the
// prompt and a blank row after it, `listHeight` rows of entries (never more rows than entries), a
// blank row and the button row, and kept to rows 2..24 and columns 1..78 (its shadow right of and
// below it): where everything cannot fit, the list keeps at least three rows (or its entries) and
// the prompt gets the rows that are left, scrolling with a scroll bar inside the right wall. A list
// longer than its rows has a scroll bar on its right: an arrow at each end, the track between them
// and a block where the shown part lies.
//
// Keys on the list: Up, Down, PgDn (a list's height of rows), PgUp (as far, but one row less
// in a menu taller than a row), Home, End; a letter, in either case, moves from an entry whose
// text starts with it to the next one after it that does (staying on the last such), and from
// any other entry to the first that does (digits and other characters do nothing); Space toggles a
// check box, or marks the current radio button (and unmarks the others); ENTER chooses the first
// button. TAB moves the focus from the list to the buttons in turn and back to the list, shift-TAB
// the other way; Right moves it on from a menu's list (not from a list with marks) and from a
// button but the last, Left back from a button. On a button, ENTER or Space chooses it; Up and Down
// move the focus to the stop before or after it (the list first), PgUp to the list and PgDn to the
// last button, never round; Down and PgDn on the last button, Home and End on any, scroll a prompt
// that has a scroll bar (PgDn by its rows). With `textStop` the prompt is a stop before the list:
// there Up, Down, PgUp, PgDn, Home and End scroll it (and move no focus), TAB and Right move on,
// ENTER chooses the first button. ESC closes the box with button 0.
//
// Mouse: a left press on an entry makes it current (toggling a check box, marking a radio
// button); in a menu a release on the entry pressed chooses the first button. A press on a
// scroll bar's arrow (the list's or the prompt's) scrolls one row, on its track a page toward the
// press. A click on a
// button chooses it. Every other press (outside the box, on its frame or text) and the right
// button are ignored.
//
// current: the entry highlighted at first (1..n, moved into range) and on return (0 when there
// are no entries). button: 1..k for the button chosen, 0 for ESC. The entries' marks come back
// as the user left them, whichever way the box was closed. The screen and the cursor's place
// are as they were before the call (the cursor hidden, the colours deskFore on deskBack).
// Keys typed ahead act on the box.
void ListBox(const ListBoxForm& form, std::vector<ListBoxEntry>& entries, int& current,
             int& button);

}  // namespace varquen
VARQUEN_PUBLIC_END
