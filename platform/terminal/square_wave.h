// The PC speaker's sound as samples: a square wave whose phase runs on from tone to tone, with
// tone boundaries rounded from the exact time since the run began, so that a run of short
// tones neither drifts nor clicks.
#pragma once

#include <cstdint>
#include <vector>

namespace varquen::terminal {

class SquareWave {
 public:
  static constexpr int kDefaultRate = 48000;
  static constexpr std::int16_t kAmplitude = 8000;

  explicit SquareWave(int rate = kDefaultRate) : rate_(rate) {}

  int Rate() const { return rate_; }
  // A new run: phase 0 (the wave starts high) and time 0.
  void Restart();
  // Appends a tone of `seconds` to `out`: its samples end at round(run time x rate). A
  // frequency the rate cannot carry (not above 0, or above half the rate) is silence.
  void Append(double frequency, double seconds, std::vector<std::int16_t>& out);

 private:
  int rate_;
  double phase_ = 0;            // in cycles, 0 <= phase < 1
  double runSeconds_ = 0;       // exact length of the run so far
  std::int64_t runFrames_ = 0;  // samples of the run so far
};

// Whether a square wave of `frequency` can be played at `rate` samples per second.
bool RateCarries(double frequency, int rate);

}  // namespace varquen::terminal
