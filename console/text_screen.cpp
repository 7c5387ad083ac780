#include <algorithm>

#include <varquen/console/text_screen.h>

namespace varquen {
namespace {

TextScreen& S() { return textScreen; }

void StoreCell(int row, int col, std::uint8_t ch, std::uint8_t attr) {
  const int offset = CellOffset(row, col);
  S().memory.Write(offset, ch);
  S().memory.Write(offset + 1, attr);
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
  for (int offset = 0; offset < CellOffset(kScreenRows, 1); ++offset)
    S().memory.Write(offset, S().memory.Read(offset + 160));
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

void PrintText(const std::string& text) {
  if (text.empty()) return;
  CompletePendingWrap();
  const int length = static_cast<int>(text.size());
  if (S().col + length - 1 > kScreenCols && length <= kScreenCols) NewLine();
  const auto attr = static_cast<std::uint8_t>(S().attribute);
  for (std::size_t i = 0; i < text.size(); ++i) {
    StoreCell(S().row, S().col, static_cast<std::uint8_t>(text[i]), attr);
    if (S().col < kScreenCols) {
      ++S().col;
    } else if (S().row < kScreenRows) {
      ++S().row;
      S().col = 1;
    } else if (i + 1 < text.size()) {
      ScrollScreenUp();
      S().col = 1;
    } else {
      S().col = 1;
      S().wrapPending = true;
    }
  }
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
