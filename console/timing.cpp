/*
 * Hands tones, pauses and clock readings to the active host, flushing it before a tone or pause so
 * that earlier output is not held back meanwhile.
 */
#include <varquen/console/host_binding.h>
#include <varquen/console/timing.h>
#include <varquen/platform/host.h>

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
