// The demonstration program's built-in menus, in the menu data format that
// ReadMenuData reads: 8 titles, 65 item texts and 65 help lines.
#pragma once

#include <string_view>

#include <varquen/export.h>

VARQUEN_PUBLIC_BEGIN
namespace varquen {

inline constexpr int kDemoMenuCount = 8;

std::string_view DemoMenuData();

}  // namespace varquen
VARQUEN_PUBLIC_END
