// Random patterns against random names for the DOS search's match: it ends in time whatever
// the stars, and it keeps the rules everything else relies on.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <varquen/platform/file_services.h>

#include "fuzz_check.h"

namespace {

using varquen::fuzz::Check;

std::string Swapped(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    const auto u = static_cast<unsigned char>(c);
    c = static_cast<char>(std::islower(u) ? std::toupper(u) : std::tolower(u));
  }
  return out;
}

bool HasExtension(std::string_view name) {
  if (name == "." || name == "..") return false;
  const std::size_t dot = name.rfind('.');  // a dot that ends the name leaves no extension
  return dot != std::string_view::npos && dot != 0 && dot + 1 < name.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using varquen::DosNameMatches;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  if (split == std::string_view::npos) return 0;
  const std::string_view pattern = input.substr(0, split), name = input.substr(split + 1);
  const bool matches = DosNameMatches(pattern, name);
  Check(DosNameMatches(Swapped(pattern), name) == matches);  // letters without regard to case
  Check(DosNameMatches(pattern, Swapped(name)) == matches);
  Check(DosNameMatches("*.*", name));
  Check(DosNameMatches("*", name) == !HasExtension(name));
  Check(DosNameMatches("*.", name) == !HasExtension(name));
  if (name.find_first_of("*?") == std::string_view::npos) Check(DosNameMatches(name, name));
  return 0;
}
