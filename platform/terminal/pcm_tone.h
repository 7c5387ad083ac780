// The tone engine over a PCM stream. Each tone is counted out in samples (see ToneClock) and
// handed to a writer thread, which makes them a square wave (SquareWave) a slice at a time and
// feeds the sink, so that neither a full buffer nor a device that stops answering ever holds
// up the program, and a long tone takes no more memory than a short one. The engine keeps its own
// clock of when the last sample it wrote ends (the time the run began plus the samples
// written) and tells the caller to go on when `lead` of the tone is still unplayed: the next
// tone is then written in time, without a gap. A call that comes more than kNewRunAfter after
// that end starts a new run (phase and time from 0); one that comes a little late goes on with
// the wave where it was, and the clock from now. Latency figures from the server are never used:
// they are wrong after an idle stream starts again.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "platform/terminal/pcm_sink.h"
#include "platform/terminal/square_wave.h"
#include "platform/terminal/tone_output.h"

namespace varquen::terminal {

struct PcmWriterState;

class PcmTone : public ToneOutput {
 public:
  static constexpr double kLead = 0.010;
  static constexpr double kNewRunAfter = 0.100;
  // A sink this far behind the engine's clock is stuck: the engine gives up on it and reports
  // itself lost.
  static constexpr double kStallSeconds = 0.200;
  // How long opening may take before the sink counts as unusable.
  static constexpr double kOpenWait = 0.500;
  // The stream stays open this long after the last sample, so that a run of separate beeps
  // does not reopen it each time; then it is drained and closed.
  static constexpr double kLinger = 0.500;
  // The trial open at the start stays open this long for a first tone.
  static constexpr double kTrialLinger = 0.050;
  // At exit, what is still playing may take this much longer than its own length to drain.
  static constexpr double kDrainMargin = 0.150;

  // Tries to open `sink` on a writer thread, waiting at most kOpenWait; Usable() tells the
  // outcome. The stream is closed again unless a tone comes within kTrialLinger.
  PcmTone(std::string name, std::unique_ptr<PcmSink> sink, int rate = kSampleRate);
  // Drains what is still playing, waiting no longer than it lasts (plus kDrainMargin).
  ~PcmTone() override;
  PcmTone(const PcmTone&) = delete;
  PcmTone& operator=(const PcmTone&) = delete;

  double Play(double frequency, double seconds, double now) override;
  std::string_view Name() const override { return name_; }
  bool Lost() const override;

  // Whether the sink opened.
  bool Usable() const { return usable_; }

 private:
  void Abandon();
  // Seconds until the last sample written ends, by the engine's clock.
  double Remaining() const;

  std::string name_;
  ToneClock clock_;
  std::shared_ptr<PcmWriterState> state_;
  std::thread writer_;
  bool usable_ = false;
  double end_ = -1;  // the engine's clock: when the last sample written ends (below 0: none yet)
  double lastPlayNow_ = 0;  // the caller's clock at the last Play, and the steady clock then
  std::chrono::steady_clock::time_point lastPlay_{};
  std::int64_t pushedFrames_ = 0;  // samples handed to the writer
};

}  // namespace varquen::terminal
