// ScreenMemory: four display pages of 4096 bytes; page 0 is the visible screen.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include <varquen/export.h>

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
  void Write(int offset, std::uint8_t value) {
    if (!InRange(offset)) return;
    bytes_[static_cast<std::size_t>(offset)] = value;
  }
  void CopyPage(int from, int to);

  const std::uint8_t* Data() const { return bytes_.data(); }

  static constexpr bool InRange(int offset) { return offset >= 0 && offset < kScreenMemoryBytes; }
  static constexpr bool InRange64(long long offset) {
    return offset >= 0 && offset < kScreenMemoryBytes;
  }

 private:
  std::array<std::uint8_t, kScreenMemoryBytes> bytes_{};
};

}  // namespace varquen
VARQUEN_PUBLIC_END
