#include <algorithm>

#include <varquen/console/screen_memory.h>

namespace varquen {

void ScreenMemory::CopyPage(int from, int to) {
  if (from < 0 || from > 3 || to < 0 || to > 3 || from == to) return;
  auto src = bytes_.begin() + from * kPageBytes;
  std::copy(src, src + kPageBytes, bytes_.begin() + to * kPageBytes);
}

}  // namespace varquen
