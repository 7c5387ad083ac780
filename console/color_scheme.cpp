/*
 * Sets the shared screen colours for a monochrome or a colour display; box and hotkey colours are
 * the same on both.
 */
#include <varquen/console/color_scheme.h>

namespace varquen {

void SetColorScheme(bool monochrome) {
  deskFore = monochrome ? 7 : 15;
  deskBack = monochrome ? 0 : 1;
  boxFore = 0;
  boxBack = 7;
  hotkeyFore = 15;
  disabledFore = monochrome ? 0 : 8;
  statusColor = monochrome ? 7 : 3;
}

}  // namespace varquen
