/*
 * Copies single cells or whole pages within the screen memory, moving the byte pairs and the
 * per-cell text together so that the two arrays stay in step.
 */
#include <algorithm>

#include <varquen/console/screen_memory.h>

namespace varquen {

void ScreenMemory::CopyCell(int from, int to) {
  // An odd offset would name an attribute byte, so it is refused like one out of range and nothing
  // is copied.
  if (!InRange(from) || !InRange(to) || from % 2 != 0 || to % 2 != 0) return;
  const auto f = static_cast<std::size_t>(from), t = static_cast<std::size_t>(to);
  bytes_[t] = bytes_[f];
  bytes_[t + 1] = bytes_[f + 1];
  text_[t / 2] = text_[f / 2];
}

void ScreenMemory::CopyPage(int from, int to) {
  if (from < 0 || from > 3 || to < 0 || to > 3 || from == to) return;
  auto src = bytes_.begin() + from * kPageBytes;
  std::copy(src, src + kPageBytes, bytes_.begin() + to * kPageBytes);
  auto text = text_.begin() + from * kPageBytes / 2;
  std::copy(text, text + kPageBytes / 2, text_.begin() + to * kPageBytes / 2);
}

}  // namespace varquen
