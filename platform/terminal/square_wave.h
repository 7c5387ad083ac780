// The PC speaker's sound as samples: a square wave whose phase runs on from tone to tone
// (SquareWave), with tone boundaries rounded from the exact time since the run began
// (ToneClock), so that a run of short tones neither drifts nor clicks.
#pragma once

#include <cstdint>
#include <vector>

namespace varquen::terminal {

constexpr int kSampleRate = 48000;

// Where the tones of a run end, in samples.
class ToneClock {
 public:
  explicit ToneClock(int rate = kSampleRate) : rate_(rate) {}
  int Rate() const { return rate_; }
  // A new run: time 0.
  void Restart();
  // The samples of the next tone of `seconds`: it ends at round(run time x rate).
  std::int64_t Next(double seconds);

 private:
  int rate_;
  double runSeconds_ = 0;       // exact length of the run so far
  std::int64_t runFrames_ = 0;  // samples of the run so far
};

class SquareWave {
 public:
  static constexpr std::int16_t kAmplitude = 8000;

  explicit SquareWave(int rate = kSampleRate) : rate_(rate) {}
  // A new run: phase 0, the wave starts high.
  void Restart() { phase_ = 0; }
  // Appends `count` samples of `frequency` to `out`, the phase running on. A frequency the
  // rate cannot carry is silence, and leaves the phase where it was.
  void Append(double frequency, std::int64_t count, std::vector<std::int16_t>& out);

 private:
  int rate_;
  double phase_ = 0;  // in cycles, 0 <= phase < 1
};

// Whether a square wave of `frequency` can be played at `rate` samples per second: above 0 and
// at most half the rate.
bool RateCarries(double frequency, int rate);

}  // namespace varquen::terminal
