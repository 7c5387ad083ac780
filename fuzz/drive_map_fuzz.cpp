// Random VARQUEN_DRIVES settings: a refusal says why; an accepted text is items of a letter,
// "=" and an absolute path, each letter once, and maps those letters and no others, each to a
// root in plain form; the map reads back the same when written out again.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <varquen/platform/file_services.h>

#include "fuzz_check.h"

using varquen::fuzz::Check;

namespace {

// Which drives an accepted text names, read from the text itself.
std::array<bool, varquen::kMaxDrives> GivenDrives(std::string_view text) {
  std::array<bool, varquen::kMaxDrives> given{};
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find(',', start), text.size());
    const std::string_view item = text.substr(start, end - start);
    Check(item.size() >= 3 && item[1] == '=' && item[2] == '/', "an item is L=/PATH");
    const char letter =
        item[0] >= 'a' && item[0] <= 'z' ? static_cast<char>(item[0] - 'a' + 'A') : item[0];
    Check(letter >= 'A' && letter <= 'Z', "a drive letter A to Z");
    Check(!given[static_cast<std::size_t>(letter - 'A')], "each letter once");
    given[static_cast<std::size_t>(letter - 'A')] = true;
    start = end + 1;
  }
  return given;
}

// "/" or "/a/b": no empty, "." or ".." part and no "/" at the end.
bool PlainRoot(std::string_view root) {
  if (root == "/") return true;
  if (root.empty() || root.front() != '/' || root.back() == '/') return false;
  return root.find("//") == std::string_view::npos && root.find("/./") == std::string_view::npos &&
         root.find("/../") == std::string_view::npos && !root.ends_with("/.") &&
         !root.ends_with("/..");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace varquen;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto map = ParseDriveMap(text, error);
  if (!map) {
    Check(!error.empty());
    return 0;
  }
  const auto given = GivenDrives(text);
  std::string written;
  int mapped = 0;
  for (int d = 0; d < kMaxDrives; ++d) {
    const std::string& root = map->roots[static_cast<std::size_t>(d)];
    Check(root.empty() == !map->Mapped(d));
    Check(root.empty() == !given[static_cast<std::size_t>(d)], "the letters given are mapped");
    if (root.empty()) continue;
    Check(PlainRoot(root), "a root in plain form");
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
