#include "console/timing.h"

#include "console/host_binding.h"

namespace varquen {

void Tone(int frequency, double duration) {
  Host& host = ActiveHost();
  host.Flush();
  host.Tone(frequency, duration);
}

void Pause(double seconds) {
  Host& host = ActiveHost();
  host.Flush();
  host.Pause(seconds);
}

double Clock() { return ActiveHost().Clock(); }

}  // namespace varquen
