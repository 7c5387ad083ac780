#include <algorithm>
#include <vector>

#include <varquen/console/text_screen.h>
#include <varquen/platform/cp437.h>

#include "platform/terminal/input_utf8.h"

namespace varquen {
namespace {

TextScreen& S() { return textScreen; }

// One cell of text to write: its byte and what it stands for beyond it.
struct TextCell {
  std::uint8_t code = ' ';
  CellText text;
};

void StoreCell(int row, int col, std::uint8_t ch, std::uint8_t attr) {
  const int offset = CellOffset(row, col);
  S().memory.Write(offset, ch);
  S().memory.Write(offset + 1, attr);
}

void StoreCell(int row, int col, const TextCell& cell, std::uint8_t attr) {
  const int offset = CellOffset(row, col);
  S().memory.WriteText(offset, cell.code, cell.text);
  S().memory.Write(offset + 1, attr);
}

// A combining mark joins the cell before it (the left one of a wide character); a second
// mark on one cell is dropped.
void JoinMark(std::vector<TextCell>& cells, char32_t mark) {
  if (cells.empty()) return;
  TextCell* base = &cells.back();
  if (base->text.ch == kWideRightHalf && cells.size() >= 2) base = &cells[cells.size() - 2];
  if (base->text.mark != 0) return;
  if (base->text.ch == 0) base->text.ch = Cp437ToUnicode(base->code);
  base->text.mark = mark;
}

// The cells a character takes: one for the code page's own, else its columns.
int CellsFor(char32_t ch) { return UnicodeToCp437(ch) >= 0 ? 1 : CharacterColumns(ch); }

void AppendCharacter(std::vector<TextCell>& cells, char32_t ch) {
  if (const int code = UnicodeToCp437(ch); code >= 0) {
    cells.push_back({static_cast<std::uint8_t>(code), {}});
    return;
  }
  switch (CellsFor(ch)) {
    case 0:
      if (IsCombiningMark(ch)) JoinMark(cells, ch);
      return;
    case 2:
      cells.push_back({'?', {ch, 0}});
      cells.push_back({'?', {kWideRightHalf, 0}});
      return;
    default: cells.push_back({'?', {ch, 0}});
  }
}

std::vector<TextCell> Utf8Cells(std::string_view utf8) {
  std::vector<TextCell> cells;
  cells.reserve(utf8.size());
  while (!utf8.empty()) {
    const terminal::Utf8Char c = terminal::DecodeUtf8(utf8);
    if (c.status == terminal::Utf8Char::Status::Char) {
      AppendCharacter(cells, c.cp);
    } else {
      cells.push_back({'?', {}});
    }
    utf8.remove_prefix(c.length);
  }
  return cells;
}

void BlankRow(int row, std::uint8_t attr) {
  for (int col = 1; col <= kScreenCols; ++col) StoreCell(row, col, ' ', attr);
}

void CompletePendingWrap() {
  if (!S().wrapPending) return;
  ScrollScreenUp();
  S().row = kScreenRows;
  S().col = 1;
  S().wrapPending = false;
}

}  // namespace

void ScrollScreenUp() {
  for (int offset = 0; offset < CellOffset(kScreenRows, 1); offset += 2)
    S().memory.CopyCell(offset + 160, offset);
  BlankRow(kScreenRows, static_cast<std::uint8_t>(S().attribute));
}

void Locate(Coord row, Coord col) {
  if (row) S().row = std::clamp(*row, 1, kScreenRows);
  if (col) {
    S().col = std::clamp(*col, 1, kScreenCols);
    S().wrapPending = false;
  }
}

void SetColor(Coord fore, Coord back) {
  int attr = S().attribute;
  if (fore) {
    attr &= 0x70;
    attr |= (*fore & 15) | (*fore >= 16 ? 128 : 0);
  }
  if (back) attr = (attr & 0x8F) | ((*back & 7) << 4);
  S().attribute = attr;
}

void NewLine() {
  CompletePendingWrap();
  if (S().row < kScreenRows) {
    ++S().row;
  } else {
    ScrollScreenUp();
  }
  S().col = 1;
}

namespace {

// The cursor past a written cell: the next column, the next row, a scroll when more is to
// come at the screen's end, or the wrap left pending after its last cell.
void AdvanceCursor(bool more) {
  if (S().col < kScreenCols) {
    ++S().col;
  } else if (S().row < kScreenRows) {
    ++S().row;
    S().col = 1;
  } else if (more) {
    ScrollScreenUp();
    S().col = 1;
  } else {
    S().col = 1;
    S().wrapPending = true;
  }
}

// Places `length` cells as PrintText places text: on a new row when they fit the screen's
// width but not the rest of this row.
void StartText(int length) {
  CompletePendingWrap();
  if (S().col + length - 1 > kScreenCols && length <= kScreenCols) NewLine();
}

}  // namespace

void PrintText(const std::string& text) {
  if (text.empty()) return;
  StartText(static_cast<int>(text.size()));
  const auto attr = static_cast<std::uint8_t>(S().attribute);
  for (std::size_t i = 0; i < text.size(); ++i) {
    StoreCell(S().row, S().col, static_cast<std::uint8_t>(text[i]), attr);
    AdvanceCursor(i + 1 < text.size());
  }
}

void PrintUtf8(std::string_view text) {
  const std::vector<TextCell> cells = Utf8Cells(text);
  if (cells.empty()) return;
  StartText(static_cast<int>(cells.size()));
  const auto attr = static_cast<std::uint8_t>(S().attribute);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const bool wide = i + 1 < cells.size() && cells[i + 1].text.ch == kWideRightHalf;
    if (wide && S().col == kScreenCols) {  // both halves on the next row
      StoreCell(S().row, S().col, ' ', attr);
      AdvanceCursor(true);
    }
    StoreCell(S().row, S().col, cells[i], attr);
    AdvanceCursor(i + 1 < cells.size());
  }
}

int TextColumns(std::string_view text) { return static_cast<int>(Utf8Cells(text).size()); }

std::string_view Utf8Prefix(std::string_view text, int columns) {
  std::size_t length = 0;
  int used = 0;
  for (std::string_view rest = text; !rest.empty();) {
    const terminal::Utf8Char c = terminal::DecodeUtf8(rest);
    const int cells = c.status == terminal::Utf8Char::Status::Char ? CellsFor(c.cp) : 1;
    if (used + cells > columns) break;
    used += cells;
    length += c.length;
    rest.remove_prefix(c.length);
  }
  return text.substr(0, length);
}

void ClearScreen() {
  for (int row = 1; row <= kScreenRows; ++row)
    BlankRow(row, static_cast<std::uint8_t>(S().attribute));
  S().row = 1;
  S().col = 1;
  S().wrapPending = false;
}

int CursorRow() { return S().row; }

int CursorCol() { return S().wrapPending ? 1 : S().col; }

void ShowCursor(int visible) { S().cursorVisible = visible != 0; }

void SetCursorShape(Coord start, Coord stop) {
  if (start && *start >= 0 && *start <= 32) S().cursorStart = *start;
  if (stop && *stop >= 0 && *stop <= 32) S().cursorStop = *stop;
}

int ScreenCharAt(int row, int col) {
  if (!OnScreen(row, col)) return 0;
  return S().memory.Read(CellOffset(row, col));
}

int ReadScreenByte(int offset) { return S().memory.Read(offset); }

void WriteScreenByte(int offset, int value) {
  S().memory.Write(offset, static_cast<std::uint8_t>(value));
}

std::string ReadScreenBlock(int offset, int count) {
  // A count is a 16-bit quantity; bytes outside the memory read as 0.
  const long long n = std::clamp(count, 0, 65535);
  std::string out(static_cast<std::size_t>(n), '\0');
  for (long long i = 0; i < n; ++i) {
    const long long at = static_cast<long long>(offset) + i;
    if (ScreenMemory::InRange64(at))
      out[static_cast<std::size_t>(i)] = static_cast<char>(S().memory.Read(static_cast<int>(at)));
  }
  return out;
}

void WriteScreenBlock(int offset, const std::string& bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const long long at = static_cast<long long>(offset) + static_cast<long long>(i);
    if (at >= kScreenMemoryBytes) break;
    if (ScreenMemory::InRange64(at))
      S().memory.Write(static_cast<int>(at), static_cast<std::uint8_t>(bytes[i]));
  }
}

}  // namespace varquen
