// What stands for the PC speaker on a terminal. Each realisation schedules tones back to back
// on the host's clock and tells the host until when to wait; the host keeps the terminal
// responsive meanwhile.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/terminal/settings.h"

namespace varquen::terminal {

class ToneOutput {
 public:
  virtual ~ToneOutput() = default;

  // Starts a tone of `seconds` right after the previous one (or at `now` when that ended
  // a while ago); returns the clock time at which the caller may go on.
  double Play(double frequency, double seconds, double now);
  // What this realisation is, for diagnostics ("bell", "off").
  virtual std::string_view Name() const = 0;

 protected:
  // The tone now begins at `start` and lasts `seconds`.
  virtual void Begin(double frequency, double start, double seconds) = 0;
  // Within Begin: when the tone before this one ended (below 0: there was none).
  double PreviousEnd() const { return scheduleEnd_; }

 private:
  double scheduleEnd_ = -1;  // end of the last tone played
};

// Silence of the tone's length.
class SilentTone : public ToneOutput {
 public:
  std::string_view Name() const override { return "off"; }

 protected:
  void Begin(double, double, double) override {}
};

// The terminal bell at the start of a tone, then its length in silence. A tone that starts
// within kJoin of the previous one's end rings no new bell: a sound effect of many short
// tones is one bell, not a flood of them.
class BellTone : public ToneOutput {
 public:
  static constexpr double kJoin = 0.100;

  // `write` sends bytes to the terminal.
  explicit BellTone(std::function<void(std::string_view)> write) : write_(std::move(write)) {}
  std::string_view Name() const override { return "bell"; }

 protected:
  void Begin(double frequency, double start, double seconds) override;

 private:
  std::function<void(std::string_view)> write_;
};

// The realisation for a setting. Those not built yet fall back: pulse, alsa and console to
// the bell, wav:FILE to silence (no file is written); auto is the bell for now.
std::unique_ptr<ToneOutput> MakeToneOutput(SoundChoice choice,
                                           std::function<void(std::string_view)> write);

}  // namespace varquen::terminal
