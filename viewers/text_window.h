// The framed text window that the help viewer and the file viewer share: its frame with
// the close mark and the scroll arrows, and the paging and scrolling of its lines.
#pragma once

#include <cstdint>

namespace varquen {

// The text area inside the frame: 20 rows of 75 columns.
constexpr int kWindowTop = 3, kWindowBottom = 22, kWindowLeft = 3, kWindowRight = 77;
constexpr int kWindowLines = kWindowBottom - kWindowTop + 1;
constexpr int kWindowWidth = kWindowRight - kWindowLeft + 1;
constexpr int kWindowLastStartColumn = 61;

// The lines a window shows. Lines are numbered from 1; the count may only be known once
// asked for. A text that can find its last page without counting its lines numbers the
// lines of that page from a number of its own standing for the last line, and counts down
// from it; such a number is renumbered from line 1 once the count is known.
class WindowText {
 public:
  virtual ~WindowText() = default;
  virtual bool HasLine(std::int64_t n) = 0;
  // The number of the last line: the count, or the number standing for the last line.
  virtual std::int64_t LastLine() = 0;
  // Line n as numbered from line 1 where that is known now (n itself otherwise).
  virtual std::int64_t Renumbered(std::int64_t n) { return n; }
  // Draws line n at the cursor, which is at the window's left column, from character
  // startColumn on, in the window's text colours, never past the window's right column.
  virtual void DrawLine(std::int64_t n, int startColumn) = 0;
};

// The window state of one visit.
struct TextWindow {
  WindowText& text;
  int columnStep;  // the sideways step of Right and Left
  int attribute;   // the colours the window is cleared and scrolled in
  std::int64_t firstShown = 1;
  std::int64_t lastShown = kWindowLines;
  int startColumn = 1;
  std::int64_t nextLine = 1;
  int drawRow = kWindowTop;
};

// The frame at rows 2 to 23, columns 2 to 78, with a shadow, the close mark and the arrows.
void DrawWindowFrame();

// Draws lines from nextLine on, one per row from drawRow, until the window or the text ends.
void DrawWindowPage(TextWindow& w);

// Moves to the last page and draws it, also where the window took the page it shows for
// the last one (the text's end has turned out to come sooner).
void RedrawLastPage(TextWindow& w);

// The keys Down, Up, PgDn, PgUp, Home, End, Right and Left; false for any other key.
bool MoveWindowByKey(TextWindow& w, int scanCode);

// What a mouse poll found: an arrow acted on, the close mark or the right button pressed.
enum class WindowClick { None, Arrow, CloseMark, RightButton };

// Polls the mouse and acts on the arrows: up and down after a short pause (so a held button
// repeats at a readable pace), right and left once the button is released.
WindowClick PollWindowMouse(TextWindow& w);

// Marks the close mark pressed ("*" in boxBack on boxFore) with the pointer hidden, and
// waits for the button's release; the pointer stays hidden.
void PressWindowCloseMark();

}  // namespace varquen
