// Feeds random text to the menu data reader: it must refuse or accept without reading past
// the text or writing outside the tables, and accepted data must fill the tables whole. A
// refusal leaves the tables as they were; accepted data writes nothing past its menus and
// their items.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <varquen/menu/menu_data_reader.h>
#include <varquen/menu/menu_set.h>

#include "fuzz_check.h"

using varquen::fuzz::Check;

namespace {

// Whether the fresh tables hold nothing past what `menus` menus of data fill (0: nothing).
bool NothingPast(const varquen::MenuSet& set, int menus) {
  using varquen::maxItems, varquen::numMenus;
  for (int j = menus + 1; j <= maxItems; ++j)
    if (!set.menuText(0, j).empty()) return false;
  for (int m = 1; m <= numMenus; ++m) {
    const int items = m <= menus ? set.itemCount(m) : 0;
    if (m > menus && set.itemCount(m) != 0) return false;
    for (int j = items + 1; j <= maxItems; ++j)
      if (!set.menuText(m, j).empty() || !set.helpText(m, j).empty()) return false;
  }
  return true;
}

}  // namespace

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
    Check(NothingPast(set, 0), "a refusal leaves the tables as they were");
    return 0;
  }
  Check(menus <= numMenus);
  for (int m = 1; m <= menus; ++m) {
    Check(set.itemCount(m) >= 1 && set.itemCount(m) <= maxItems);
    for (int j = 1; j <= set.itemCount(m); ++j) Check(set.helpText(m, j).size() <= 69);
  }
  Check(NothingPast(set, menus), "nothing written past the data's menus and items");
  return 0;
}
