#include <string>
#include <string_view>

#include <varquen/console/console.h>
#include <varquen/dialogs/box.h>
#include <varquen/menu/help_globals.h>
#include <varquen/menu/status_line.h>
#include <varquen/viewers/file_exists.h>
#include <varquen/viewers/help_file.h>
#include <varquen/viewers/help_viewer.h>

namespace varquen {
namespace {

// The text area inside the frame: 20 rows of 75 columns.
constexpr int kTopRow = 3, kBottomRow = 22, kLeftCol = 3, kRightCol = 77;
constexpr int kPageLines = kBottomRow - kTopRow + 1;
constexpr int kViewWidth = kRightCol - kLeftCol + 1;
constexpr int kColumnStep = 5;
// The scroll arrows in the bottom frame line and the close mark in the top one.
constexpr int kArrowRow = 23;
constexpr int kRightArrowCol = 73, kLeftArrowCol = 74, kUpArrowCol = 75, kDownArrowCol = 76;
constexpr int kCloseRow = 2, kCloseCol = 5;
constexpr int kSavePage = 3;
// While an up or down arrow is held the text moves about sixteen lines a second.
constexpr double kArrowRepeatSeconds = 0.06;

constexpr char kEsc = 27;
constexpr char kVerticalBar = '\xB3';
constexpr char kCloseMark[] = "\xFE";
constexpr char kArrows[] = "\x1A\x1B\x18\x19";  // right, left, up, down

// The window state of one visit, over the section's lines (lineTable, lineCount).
struct HelpWindow {
  HelpSection text;
  int firstShown = 1;
  int lastShown = kPageLines;
  int startColumn = 1;
  int nextLine = 1;
  int drawRow = kTopRow;
};

enum class Pass { Continue, Close };

int WindowAttribute() { return 16 * boxBack + patternFore; }

HelpSection NoHelpText() {
  HelpSection s;
  s.lines = {" ", std::string(15, ' ') + "No Help Available for this Menu Selection",
             std::string(15, ' ') + std::string(41, '-')};
  s.lineCount = 3;
  return s;
}

std::string HelpStatus(const std::string& what) {
  return appTitle + " Help " + kVerticalBar + " " + what;
}

// The part of line n that the window shows from startColumn on.
std::string_view VisiblePart(const HelpWindow& w, int n) {
  const std::string_view line = HelpSectionLine(w.text, n);
  const auto skip = static_cast<std::size_t>(w.startColumn - 1);
  return skip < line.size() ? line.substr(skip, kViewWidth) : std::string_view();
}

void DrawLine(const HelpWindow& w, int n, int row) {
  SetColor(patternFore, boxBack);
  Locate(row, kLeftCol);
  PrintText(std::string(VisiblePart(w, n)));
}

// Draws lines from nextLine on, one per row from drawRow, until the window or the text ends.
void DrawPage(HelpWindow& w) {
  PointerHidden hidden;
  SetColor(patternFore, boxBack);
  if (w.nextLine < 1) w.nextLine = 1;
  while (w.nextLine <= w.text.lineCount) {
    DrawLine(w, w.nextLine, w.drawRow);
    ++w.nextLine;
    if (w.drawRow + 1 > kBottomRow) break;
    ++w.drawRow;
  }
}

// Blanks the window, then draws the page that starts at firstShown.
void RedrawFromFirstShown(HelpWindow& w) {
  {
    PointerHidden hidden;
    ScrollWindowDown(0, kTopRow, kLeftCol, kBottomRow, kRightCol, WindowAttribute());
  }
  w.nextLine = w.firstShown;
  w.drawRow = kTopRow;
  DrawPage(w);
}

void LineDown(HelpWindow& w) {
  if (w.lastShown >= w.text.lineCount) return;
  PointerHidden hidden;
  ScrollWindowUp(1, kTopRow, kLeftCol, kBottomRow, kRightCol, WindowAttribute());
  DrawLine(w, w.lastShown + 1, kBottomRow);
  ++w.firstShown, ++w.lastShown;
}

void LineUp(HelpWindow& w) {
  if (w.firstShown <= 1) return;
  PointerHidden hidden;
  ScrollWindowDown(1, kTopRow, kLeftCol, kBottomRow, kRightCol, WindowAttribute());
  DrawLine(w, w.firstShown - 1, kTopRow);
  --w.firstShown, --w.lastShown;
}

void PageDown(HelpWindow& w) {
  if (w.lastShown >= w.text.lineCount) return;
  w.firstShown += kPageLines, w.lastShown += kPageLines;
  RedrawFromFirstShown(w);
}

void PageUp(HelpWindow& w) {
  if (w.firstShown == 1) return;
  w.firstShown -= kPageLines, w.lastShown -= kPageLines;
  if (w.firstShown < 1) w.firstShown = 1, w.lastShown = kPageLines;
  RedrawFromFirstShown(w);
}

void FirstPage(HelpWindow& w) {
  if (w.firstShown == 1) return;
  w.firstShown = 1, w.lastShown = kPageLines;
  RedrawFromFirstShown(w);
}

void LastPage(HelpWindow& w) {
  if (w.lastShown >= w.text.lineCount) return;
  w.firstShown = w.text.lineCount - (kPageLines - 1), w.lastShown = w.text.lineCount;
  RedrawFromFirstShown(w);
}

void ColumnsRight(HelpWindow& w) {
  if (w.startColumn < 1 || w.startColumn > 60) return;
  w.startColumn += kColumnStep;
  RedrawFromFirstShown(w);
}

void ColumnsLeft(HelpWindow& w) {
  if (w.startColumn < kColumnStep) return;
  w.startColumn -= kColumnStep;
  RedrawFromFirstShown(w);
}

Pass HandleKey(HelpWindow& w, const KeyCode& key) {
  if (key == std::string(1, kEsc)) return Pass::Close;
  switch (ScanCode(key)) {
    case scan::kF1: return Pass::Close;
    case scan::kDown: LineDown(w); break;
    case scan::kUp: LineUp(w); break;
    case scan::kPgDn: PageDown(w); break;
    case scan::kPgUp: PageUp(w); break;
    case scan::kHome: FirstPage(w); break;
    case scan::kEnd: LastPage(w); break;
    case scan::kRight: ColumnsRight(w); break;
    case scan::kLeft: ColumnsLeft(w); break;
    default: break;
  }
  return Pass::Continue;
}

void PressCloseMark() {
  MouseHide();
  SetColor(boxBack, boxFore);
  Locate(kCloseRow, kCloseCol);
  PrintText("*");
  MouseWaitRelease();
  MouseShow();
}

// One mouse event, if the pointer and buttons make one; false when there is none.
bool HandleMouse(HelpWindow& w, Pass& pass) {
  MousePoll();
  const bool onArrows = leftButton == 1 && mouseRow == kArrowRow;
  if (onArrows && (mouseCol == kUpArrowCol || mouseCol == kDownArrowCol)) {
    Pause(kArrowRepeatSeconds);
    if (mouseCol == kUpArrowCol)
      LineUp(w);
    else
      LineDown(w);
  } else if (onArrows && (mouseCol == kRightArrowCol || mouseCol == kLeftArrowCol)) {
    const bool right = mouseCol == kRightArrowCol;
    MouseWaitRelease();
    if (right)
      ColumnsRight(w);
    else
      ColumnsLeft(w);
  } else if (leftButton == 1 && mouseRow == kCloseRow && mouseCol == kCloseCol) {
    PressCloseMark();
    pass = Pass::Close;
  } else if (rightButton == 1) {
    MouseWaitRelease();
    pass = Pass::Close;
  } else {
    return false;
  }
  return true;
}

void Browse(HelpWindow& w) {
  for (;;) {
    Pass pass = Pass::Continue;
    if (mousePresent && HandleMouse(w, pass)) {
      if (pass == Pass::Close) return;
      continue;
    }
    const KeyCode key = ReadKey();
    if (!key.empty() && HandleKey(w, key) == Pass::Close) return;
  }
}

void DrawHelpWindow() {
  Locate(2, 2);
  DrawBox(kPageLines + 1, kViewWidth, 1, 2, kCloseMark);
  Locate(kArrowRow, kRightArrowCol);
  PrintText(kArrows);
}

}  // namespace

void HelpViewer(const int& menuNumber, const int& itemNumber) {
  if (helpFileName.empty()) return;
  int exists = 0;
  FileExists(helpFileName, exists);
  if (!exists) return;
  HelpFile file;
  if (!file.Open(helpFileName)) return;  // gone since the check: as if there were none

  if (mousePresent) MouseHide();
  CopyScreenPage(0, kSavePage);
  const int row = CursorRow(), col = CursorCol();
  SetColor(deskFore, deskBack);
  ClearScreen();
  StatusLine(HelpStatus("READING HELP FILE -- PLEASE WAIT"));
  SetColor(deskFore, deskBack);
  DrawHelpWindow();
  ActiveHost().Flush();  // the notice stays visible while a long file is read

  HelpWindow w;
  w.text = file.ReadSection(HelpHeader(menuNumber, itemNumber));
  if (!w.text.found) w.text = NoHelpText();
  StatusLine(HelpStatus("Keys: \x18\x19\x1B\x1A PgUp PgDn  Home  End    ESC/F1=Exit"));
  DrawPage(w);
  if (mousePresent) MouseShow();

  Browse(w);

  w = HelpWindow{};  // the loaded text is discarded before the screen comes back
  SetColor(deskFore, deskBack);
  if (mousePresent) MouseHide();
  CopyScreenPage(kSavePage, 0);
  Locate(row, col);
  if (mousePresent) MouseShow();
}

}  // namespace varquen
