// The tone engine over a PCM stream. Each tone becomes the samples of a square wave (see
// SquareWave), handed to a writer thread that feeds the sink, so that neither a full buffer
// nor a device that stops answering ever holds up the program. The engine keeps its own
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
#include <vector>

#include "platform/terminal/pcm_sink.h"
#include "platform/terminal/square_wave.h"
#include "platform/terminal/tone_output.h"

namespace varquen::terminal {

struct PcmWriterState;

class PcmTone : public ToneOutput {
 public:
  static constexpr double kLead = 0.010;
  static constexpr double kNewRunAfter = 0.100;
  // A sink that has not taken this much of what it was given is stuck: the engine gives up on
  // it and reports itself lost.
  static constexpr double kStallSeconds = 0.200;
  // How long opening may take before the sink counts as unusable.
  static constexpr double kOpenWait = 0.500;
  // The stream stays open this long after the last sample, so that a run of separate beeps
  // does not reopen it each time; then it is drained and closed.
  static constexpr double kLinger = 0.500;
  // At exit, what is still playing may take this much longer than its own length to drain.
  static constexpr double kDrainMargin = 0.150;

  // Tries to open `sink` on a writer thread, waiting at most kOpenWait; Usable() tells the
  // outcome. The stream is closed again until the first tone.
  PcmTone(std::string name, std::unique_ptr<PcmSink> sink, int rate = SquareWave::kDefaultRate);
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

  std::string name_;
  SquareWave wave_;
  std::shared_ptr<PcmWriterState> state_;
  std::thread writer_;
  bool usable_ = false;
  double end_ = -1;         // the engine's clock: when the last sample written ends
  double lastPlayNow_ = 0;  // the caller's clock at the last Play, and the steady clock then
  std::chrono::steady_clock::time_point lastPlay_{};
  std::int64_t pushedFrames_ = 0;  // samples handed to the writer
  std::vector<std::int16_t> block_;
};

}  // namespace varquen::terminal
