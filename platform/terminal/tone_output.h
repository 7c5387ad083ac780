// What stands for the PC speaker on a terminal. A realisation plays each tone right after the
// previous one and tells the host until when to wait; the host keeps the terminal responsive
// meanwhile.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/settings.h"
#include "platform/terminal/terminal_caps.h"

namespace varquen::terminal {

class ToneOutput {
 public:
  virtual ~ToneOutput() = default;

  // Plays a tone of `seconds` after the previous one (or from `now` when that ended a while
  // ago); returns the clock time at which the caller may go on.
  virtual double Play(double frequency, double seconds, double now) = 0;
  // What this realisation is ("pulse", "bell", "off" ...).
  virtual std::string_view Name() const = 0;
  // True once it can no longer sound (its server went away, its device hangs).
  virtual bool Lost() const { return false; }
};

// A realisation timed by the host's clock alone: tones are scheduled back to back, and a
// call returns when its tone ends.
class TimedTone : public ToneOutput {
 public:
  double Play(double frequency, double seconds, double now) final;

 protected:
  // The tone now begins at `start` (the caller's `now` or a little before) and lasts `seconds`.
  virtual void Begin(double frequency, double start, double seconds, double now) = 0;
  // Within Begin: when the tone before this one ended (below 0: there was none).
  double PreviousEnd() const { return scheduleEnd_; }

 private:
  double scheduleEnd_ = -1;  // end of the last tone played
};

// Silence of the tone's length.
class SilentTone : public TimedTone {
 public:
  std::string_view Name() const override { return "off"; }

 protected:
  void Begin(double, double, double, double) override {}
};

// The terminal bell at the start of a tone, then its length in silence. A tone that starts
// within kJoin of the previous one's end rings no new bell: a sound effect of many short
// tones is one bell, not a flood of them.
class BellTone : public TimedTone {
 public:
  static constexpr double kJoin = 0.100;

  // `write` sends bytes to the terminal.
  explicit BellTone(std::function<void(std::string_view)> write) : write_(std::move(write)) {}
  std::string_view Name() const override { return "bell"; }

 protected:
  void Begin(double frequency, double start, double seconds, double now) override;

 private:
  std::function<void(std::string_view)> write_;
};

// Makes a realisation; nullptr when it cannot sound here.
using ToneFactory = std::function<std::unique_ptr<ToneOutput>()>;

// The first realisation of a list that works; when it is lost while playing, the next one
// that works takes over from the same point in time, and silence after the last.
class FallbackTone : public ToneOutput {
 public:
  explicit FallbackTone(std::vector<ToneFactory> candidates);
  double Play(double frequency, double seconds, double now) override;
  std::string_view Name() const override { return active_->Name(); }

 private:
  void TakeNext();

  std::vector<ToneFactory> candidates_;
  std::size_t next_ = 0;
  std::unique_ptr<ToneOutput> active_;
};

// What the realisations need from the host.
struct ToneContext {
  EnvLookup env;                                // PULSE_SERVER, SSH_CONNECTION
  int ttyFd = -1;                               // the terminal: the console's tone, if it is a VT
  std::function<void(std::string_view)> write;  // bytes to the terminal, for the bell
};

// The realisations `auto` tries, in order: pulse, alsa, console, bell; over SSH without
// PULSE_SERVER the bell alone (local audio would sound on the remote machine).
std::vector<SoundChoice> AutoOrder(const EnvLookup& env);

// The realisation for a setting: `auto` takes the first of AutoOrder that works and, if it is
// lost, the next; a named one that cannot sound (or is lost) plays silence. `wavFile` is the
// file of SoundChoice::Wav.
std::unique_ptr<ToneOutput> MakeToneOutput(SoundChoice choice, const std::string& wavFile,
                                           const ToneContext& context);

// The name MakeToneOutput's realisation goes by, with how it was chosen: "pulse (auto)".
std::string DescribeToneOutput(SoundChoice choice, const ToneOutput& output);

// What --help says of the sound: the realisation the settings give on this machine, found
// by trying them as the program would ("pulse (auto)"). Writes no file.
std::string SoundHere(const Settings& settings, const EnvLookup& env);

}  // namespace varquen::terminal
