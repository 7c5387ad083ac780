// The pieces varquen-dialog's boxes share, and the boxes themselves by group.
#pragma once

#include <string>

#include <varquen/dialogs/dialog_lines.h>

#include "arguments.h"
#include "boxes.h"

namespace varquen::dialog {

constexpr int kOkStatus = 0;
constexpr int kEscStatus = 255;
constexpr int kMostLines = 17;   // a centred box of lines keeps to the screen
constexpr int kWidestLine = 73;  // with the one-column margin in front: 74

inline int Length(const std::string& text) { return static_cast<int>(text.size()); }

// "< TEXT >" (UTF-8) for a button text given on the command line; "" keeps the routine's own.
std::string Label(const std::string& given);
// A text of the command line as one line of UTF-8 (line breaks become spaces).
std::string ShownLine(const std::string& utf8);
// The desktop: deskBack everywhere, the back title on row 1, the help on the status line (""
// blanks it; without the status line row 25 is the desktop's, as whiptail leaves it).
void DrawDesktop(const Request& r, const std::string& help, bool statusLine = true);
// The columns TEXT is wrapped to: whiptail's width less frame and margins, within the screen.
int WrapWidth(const Request& r);
// TEXT wrapped to the box's width by columns, as the UTF-8 lines inside a question or list box.
DialogLines QuestionLines(const Request& r);

// The message, question and input boxes.
Outcome MsgBox(const Request& r);
Outcome TwoButtons(const Request& r, const std::string& first, const std::string& second);
Outcome YesNoCancel(const Request& r);
Outcome InfoBox(const Request& r);
Outcome Input(const Request& r);

// The menu, the check and radio lists and the colour lists.
Outcome CheckList(const Request& r);
Outcome RadioList(const Request& r);
Outcome Menu(const Request& r);
Outcome Colour(const Request& r);

// The text box, the file selector, the sound effect, the banner and the gauge.
Outcome TextBox(const Request& r);
Outcome FileSelect(const Request& r);
Outcome Effect(const Request& r);
Outcome Banner(const Request& r);
Outcome GaugeBox(const Request& r);

}  // namespace varquen::dialog
