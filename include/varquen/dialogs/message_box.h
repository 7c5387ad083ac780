// Message boxes: MessageBox, MessageLine, AboutBox, InfoPanel, and the pieces every
// dialog shares (the button press, the opening and closing steps, the lines box).
#pragma once

#include <functional>
#include <string>

#include <varquen/dialogs/dialog_lines.h>
#include <varquen/dialogs/text_encoding.h>
#include <varquen/export.h>

VARQUEN_PUBLIC_BEGIN
namespace varquen {

enum class ButtonPress { Clicked, Left };

// Called when the latest MousePoll saw the left button down on (row, hitFirst..hitLast):
// shows the label at (row, labelCol) pressed until the button is released (Clicked, the pointer
// left one level hidden) or the pointer leaves the range with the button held (Left, the label
// drawn normally again). keepCursor puts the text cursor back where it was after each print.
// The label is code page 437 unless `encoding` says UTF-8.
ButtonPress TrackButtonPress(int row, int hitFirst, int hitLast, int labelCol,
                             const std::string& label, bool keepCursor,
                             TextEncoding encoding = TextEncoding::Cp437);

// Centred box of lines with an OK button; ESC, ENTER, SPACE or a click answers it.
void MessageBox(const DialogLines& lines);
// The same with the button worded by the caller (okLabel as drawn, "< OK >" when empty);
// escaped tells an ESC from the other answers. The button is centred on its own width.
void MessageBox(const DialogLines& lines, const std::string& okLabel, bool& escaped);
// The same for lines that depend on what the program learns while the box is up (the
// terminal's answer to a query): `lines` is asked again at every poll, and the box is drawn
// again over the screen it covers when its answer changes.
void MessageBox(const std::function<DialogLines()>& lines);
// One line with an OK button; ESC, ENTER or a click answers it. A text of odd length gets one
// space appended (the caller's string changes).
void MessageLine(std::string& text);
// The program's notice in a MessageBox.
void AboutBox();
// Draws a box with a centred heading and the lines at the cursor and returns at once; the
// caller restores the screen.
void InfoPanel(const std::string& heading, const DialogLines& lines);

// Shared by the dialogs.
// Saves the screen in page 1 and drains the keyboard's type-ahead.
void OpenDialog();
// Restores the screen from page 1; the colours become deskFore on deskBack.
void CloseDialog();
// True when the latest poll saw the left button down on row, columns first..last.
bool LeftPressOn(int row, int first, int last);

// The frame of a centred box of lines: `top`, `left` of the frame, `width` of the interior
// (1 + the longest line, at least `minWidth`) and the button row below the separator.
struct LinesBox {
  int top, left, width, buttonRow;
};
LinesBox DrawLinesBox(const DialogLines& lines, int minWidth = 0);

}  // namespace varquen
VARQUEN_PUBLIC_END
