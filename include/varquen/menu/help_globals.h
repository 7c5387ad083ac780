// The help settings an application makes at start-up.
#pragma once

#include <string>

#include <varquen/export.h>

VARQUEN_PUBLIC_BEGIN
namespace varquen {

// The help file; empty switches help off.
inline std::string helpFileName;
// The application's name, shown on the help viewer's status line.
inline std::string appTitle;

}  // namespace varquen
VARQUEN_PUBLIC_END
