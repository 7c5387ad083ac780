/*
 * Turns a sound setting into an object that plays tones. MakeToneOutput lists factories for the
 * setting, and FallbackTone runs them in order until one yields a realisation, moving on when that
 * one is lost. Realisations timed by the clock alone share TimedTone's schedule, which joins a
 * tone to the one before it. SoundHere builds the same chain briefly, just to learn its name.
 */
#include "platform/terminal/tone_output.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/terminal/pcm_tone.h"
#include "platform/terminal/sound_devices.h"

namespace varquen::terminal {
namespace {

// A tone asked for this soon after the previous one ended still follows it without a gap,
// so that the cumulative time of a sequence is exact however late each call returns.
constexpr double kGaplessWithin = 0.020;

std::unique_ptr<ToneOutput> UsablePcm(std::string name, std::unique_ptr<PcmSink> sink) {
  if (!sink) return nullptr;
  auto tone = std::make_unique<PcmTone>(std::move(name), std::move(sink));
  if (!tone->Usable()) return nullptr;
  return tone;
}

ToneFactory Factory(SoundChoice choice, const std::string& wavFile, const ToneContext& context) {
  switch (choice) {
    case SoundChoice::Pulse: return [] { return UsablePcm("pulse", PulseSink()); };
    case SoundChoice::Alsa: return [] { return UsablePcm("alsa", AlsaSink()); };
    // The path is copied into the factory, which FallbackTone may run long after MakeToneOutput's
    // arguments are gone.
    case SoundChoice::Wav: return [wavFile] { return UsablePcm("wav", WavSink(wavFile)); };
    case SoundChoice::Console: return [fd = context.ttyFd] { return ConsoleTone(fd); };
    case SoundChoice::Bell:
      return [write = context.write]() -> std::unique_ptr<ToneOutput> {
        return std::make_unique<BellTone>(write);
      };
    case SoundChoice::Off:
    case SoundChoice::Auto: break;
  }
  return [] { return std::make_unique<SilentTone>(); };
}

}  // namespace

// If the last tone ended at 1.000, a call at 1.015 starts its tone at 1.000 and one of 0.1 s ends
// at 1.100; a call at 1.030 starts afresh at 1.030.
double TimedTone::Play(double frequency, double seconds, double now) {
  const bool follows = scheduleEnd_ >= 0 && now < scheduleEnd_ + kGaplessWithin;
  const double start = follows ? scheduleEnd_ : now;
  Begin(frequency, start, seconds, now);
  // Set after Begin, which still needs the previous tone's end through PreviousEnd.
  scheduleEnd_ = start + seconds;
  return scheduleEnd_;
}

void BellTone::Begin(double, double start, double, double) {
  if (PreviousEnd() < 0 || start - PreviousEnd() >= kJoin) write_("\a");
}

FallbackTone::FallbackTone(std::vector<ToneFactory> candidates)
    : candidates_(std::move(candidates)) {
  TakeNext();
}

void FallbackTone::TakeNext() {
  active_.reset();  // a lost stream is let go before the next one opens
  while (next_ < candidates_.size()) {
    // next_ moves on before the result is known, so a candidate that failed or was lost is not
    // tried again.
    if ((active_ = candidates_[next_++]())) return;
  }
  // Keeps active_ non-null for Play and Name; silence does not report itself lost, so the chain
  // ends here.
  active_ = std::make_unique<SilentTone>();
}

double FallbackTone::Play(double frequency, double seconds, double now) {
  if (active_->Lost()) TakeNext();
  return active_->Play(frequency, seconds, now);
}

std::vector<SoundChoice> AutoOrder(const EnvLookup& env) {
  if (NonEmpty(env, "SSH_CONNECTION") && !NonEmpty(env, "PULSE_SERVER")) return {SoundChoice::Bell};
  return {SoundChoice::Pulse, SoundChoice::Alsa, SoundChoice::Console, SoundChoice::Bell};
}

std::unique_ptr<ToneOutput> MakeToneOutput(SoundChoice choice, const std::string& wavFile,
                                           const ToneContext& context) {
  std::vector<ToneFactory> candidates;
  if (choice == SoundChoice::Auto) {
    for (SoundChoice c : AutoOrder(context.env)) candidates.push_back(Factory(c, wavFile, context));
  } else {
    candidates.push_back(Factory(choice, wavFile, context));
  }
  return std::make_unique<FallbackTone>(std::move(candidates));
}

std::string DescribeToneOutput(SoundChoice choice, const ToneOutput& output) {
  std::string name(output.Name());
  if (choice == SoundChoice::Auto) return name + " (auto)";
  if (name != SoundName(choice))
    return name + " (" + std::string(SoundName(choice)) + " cannot sound)";
  return name;
}

std::string SoundHere(const Settings& settings, const EnvLookup& env) {
  // Answered without building the output, since opening the WAV sink creates or empties the file.
  if (settings.sound == SoundChoice::Wav) return "wav (" + settings.wavFile + ")";
  const int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  std::string described;
  {
    const auto tone =
        MakeToneOutput(settings.sound, settings.wavFile, {env, tty, [](std::string_view) {}});
    described = DescribeToneOutput(settings.sound, *tone);
  }
  if (tty >= 0) ::close(tty);
  return described;
}

}  // namespace varquen::terminal
