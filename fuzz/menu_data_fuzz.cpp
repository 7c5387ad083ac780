// Feeds random text to the menu data reader: it must refuse or accept without reading past
// the text or writing outside the tables, and accepted data must fill the tables whole.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <varquen/menu/menu_data_reader.h>
#include <varquen/menu/menu_set.h>

#include "fuzz_check.h"

using varquen::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace varquen;
  if (size < 1) return 0;
  // The first byte picks the sizes, the rest is the text.
  numMenus = 1 + data[0] % 8;
  maxItems = numMenus + (data[0] >> 3) % 12;
  const int menus = 1 + (data[0] >> 5) % 9;  // may exceed numMenus: must be refused
  MenuSet set;
  CreateMenuTables(set);
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const MenuDataResult r = ReadMenuData(text, menus, set);
  if (!r.ok) {
    Check(!r.message.empty());
    return 0;
  }
  Check(menus <= numMenus);
  for (int m = 1; m <= menus; ++m) {
    Check(set.itemCount(m) >= 1 && set.itemCount(m) <= maxItems);
    for (int j = 1; j <= set.itemCount(m); ++j) Check(set.helpText(m, j).size() <= 69);
  }
  return 0;
}
