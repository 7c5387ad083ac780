#include <algorithm>
#include <string>

#include <varquen/console/color_scheme.h>
#include <varquen/console/mouse.h>
#include <varquen/console/screen_memory.h>
#include <varquen/console/screen_routines.h>
#include <varquen/console/text_screen.h>
#include <varquen/dialogs/line_editor.h>

namespace varquen {
namespace {

constexpr char kEnter = 13, kTab = 9, kBackspace = 8, kEsc = 27, kCtrlY = 25, kCtrlN = 14;

struct EditArea {
  int left, right, top, bottom;
  bool Holds(int row, int col) const {
    return top <= row && row <= bottom && left <= col && col <= right;
  }
};

// What lasts for one call: the cursor, the mode and the key variable.
struct EditState {
  int row, col;
  bool insert = true;
  KeyCode key;
};

// Where the main loop resumes after an event.
enum class Resume { ShowPointer, PlaceCursor, Finish };

int BlankAttribute() { return deskBack * 16 + deskFore; }

void CopyCell(int row, int fromCol, int toCol) {
  const int from = CellOffset(row, fromCol), to = CellOffset(row, toCol);
  WriteScreenByte(to, ReadScreenByte(from));
  WriteScreenByte(to + 1, ReadScreenByte(from + 1));
}

// Cells col..right-1 move one to the right; the cell at `right` is lost.
void ShiftRight(const EditArea& area, int row, int col) {
  for (int c = area.right; c > col; --c) CopyCell(row, c - 1, c);
}

// Cells col..right move one to the left over col-1; the cell at `right` becomes blank.
void PullLeft(const EditArea& area, int row, int col) {
  for (int c = col; c <= area.right; ++c) CopyCell(row, c, c - 1);
  WriteScreenByte(CellOffset(row, area.right), ' ');
  WriteScreenByte(CellOffset(row, area.right) + 1, BlankAttribute());
}

// Opens a blank row at `row`, pushing it and the rows below down; the area's last row is lost.
void InsertLine(const EditArea& area, int row) {
  ScrollWindowDown(1, row, area.left, area.bottom, area.right, BlankAttribute());
}

// Removes `row`, pulling the rows below up; the area's last row becomes blank.
void DeleteLine(const EditArea& area, int row) {
  ScrollWindowUp(1, row, area.left, area.bottom, area.right, BlankAttribute());
}

void WriteAt(int row, int col, unsigned char ch) {
  Locate(row, col);
  PrintText(std::string(1, static_cast<char>(ch)));
}

void PlaceCursor(const EditState& s) {
  Locate(s.row, s.col);
  ShowCursor(1);
  if (s.insert) {
    SetCursorShape(6, 7);
  } else {
    SetCursorShape(0, 7);
  }
}

void TypeCharacter(const EditArea& area, EditState& s, unsigned char ch) {
  if (s.insert) ShiftRight(area, s.row, s.col);
  WriteAt(s.row, s.col, ch);
  if (s.col < area.right) ++s.col;
}

void Backspace(const EditArea& area, EditState& s) {
  if (s.col > area.left) {
    PullLeft(area, s.row, s.col);
    --s.col;
  } else {
    WriteAt(s.row, s.col, ' ');
  }
}

void Enter(const EditArea& area, EditState& s) {
  if (s.row < area.bottom) {
    InsertLine(area, s.row);
    ++s.row;
  }
  s.col = area.left;
}

// A single-character key; runs with the pointer hidden.
void HandleCharacter(const EditArea& area, EditState& s, unsigned char ch) {
  switch (ch) {
    case kEnter: Enter(area, s); break;
    case kTab:
      if (s.col + 5 <= area.right) s.col += 5;
      break;
    case kBackspace: Backspace(area, s); break;
    case kCtrlY: DeleteLine(area, s.row); break;
    case kCtrlN: InsertLine(area, s.row); break;
    default:
      if (ch >= 32) TypeCharacter(area, s, ch);
      break;
  }
}

void DeleteUnderCursor(const EditState& s) {
  if (mousePresent) MouseHide();
  WriteAt(s.row, s.col, ' ');
  if (mousePresent) MouseShow();
}

// Moves the cursor for a handled extended key; false for any other scan code.
bool MoveOrEdit(const EditArea& area, EditState& s, int scanCode) {
  switch (scanCode) {
    case scan::kUp: s.row = std::max(s.row - 1, area.top); break;
    case scan::kDown: s.row = std::min(s.row + 1, area.bottom); break;
    case scan::kLeft: s.col = std::max(s.col - 1, area.left); break;
    case scan::kRight: s.col = std::min(s.col + 1, area.right); break;
    case scan::kDel: DeleteUnderCursor(s); break;
    case scan::kIns: s.insert = !s.insert; break;
    case scan::kHome: s.col = area.left; break;
    case scan::kEnd: s.col = area.right; break;
    case scan::kPgUp: s.row = area.top; break;
    case scan::kPgDn: s.row = area.bottom; break;
    case scan::kCtrlLeft: s.col = std::max(s.col - 5, area.left); break;
    case scan::kCtrlRight: s.col = std::min(s.col + 5, area.right); break;
    default: return false;
  }
  return true;
}

// A handled extended key is kept as its scan code alone; any other one ends editing.
Resume HandleExtended(const EditArea& area, EditState& s, const KeyCode& key) {
  if (MoveOrEdit(area, s, static_cast<unsigned char>(key[1]))) {
    s.key = key.substr(1);
    return Resume::PlaceCursor;
  }
  s.key = KeyCode{'\0', key[1]};
  return Resume::Finish;
}

// A left press inside the area places the cursor; outside it, it ends editing.
bool MouseEvent(const EditArea& area, EditState& s, Resume& resume) {
  MousePoll();
  if (leftButton != 1) return false;
  if (area.Holds(mouseRow, mouseCol)) {
    s.row = mouseRow, s.col = mouseCol;
    resume = Resume::PlaceCursor;
  } else {
    resume = Resume::Finish;
  }
  return true;
}

// Polls mouse, ALT and keyboard until something happens, and handles it.
Resume PollAndHandle(const EditArea& area, EditState& s) {
  for (;;) {
    Resume resume = Resume::Finish;
    if (mousePresent && MouseEvent(area, s, resume)) return resume;
    // ALT is tested before the key read, so an ALT+letter stays in the buffer for the caller.
    if (AltKeyDown()) return Resume::Finish;
    const KeyCode key = ReadKey();
    if (key.empty()) continue;
    s.key = key;
    if (key.size() == 2) return HandleExtended(area, s, key);
    if (key[0] == kEsc) return Resume::Finish;
    if (mousePresent) MouseHide();
    HandleCharacter(area, s, static_cast<unsigned char>(key[0]));
    return Resume::ShowPointer;
  }
}

}  // namespace

void LineEditor(int leftCol, int rightCol, int topRow, int bottomRow, KeyCode& lastKey) {
  const int entryRow = CursorRow(), entryCol = CursorCol();
  SetColor(deskFore, deskBack);
  const EditArea area{leftCol, rightCol, topRow, bottomRow};
  EditState s{topRow, leftCol, true, {}};
  Resume resume = Resume::ShowPointer;
  while (resume != Resume::Finish) {
    if (resume == Resume::ShowPointer && mousePresent) {
      MouseShow();
      MouseWaitRelease();  // a button still held from an earlier action is waited out
    }
    PlaceCursor(s);
    resume = PollAndHandle(area, s);
  }
  Locate(entryRow, entryCol);
  ShowCursor(0);
  lastKey = s.key;
  if (mousePresent) MouseHide();
}

}  // namespace varquen
