// The text screen and the console operations that write to it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <varquen/console/screen_memory.h>
#include <varquen/export.h>

VARQUEN_PUBLIC_BEGIN
namespace varquen {

struct TextScreen {
  ScreenMemory memory;
  int row = 1;  // cursor, 1-based
  int col = 1;
  bool wrapPending = false;  // text ended in column 80 of row 25
  bool cursorVisible = true;
  int cursorStart = 6;  // cursor shape: scan lines 0-32
  int cursorStop = 7;
  int attribute = 7;  // used by text output
};

// The one screen of the program.
inline TextScreen textScreen;

using Coord = std::optional<int>;  // an omitted coordinate keeps its value

void Locate(Coord row, Coord col = std::nullopt);
void SetColor(Coord fore, Coord back = std::nullopt);
void PrintText(const std::string& text);
// UTF-8 text at the cursor in the current colours, placed as PrintText places code page 437
// (a text that fits the screen's width but not the rest of the row starts a new one, longer
// ones go on across rows). Each character takes its columns: a wide one (CJK, emoji) two
// cells, a combining mark none (it joins the character before it in this text). Characters
// of code page 437 are written as their codes; every other one is remembered by its cells
// (ScreenMemory's CellText) and shown as itself where the terminal can show it, while the
// cells' bytes hold '?' (what routines reading bytes see, and what a terminal without UTF-8
// shows). A wide character never splits: at column 80 a blank goes before it. Broken UTF-8
// shows as '?'; control characters are shown as their pictures, as PrintText shows them.
void PrintUtf8(std::string_view text);
// The columns PrintUtf8 gives UTF-8 text (its cells), for laying out boxes and lines.
int TextColumns(std::string_view text);
// The longest start of UTF-8 text that PrintUtf8 writes in at most `columns` cells: a
// character that would pass the bound is left out whole (a wide one is never halved).
std::string_view Utf8Prefix(std::string_view text, int columns);
void NewLine();
void ClearScreen();
int CursorRow();
int CursorCol();
void ShowCursor(int visible);
void SetCursorShape(Coord start, Coord stop = std::nullopt);
int ScreenCharAt(int row, int col);

int ReadScreenByte(int offset);
void WriteScreenByte(int offset, int value);
std::string ReadScreenBlock(int offset, int count);
void WriteScreenBlock(int offset, const std::string& bytes);

// Scrolls all of page 0 up one row; the new row 25 is blank in the current attribute.
void ScrollScreenUp();

}  // namespace varquen
VARQUEN_PUBLIC_END
