// ScreenMemory: four display pages of 4096 bytes; page 0 is the visible screen. Beside the
// bytes each cell keeps what it was written with where its byte cannot say it (CellText).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include <varquen/export.h>
#include <varquen/platform/cell_text.h>

VARQUEN_PUBLIC_BEGIN
namespace varquen {

constexpr int kScreenRows = 25;
constexpr int kScreenCols = 80;
constexpr int kPageBytes = 4096;
constexpr int kScreenMemoryBytes = 4 * kPageBytes;

// Offset of cell (row, col), 1-based, inside a page.
constexpr int CellOffset(int row, int col) { return (row - 1) * 160 + (col - 1) * 2; }
constexpr bool OnScreen(int row, int col) {
  return row >= 1 && row <= kScreenRows && col >= 1 && col <= kScreenCols;
}

class ScreenMemory {
 public:
  // Page 0 starts as a cleared screen: spaces, light grey on black.
  ScreenMemory() {
    for (int cell = 0; cell < kScreenRows * kScreenCols; ++cell) {
      bytes_[static_cast<std::size_t>(cell * 2)] = ' ';
      bytes_[static_cast<std::size_t>(cell * 2 + 1)] = 7;
    }
  }

  // Bytes outside the memory are never touched: writes are ignored, reads give 0.
  std::uint8_t Read(int offset) const {
    return InRange(offset) ? bytes_[static_cast<std::size_t>(offset)] : 0;
  }
  // A character byte written says the cell anew: its record goes.
  void Write(int offset, std::uint8_t value) {
    if (!InRange(offset)) return;
    bytes_[static_cast<std::size_t>(offset)] = value;
    if (offset % 2 == 0) text_[static_cast<std::size_t>(offset / 2)] = {};
  }
  // The character byte of the cell at `offset` (even) and its record together.
  void WriteText(int offset, std::uint8_t code, const CellText& text) {
    if (!InRange(offset) || offset % 2 != 0) return;
    bytes_[static_cast<std::size_t>(offset)] = code;
    text_[static_cast<std::size_t>(offset / 2)] = text;
  }
  // The record of the cell at `offset` (even); empty where there is none.
  CellText TextAt(int offset) const {
    if (!InRange(offset) || offset % 2 != 0) return {};
    return text_[static_cast<std::size_t>(offset / 2)];
  }
  // The cell at `from` (both bytes and its record) copied to `to`; both even offsets.
  void CopyCell(int from, int to);
  void CopyPage(int from, int to);

  const std::uint8_t* Data() const { return bytes_.data(); }
  // The records, one per cell: element i belongs to bytes 2i and 2i + 1.
  const CellText* Text() const { return text_.data(); }

  static constexpr bool InRange(int offset) { return offset >= 0 && offset < kScreenMemoryBytes; }
  static constexpr bool InRange64(long long offset) {
    return offset >= 0 && offset < kScreenMemoryBytes;
  }

 private:
  std::array<std::uint8_t, kScreenMemoryBytes> bytes_{};
  std::array<CellText, kScreenMemoryBytes / 2> text_{};
};

}  // namespace varquen
VARQUEN_PUBLIC_END
