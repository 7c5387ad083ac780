/*
 * Turns tone lengths in seconds into whole sample counts, and counts into 16-bit samples, carrying
 * the running time and the phase over between calls.
 */
#include "platform/terminal/square_wave.h"

#include <cmath>

namespace varquen::terminal {

bool RateCarries(double frequency, int rate) {
  return std::isfinite(frequency) && frequency > 0 && 2 * frequency <= rate;
}

void ToneClock::Restart() {
  runSeconds_ = 0;
  runFrames_ = 0;
}

std::int64_t ToneClock::Next(double seconds) {
  runSeconds_ += seconds;
  // Rounding the running total keeps fractions from being lost: at 48000, tones of 0.00001 s (0.48
  // samples) give 0, 1, 0, 1.
  const std::int64_t end = std::llround(runSeconds_ * rate_);
  const std::int64_t count = end > runFrames_ ? end - runFrames_ : 0;
  runFrames_ += count;
  return count;
}

void SquareWave::Append(double frequency, std::int64_t count, std::vector<std::int16_t>& out) {
  if (count <= 0) return;
  if (!RateCarries(frequency, rate_)) {
    out.insert(out.end(), static_cast<std::size_t>(count), std::int16_t{0});
    return;
  }
  const double step = frequency / rate_;
  for (std::int64_t i = 0; i < count; ++i) {
    out.push_back(phase_ < 0.5 ? kAmplitude : static_cast<std::int16_t>(-kAmplitude));
    phase_ += step;
    // One subtraction is enough, since RateCarries has limited step to 0.5.
    if (phase_ >= 1) phase_ -= 1;
  }
}

}  // namespace varquen::terminal
