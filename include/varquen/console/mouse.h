// The mouse: MouseState globals, the driver routines and HotSpotClick.
#pragma once

#include <varquen/console/based_array.h>
#include <varquen/export.h>

VARQUEN_PUBLIC_BEGIN
namespace varquen {

// MouseState: written by MousePoll (and the further mouse routines); mousePresent by start-up.
inline int mousePresent = 0;
inline int mouseCol = 1;
inline int mouseRow = 1;
inline int leftButton = 0;
inline int rightButton = 0;

void MouseInit(int& status, int& buttons);
void MouseShow();
void MouseHide();
void MousePoll();
void MouseWaitRelease();
void HotSpotClick(const BasedArray<int>& rows, const BasedArray<int>& firstCols,
                  const BasedArray<int>& lastCols, int& hit);

// The further driver routines: position, placement, row range, press and release counts.
void MouseGetPosition();
void MouseSetPosition();
void MouseRowRange(int top, int bottom);
void MouseButtonPresses(int button, long& count, int& y, int& x);
void MouseButtonReleases(int button, long& count, int& y, int& x);

// Hides the pointer for its lifetime when a mouse is present (the "H" discipline).
class PointerHidden {
 public:
  PointerHidden() {
    if (mousePresent) MouseHide();
  }
  ~PointerHidden() {
    if (mousePresent) MouseShow();
  }
  PointerHidden(const PointerHidden&) = delete;
  PointerHidden& operator=(const PointerHidden&) = delete;
};

}  // namespace varquen
VARQUEN_PUBLIC_END
