// Random VARQUEN_DRIVES settings: a refusal says why; an accepted map has absolute roots and
// reads back the same when written out again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <varquen/platform/file_services.h>

#include "fuzz_check.h"

using varquen::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace varquen;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto map = ParseDriveMap(text, error);
  if (!map) {
    Check(!error.empty());
    return 0;
  }
  std::string written;
  int mapped = 0;
  for (int d = 0; d < kMaxDrives; ++d) {
    const std::string& root = map->roots[static_cast<std::size_t>(d)];
    Check(root.empty() == !map->Mapped(d));
    if (root.empty()) continue;
    Check(root.front() == '/');
    mapped = d + 1;
    written +=
        (written.empty() ? "" : ",") + std::string(1, static_cast<char>('A' + d)) + "=" + root;
  }
  Check(map->Count() == mapped);
  std::string again;
  const auto reread = ParseDriveMap(written, again);
  Check(reread.has_value() && reread->roots == map->roots);
  return 0;
}
