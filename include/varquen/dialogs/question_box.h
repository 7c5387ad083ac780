// The question box: a question that scrolls where it cannot fit, an optional line to edit in
// place and a row of buttons, in one framed box; message, yes/no and input boxes of any size.
#pragma once

#include <string>
#include <vector>

#include <varquen/dialogs/dialog_lines.h>
#include <varquen/dialogs/text_encoding.h>
#include <varquen/export.h>

VARQUEN_PUBLIC_BEGIN
namespace varquen {

struct QuestionBoxForm {
  std::string title;   // in the top border; cut to the box
  DialogLines text;    // the question, lines as given (wrapped by the caller)
  int height = 0;      // rows of the box, frame included; 0 (or too few) fits the content
  int width = 0;       // columns of the box, frame included; 0 (or too few) fits the content
  bool field = false;  // a line to edit below the text
  int maxLen = 0;      // the field's most characters; 0 no bound
  int lowCode = 32, highCode = 255;  // the code page 437 codes of the keys the field takes
  int maskChar = 0;  // 0 shows what is typed; another code is shown for each character
  std::vector<std::string> buttons{"< OK >"};  // labels as drawn, in TAB order
  int focus = 0;          // where the focus starts: -1 the text (a stop), 0 the field (the first
                          // button without one), k the k-th button
  bool textStop = false;  // the text is a stop of the focus, before the field and buttons
  int row = 0, col = 0;   // the frame's top-left corner; 0 centres the box on that axis
  // How title, text, buttons and the answer are written: code page 437 bytes, or UTF-8 (each
  // character shown as itself where the terminal can show it, '?' where it cannot).
  TextEncoding encoding = TextEncoding::Cp437;
};

// Opens the box, runs it until a button is chosen or ESC is struck, and closes it again.
//
// The box is `height` rows by `width` columns, frame included, grown to hold the title, the
// text, the field (a blank row and its own), a blank row and the button row, within rows
// 2..24 and columns 1..78 (its shadow right of and below it). Text that does not fit the rows
// left to it gets a scroll bar in the last column inside the frame and scrolls: Up, Down,
// PgUp and PgDn where they cannot move the focus (below), Home and End away from the field,
// and presses on the bar's arrows and track move it. Up and Down move the focus to the stop
// before or after it (the field first), PgUp to the first stop and PgDn to the last button,
// never round.
//
// Sizes count the columns the texts take (a wide character two, in UTF-8); a text longer than
// the box is cut to it by columns, never through a wide character.
//
// The field is edited in place: `answer` comes in as its default with the cursor after it;
// Left, Right, Home and End move the cursor, a character (of lowCode..highCode, while the
// field is below maxLen characters) is inserted before it, BACKSPACE erases the one before it
// and DEL the one under it. In UTF-8 the cursor steps over whole characters (a character with
// its combining marks; a broken byte on its own), a typed key's character goes in as UTF-8 and
// every byte not edited comes back as it came. A text longer than the field scrolls sideways
// to keep the cursor in view.
//
// With `textStop` the text is the first stop of the focus: there Up, Down, PgUp, PgDn, Home and
// End scroll it (and move no focus), TAB and Right move on and ENTER chooses the first button.
//
// TAB moves the focus from the field to the buttons in turn and round again, shift-TAB the
// other way; on a button Left and Right move to the stop before or after it (Left from the
// first button to the field, neither round). ENTER on
// the field chooses the first button; ENTER or Space on a button chooses it. ESC gives 0. A
// click on a button chooses it, a press on the field moves the focus and the cursor there;
// other presses and the right button are ignored.
//
// button: 1..k for the button chosen, 0 for ESC; answer: the field's text as left (unchanged
// without a field). The screen and the cursor's place are as before the call (the cursor
// hidden, the colours deskFore on deskBack). Keys typed ahead act on the box.
void QuestionBox(const QuestionBoxForm& form, std::string& answer, int& button);

}  // namespace varquen
VARQUEN_PUBLIC_END
