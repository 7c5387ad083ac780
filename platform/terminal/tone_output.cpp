#include "platform/terminal/tone_output.h"

namespace varquen::terminal {
namespace {

// A tone asked for this soon after the previous one ended still follows it without a gap,
// so that the cumulative time of a sequence is exact however late each call returns.
constexpr double kGaplessWithin = 0.020;

}  // namespace

double ToneOutput::Play(double frequency, double seconds, double now) {
  const bool follows = scheduleEnd_ >= 0 && now < scheduleEnd_ + kGaplessWithin;
  const double start = follows ? scheduleEnd_ : now;
  Begin(frequency, start, seconds);
  scheduleEnd_ = start + seconds;
  return scheduleEnd_;
}

void BellTone::Begin(double, double start, double) {
  if (PreviousEnd() < 0 || start - PreviousEnd() >= kJoin) write_("\a");
}

std::unique_ptr<ToneOutput> MakeToneOutput(SoundChoice choice,
                                           std::function<void(std::string_view)> write) {
  switch (choice) {
    case SoundChoice::Off:
    case SoundChoice::Wav: return std::make_unique<SilentTone>();
    case SoundChoice::Auto:
    case SoundChoice::Pulse:
    case SoundChoice::Alsa:
    case SoundChoice::Console:
    case SoundChoice::Bell: break;
  }
  return std::make_unique<BellTone>(std::move(write));
}

}  // namespace varquen::terminal
