/*
 * Plays a numbered sound effect as a run of Tone calls, one after another. The sweeps and the
 * two-tone figure are small functions, so that an effect can play them once, in turn or
 * repeatedly.
 */
#include <initializer_list>

#include <varquen/console/timing.h>
#include <varquen/files/sound_effects.h>

namespace varquen {
namespace {

constexpr double kSweepTicks = 0.05;

// 300, 310 ... 1000 Hz.
void RiseSweep() {
  // Both ends are included: 71 tones of 0.05 ticks, 3.55 in all.
  for (int f = 300; f <= 1000; f += 10) Tone(f, kSweepTicks);
}

// 1000, 990 ... 300 Hz.
void FallSweep() {
  for (int f = 1000; f >= 300; f -= 10) Tone(f, kSweepTicks);
}

void LowHigh() {
  Tone(500, 1);
  Tone(1000, 1);
}

void Repeat(int times, void (*effect)()) {
  for (int i = 0; i < times; ++i) effect();
}

}  // namespace

void SoundEffect(int effectNumber) {
  switch (effectNumber) {
    case 1: RiseSweep(); break;
    case 2: FallSweep(); break;
    case 3: Repeat(3, RiseSweep); break;
    case 4:
      // The sweeps meet at 1000 Hz, which therefore sounds twice in a row.
      RiseSweep();
      FallSweep();
      break;
    case 5: Tone(1000, 0.3); break;
    case 6: LowHigh(); break;
    case 7: Repeat(3, LowHigh); break;
    case 8:
      for (int f : {500, 1000, 2000}) Tone(f, 1.25);
      break;
    case 9: Tone(50, 4); break;
    case 10: Tone(4000, 3); break;
    case 11: Tone(1500, 2.5); break;
    case 12: Tone(1200, 2.5); break;
    case 13: Tone(900, 2.5); break;
    case 14: Tone(600, 2.5); break;
    case 15:
      for (int i = 0; i < 3; ++i) Tone(60, 2.5);
      break;
    default: break;  // not an effect: nothing plays
  }
}

}  // namespace varquen
