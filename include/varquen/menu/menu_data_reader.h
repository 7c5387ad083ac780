// The reader for menu data: one sequence of fields that fills the menu tables.
//
// Fields are separated by commas and by line ends; a line holding only spaces holds no
// field, and a comma at the end of a line leaves an empty field after it. A field in
// double quotes is taken exactly as written between them (spaces and commas included);
// any other field loses its leading and trailing spaces and tabs. Counts are decimal.
//
// The fields come in this order: the titles of menus 1 to `menus`; for each menu its
// item count n followed by its n item texts; for each menu its n help lines.
#pragma once

#include <string>
#include <string_view>

#include <varquen/export.h>
#include <varquen/menu/menu_set.h>

VARQUEN_PUBLIC_BEGIN
namespace varquen {

struct MenuDataResult {
  bool ok = false;
  std::string message;  // on failure: the field at fault and what is wrong with it
};

// Reads `menus` menus into menuText (titles in row 0), itemCount and helpText, which must
// already have the bounds of CreateMenuTables. Malformed data is refused and then the
// tables are left as they were: a count that is not a number or not 1 to maxItems,
// missing or surplus fields, an unclosed quote, a help line over 69 characters, or more
// menus than numMenus.
MenuDataResult ReadMenuData(std::string_view text, int menus, MenuSet& set);

}  // namespace varquen
VARQUEN_PUBLIC_END
