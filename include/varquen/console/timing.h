// Speaker and time: Tone, and the pauses and clock the interactive routines use.
#pragma once

#include <varquen/export.h>

VARQUEN_PUBLIC_BEGIN
namespace varquen {

// Sounds `frequency` Hz for `duration` clock ticks; tones play in order, never overlapping.
void Tone(int frequency, double duration);
// Waits, showing the screen first, so that what the pause is for can be seen.
void Pause(double seconds);
// Seconds on a monotonic clock.
double Clock();

}  // namespace varquen
VARQUEN_PUBLIC_END
