// Fifteen numbered speaker effects built from plain tones.
#pragma once

#include <varquen/export.h>

VARQUEN_PUBLIC_BEGIN
namespace varquen {

// Plays effect `effectNumber` (1 to 15) and returns when it has been played; any other
// number plays nothing and returns at once.
//   1 RiseSweep (300, 310 ... 1000 Hz, 71 tones of 0.05 ticks)   2 FallSweep (1000 ... 300 Hz)
//   3 RiseSweep three times        4 RiseSweep, then FallSweep
//   5 1000 Hz for 0.3 ticks        6 500 Hz then 1000 Hz, 1 tick each     7 effect 6 three times
//   8 500, 1000, 2000 Hz, 1.25 ticks each                                9 50 Hz for 4 ticks
//  10 4000 Hz for 3 ticks         11 1500 Hz, 12 1200 Hz, 13 900 Hz, 14 600 Hz: 2.5 ticks each
//  15 60 Hz for 2.5 ticks, three times
void SoundEffect(int effectNumber);

}  // namespace varquen
VARQUEN_PUBLIC_END
