// ColorScheme: the colour numbers every drawing routine takes, set once at start-up.
#pragma once

#include <varquen/export.h>

VARQUEN_PUBLIC_BEGIN
namespace varquen {

inline int deskFore = 0;
inline int deskBack = 0;
inline int boxFore = 0;
inline int boxBack = 0;
inline int hotkeyFore = 0;
inline int disabledFore = 0;
inline int statusColor = 0;
inline int patternFore = 0;
inline int patternBack = 0;

// Fills the scheme from its monochrome or its colour column.
void SetColorScheme(bool monochrome);

}  // namespace varquen
VARQUEN_PUBLIC_END
