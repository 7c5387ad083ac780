// Work that may take long, such as reading a file or a large directory, with a notice the
// caller has drawn: once the work has taken longer than a frame, the screen as it is then is
// presented, so the notice is seen while the work goes on. Quick work presents nothing.
#pragma once

#include <chrono>

namespace varquen {

class BusyNotice {
 public:
  BusyNotice() { Restart(); }
  // A new piece of work starts now.
  void Restart();
  // Called as the work goes on, as often as is cheap.
  void Working();

 private:
  std::chrono::steady_clock::time_point start_;
  bool shown_ = false;
};

}  // namespace varquen
