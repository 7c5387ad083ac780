#include <varquen/console/color_scheme.h>
#include <varquen/console/host_binding.h>
#include <varquen/console/mouse.h>
#include <varquen/console/screen_routines.h>
#include <varquen/console/text_screen.h>
#include <varquen/platform/host.h>
#include <varquen/platform/mouse_driver.h>

namespace varquen {
namespace {

// The driver after taking in pending input, or nullptr when none is installed.
MouseDriver* PolledDriver() {
  Host& host = ActiveHost();
  host.Poll();
  return host.Mouse();
}

void SetPosition(int x, int y) {
  mouseCol = x / 8 + 1;
  mouseRow = y / 8 + 1;
}

// Buttons value 0-3 sets the flags; anything else (a middle button held) leaves them.
void SetButtons(int bits) {
  switch (bits) {
    case 0: leftButton = 0, rightButton = 0; break;
    case 1: leftButton = 1, rightButton = 0; break;
    case 2: leftButton = 0, rightButton = 1; break;
    case 3: leftButton = 1, rightButton = 1; break;
    default: break;
  }
}

bool OnHotSpot(const BasedArray<int>& rows, const BasedArray<int>& firstCols,
               const BasedArray<int>& lastCols, int i) {
  return rows(i) == mouseRow && firstCols(i) <= mouseCol && mouseCol <= lastCols(i);
}

void SwapHotSpotColours(const BasedArray<int>& rows, const BasedArray<int>& firstCols,
                        const BasedArray<int>& lastCols, int i) {
  for (int col = firstCols(i); col <= lastCols(i); ++col) {
    int ch = 0, attr = 0, fore = 0, back = 0;
    GetCell(rows(i), col, ch, attr, fore, back);
    PutCell(rows(i), col, ch, 0, back, fore);
  }
}

// Driver function 5 or 6 for a button numbered 1 (left) to 3 (middle).
void ButtonCounts(int button, long& count, int& y, int& x,
                  MouseButtonInfo (MouseDriver::*query)(int)) {
  MouseDriver* d = PolledDriver();
  if (!d) {
    count = 0;
    return;
  }
  const MouseButtonInfo info = (d->*query)(button - 1);
  count = info.count, y = info.y, x = info.x;
  SetButtons(info.buttons);
}

}  // namespace

void MouseInit(int& status, int& buttons) {
  MouseDriver* driver = ActiveHost().Mouse();
  if (!driver) {
    status = 0, buttons = 0;
    return;
  }
  const MouseReset r = driver->Reset();
  status = r.status, buttons = r.buttons;
}

void MouseShow() {
  if (MouseDriver* d = ActiveHost().Mouse()) d->Show();
}

void MouseHide() {
  if (MouseDriver* d = ActiveHost().Mouse()) d->Hide();
}

void MousePoll() {
  MouseDriver* d = PolledDriver();
  if (!d) return;
  const MouseStatus s = d->Status();
  SetPosition(s.x, s.y);
  SetButtons(s.buttons);
}

void MouseWaitRelease() {
  // Function 5 tells the buttons as they are; a host that paces what MousePoll shows may not
  // have shown their release yet, and the polling code that follows must not see a button
  // still held that is up.
  for (;;) {
    MouseDriver* d = PolledDriver();
    if (!d || (d->PressInfo(1).buttons == 0 && d->Status().buttons == 0)) return;
  }
}

void MouseGetPosition() {
  if (MouseDriver* d = PolledDriver()) SetPosition(d->Status().x, d->Status().y);
}

void MouseSetPosition() {
  if (MouseDriver* d = ActiveHost().Mouse()) d->SetPosition(8 * mouseCol - 1, 8 * mouseRow - 1);
}

void MouseRowRange(int top, int bottom) {
  if (MouseDriver* d = ActiveHost().Mouse()) d->SetYRange(8 * top - 1, 8 * bottom - 1);
}

void MouseButtonPresses(int button, long& count, int& y, int& x) {
  ButtonCounts(button, count, y, x, &MouseDriver::PressInfo);
}

void MouseButtonReleases(int button, long& count, int& y, int& x) {
  ButtonCounts(button, count, y, x, &MouseDriver::ReleaseInfo);
}

void HotSpotClick(const BasedArray<int>& rows, const BasedArray<int>& firstCols,
                  const BasedArray<int>& lastCols, int& hit) {
  const int n = rows.Last();
  auto valid = [&](int i) { return firstCols.Contains(i) && lastCols.Contains(i); };
  if (mousePresent) MouseShow();
  for (;;) {
    // Poll for a press on a hot spot.
    hit = 0;
    if (!mousePresent) return;
    MousePoll();
    if (leftButton != 1) return;
    int i = 0;
    for (int k = rows.First(); k <= n && valid(k); ++k) {
      if (k >= 1 && OnHotSpot(rows, firstCols, lastCols, k)) {
        i = k;
        break;
      }
    }
    if (i == 0) return;
    // Press feedback, then track until release or until the pointer leaves.
    MouseHide();
    hit = i;
    SwapHotSpotColours(rows, firstCols, lastCols, i);
    MouseShow();
    bool releasedElsewhere = false;
    for (;;) {
      MousePoll();
      const bool on = OnHotSpot(rows, firstCols, lastCols, i);
      if (leftButton == 1 && on) continue;
      if (leftButton == 1)
        hit = 0;  // dragged off while held
      else if (!on)
        releasedElsewhere = true;  // released off the hot spot
      break;
    }
    if (releasedElsewhere) {
      MouseHide();
      SwapHotSpotColours(rows, firstCols, lastCols, i);
      MouseShow();
      continue;  // the poll then sees the button up
    }
    MouseHide();
    SwapHotSpotColours(rows, firstCols, lastCols, i);
    SetColor(deskFore, deskBack);
    return;
  }
}

}  // namespace varquen
