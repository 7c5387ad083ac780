// The mouse driver model shared by every host: the functions of the standard
// mouse interface that the toolkit uses, over pointer and button events that
// the host feeds in.
#pragma once

#include <array>
#include <cstdint>

#include <varquen/export.h>

VARQUEN_PUBLIC_BEGIN
namespace varquen {

struct MouseReset {
  int status = 0;  // -1 when a driver is installed, 0 when not
  int buttons = 0;
};

struct MouseStatus {
  int buttons = 0;  // bit 0 left, bit 1 right, bit 2 middle
  int x = 0;        // pixels, 8 per text column
  int y = 0;        // pixels, 8 per text row
};

struct MouseButtonInfo {
  int buttons = 0;          // current button bits
  std::uint16_t count = 0;  // presses (or releases) since the last query
  int x = 0;                // position at the last press (release)
  int y = 0;
};

class MouseDriver {
 public:
  static constexpr int kWidth = 640;  // pixel extent of the 80 x 25 text screen
  static constexpr int kHeight = 200;

  explicit MouseDriver(int buttons = 2) : buttonCount_(buttons) {}

  // Function 0: reset. The pointer is hidden (counter -1) and centred.
  MouseReset Reset();
  // Functions 1 and 2: the hide counter; visible exactly when it is 0.
  void Show();
  void Hide();
  // Function 3.
  MouseStatus Status() const {
    observed_ = true;
    return {buttons_, x_, y_};
  }
  // Function 4: place the pointer (kept within the limits).
  void SetPosition(int x, int y);
  // Functions 5 and 6: button 0 left, 1 right, 2 middle; clears that count.
  MouseButtonInfo PressInfo(int button);
  MouseButtonInfo ReleaseInfo(int button);
  // Functions 7 and 8: horizontal and vertical limits.
  void SetXRange(int minX, int maxX);
  void SetYRange(int minY, int maxY);

  // Events from the host.
  void MoveTo(int x, int y);
  // A button change that takes effect at once, everywhere.
  void ButtonDown(int button);
  void ButtonUp(int button);
  // A host that paces what function 3 shows (see ChangeObserved) tells each change twice: as
  // it arrives, at the pointer's place then (x, y), which is what a driver counts and where
  // functions 5 and 6 report the buttons as they are now; and when polling code may see it,
  // which is what function 3 reports.
  void ButtonArrived(int button, bool down, int x, int y);
  void ButtonShown(int button, bool down);

  // False from a button change until the program has queried the driver (functions 3, 5, 6).
  // A host holds back the next button change until then, so that no click goes unseen
  // when a press and its release arrive together.
  bool ChangeObserved() const { return observed_; }

  int HideCounter() const { return hideCounter_; }
  bool PointerVisible() const { return hideCounter_ == 0; }
  int X() const { return x_; }
  int Y() const { return y_; }
  int Buttons() const { return buttons_; }  // as function 3 reports them
  int ButtonsNow() const { return buttonsNow_; }

 private:
  struct Counts {
    std::uint16_t count = 0;
    int x = 0;
    int y = 0;
  };
  MouseButtonInfo Take(Counts& counts);
  int ClampX(int x) const;
  int ClampY(int y) const;

  int buttonCount_;
  int hideCounter_ = -1;
  int x_ = kWidth / 2;
  int y_ = kHeight / 2;
  int buttons_ = 0;     // what function 3 reports
  int buttonsNow_ = 0;  // what the reports that have arrived say
  int minX_ = 0, maxX_ = kWidth - 1, minY_ = 0, maxY_ = kHeight - 1;
  std::array<Counts, 3> presses_{};
  std::array<Counts, 3> releases_{};
  mutable bool observed_ = true;
};

}  // namespace varquen
VARQUEN_PUBLIC_END
