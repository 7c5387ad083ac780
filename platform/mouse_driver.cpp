/*
 * Tracks a mouse's position, its allowed range, a hide counter and three buttons. A button change
 * has two halves: ButtonArrived updates the immediate state and the counts that PressInfo and
 * ReleaseInfo hand out, while ButtonShown updates a separate state and clears the observed mark.
 * ButtonDown and ButtonUp do both at once.
 */
#include <algorithm>

#include <varquen/platform/mouse_driver.h>

namespace varquen {

MouseReset MouseDriver::Reset() {
  hideCounter_ = -1;
  minX_ = 0, maxX_ = kWidth - 1, minY_ = 0, maxY_ = kHeight - 1;
  x_ = kWidth / 2;
  y_ = kHeight / 2;
  presses_ = {};
  releases_ = {};
  return {-1, buttonCount_};
}

// Stops at 0, so surplus calls are not saved up. After Reset's -1, two Hides give -3, and three
// Shows are needed to reach 0.
void MouseDriver::Show() { hideCounter_ = std::min(0, hideCounter_ + 1); }

void MouseDriver::Hide() { --hideCounter_; }

void MouseDriver::SetPosition(int x, int y) {
  x_ = ClampX(x);
  y_ = ClampY(y);
}

MouseButtonInfo MouseDriver::Take(Counts& counts) {
  observed_ = true;
  MouseButtonInfo info{buttonsNow_, counts.count, counts.x, counts.y};
  // Only the count is cleared: after two presses the first call reports 2, the next 0 with the
  // same position.
  counts.count = 0;
  return info;
}

MouseButtonInfo MouseDriver::PressInfo(int button) {
  observed_ = true;
  if (button < 0 || button > 2) return {buttonsNow_, 0, x_, y_};
  return Take(presses_[button]);
}

MouseButtonInfo MouseDriver::ReleaseInfo(int button) {
  observed_ = true;
  if (button < 0 || button > 2) return {buttonsNow_, 0, x_, y_};
  return Take(releases_[button]);
}

void MouseDriver::SetXRange(int minX, int maxX) {
  // Ends given in reverse are put in order, then held within the screen.
  minX_ = std::clamp(std::min(minX, maxX), 0, kWidth - 1);
  maxX_ = std::clamp(std::max(minX, maxX), 0, kWidth - 1);
  x_ = ClampX(x_);
}

void MouseDriver::SetYRange(int minY, int maxY) {
  minY_ = std::clamp(std::min(minY, maxY), 0, kHeight - 1);
  maxY_ = std::clamp(std::max(minY, maxY), 0, kHeight - 1);
  y_ = ClampY(y_);
}

void MouseDriver::MoveTo(int x, int y) {
  x_ = ClampX(x);
  y_ = ClampY(y);
}

void MouseDriver::ButtonDown(int button) {
  ButtonArrived(button, true, x_, y_);
  ButtonShown(button, true);
}

void MouseDriver::ButtonUp(int button) {
  ButtonArrived(button, false, x_, y_);
  ButtonShown(button, false);
}

void MouseDriver::ButtonArrived(int button, bool down, int x, int y) {
  if (button < 0 || button > 2) return;
  const int bit = 1 << button;
  // A repeated press or release changes nothing, so the toggle below cannot go the wrong way.
  if (((buttonsNow_ & bit) != 0) == down) return;
  buttonsNow_ ^= bit;
  auto& counts = down ? presses_[button] : releases_[button];
  ++counts.count;
  counts.x = ClampX(x);
  counts.y = ClampY(y);
}

void MouseDriver::ButtonShown(int button, bool down) {
  if (button < 0 || button > 2) return;
  const int bit = 1 << button;
  if (((buttons_ & bit) != 0) == down) return;
  buttons_ ^= bit;
  observed_ = false;
}

int MouseDriver::ClampX(int x) const { return std::clamp(x, minX_, maxX_); }
int MouseDriver::ClampY(int y) const { return std::clamp(y, minY_, maxY_); }

}  // namespace varquen
