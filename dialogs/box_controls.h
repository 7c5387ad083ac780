// The controls the framed question boxes share: a vertical scroll bar and a row of buttons.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <varquen/console/keyboard.h>
#include <varquen/dialogs/dialog_lines.h>
#include <varquen/dialogs/text_encoding.h>

namespace varquen {

// A box's frame, `rows` by `cols` from (top, left): a single line with a shadow on the right,
// the title in the top border cut to the box, the cursor hidden.
void DrawBoxFrame(int top, int left, int rows, int cols, const std::string& title,
                  TextEncoding encoding);

// A scroll bar in column `col`, rows top..top + rows - 1, beside `count` lines of which those
// from `first` on are shown: an arrow at each end, the track between, a block where the shown
// part lies.
void DrawScrollBar(int top, int col, int rows, int first, int count);

// How far a press on row `row` of that bar scrolls: a line on the arrows, a page of `rows`
// toward the press on the track.
int ScrollBarStep(int row, int top, int rows, int first, int count);

// A box's text shown `rows` lines at a time from row `top`, in columns left..left + width - 1
// (a line cut to them by columns), with a scroll bar in column `barCol` when it has more lines
// than rows.
class ScrollingText {
 public:
  ScrollingText(const DialogLines& lines, TextEncoding encoding, int top, int left, int width,
                int rows, int barCol)
      : lines_(lines),
        encoding_(encoding),
        top_(top),
        left_(left),
        width_(width),
        rows_(rows),
        barCol_(barCol) {}

  bool HasBar() const { return LineCount(lines_) > rows_; }
  void Draw() const;
  // Up, Down, PgUp, PgDn, Home and End scroll a text with a bar: whether the key was one.
  bool ScrollKey(int scanCode);
  // Called for a new left press: whether it was on the bar (which then scrolls).
  bool Press();

 private:
  void ScrollBy(int lines);

  const DialogLines& lines_;
  TextEncoding encoding_;
  int top_, left_, width_, rows_, barCol_;
  int first_ = 1;
};

// A row of buttons spread evenly over the interior columns left..left + width - 1.
struct ButtonStrip {
  int row = 0;
  std::vector<std::string> labels;
  std::vector<int> cols;
  TextEncoding encoding = TextEncoding::Cp437;
};

// The columns the labels take with the gaps the strip keeps between and around them.
int StripWidth(const std::vector<std::string>& labels, TextEncoding encoding);
ButtonStrip SpreadButtons(const std::vector<std::string>& labels, TextEncoding encoding, int row,
                          int left, int width);

// Draws the buttons, the one numbered `focus` (from 1; 0 none) highlighted.
void DrawButtons(const ButtonStrip& strip, int focus);

// Called when the latest poll saw a new left press: the button (from 1) it was on and released
// on, or 0 (for a press elsewhere, or one that slid off, after which the strip is redrawn).
int ClickedButton(const ButtonStrip& strip, int focus);

// Where Up, Down, PgUp or PgDn (`scanCode`) take the focus among the stops first..last in TAB
// order, as whiptail's boxes move it: Up and Down one stop, PgUp to the first and PgDn to the
// last, never round. Nothing for other keys, or where the focus is already at that end.
std::optional<int> FocusMove(int scanCode, int focus, int first, int last);

// Polls the mouse and the keyboard until an answer comes: each new left press goes to
// `press` (with the mouse globals on it), each key to `key`; the first answer either gives is
// returned. The pointer is shown while it waits. `idle`, where given, is called each time the
// wait finds no key (after the host's idle wait, which it may shorten with WakeAt).
int AwaitAnswer(const std::function<std::optional<int>()>& press,
                const std::function<std::optional<int>(const KeyCode&)>& key,
                const std::function<void()>& idle = {});

// A box's time on the screen: the screen saved and the cursor's place noted on the way in;
// on the way out the pointer hidden, the screen restored, the cursor back in its place and
// hidden, the colours deskFore on deskBack.
class BoxOnScreen {
 public:
  BoxOnScreen();
  ~BoxOnScreen();
  BoxOnScreen(const BoxOnScreen&) = delete;
  BoxOnScreen& operator=(const BoxOnScreen&) = delete;

 private:
  int row_, col_;
};

}  // namespace varquen
