#include "platform/terminal/pcm_tone.h"

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

namespace varquen::terminal {

using SteadyClock = std::chrono::steady_clock;

// Shared by the engine and its writer thread; the thread keeps it alive when the engine has
// given up on a sink that hangs.
struct PcmWriterState {
  enum class Status { Opening, Open, Failed };
  struct Tone {
    double frequency;
    std::int64_t frames;
    bool newRun;  // the wave starts again at phase 0
  };

  std::mutex mutex;
  std::condition_variable changed;
  std::deque<Tone> tones;  // given, not yet written
  Status status = Status::Opening;
  bool finishing = false;  // write what is queued, drain, close and end
  bool ended = false;      // the thread has ended
  std::atomic<std::int64_t> writtenFrames = 0;
  std::atomic<bool> failed = false;
  std::unique_ptr<PcmSink> sink;
  int rate = 0;
};

namespace {

using Status = PcmWriterState::Status;
using Lock = std::unique_lock<std::mutex>;

// The writer makes and writes at most this many samples at a time.
constexpr std::int64_t kSliceFrames = 2400;

// Writes one tone a slice at a time; false when the sink is lost.
bool WriteTone(PcmWriterState& s, SquareWave& wave, const PcmWriterState::Tone& tone,
               std::vector<std::int16_t>& slice) {
  if (tone.newRun) wave.Restart();
  for (std::int64_t left = tone.frames; left > 0;) {
    const std::int64_t n = std::min(left, kSliceFrames);
    slice.clear();
    wave.Append(tone.frequency, n, slice);
    if (!s.sink->Write(slice)) return false;
    s.writtenFrames += n;
    left -= n;
  }
  return true;
}

void EndWriter(PcmWriterState& s, bool failed) {
  const Lock lock(s.mutex);
  if (failed) {
    s.failed = true;
    s.status = Status::Failed;
    s.tones.clear();
  }
  s.ended = true;
  s.changed.notify_all();
}

// The writer: opens the sink (a trial, closed soon when nothing is to be played), writes
// blocks as they come, closes it once nothing came for kLinger, and reopens it for the next
// block.
void RunWriter(std::shared_ptr<PcmWriterState> state) {
  PcmWriterState& s = *state;
  bool open = s.sink->Open(s.rate);
  {
    const Lock lock(s.mutex);
    s.status = open ? Status::Open : Status::Failed;
    s.failed = !open;
    s.changed.notify_all();
  }
  if (!open) return EndWriter(s, true);
  const auto linger = std::chrono::duration_cast<SteadyClock::duration>(
      std::chrono::duration<double>(PcmTone::kLinger));
  // The trial open stays open for a tone that comes right after it, and no longer.
  auto closeAt = SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                          std::chrono::duration<double>(PcmTone::kTrialLinger));
  SquareWave wave(s.rate);
  std::vector<std::int16_t> slice;
  for (;;) {
    Lock lock(s.mutex);
    const auto ready = [&s] { return !s.tones.empty() || s.finishing; };
    if (open)
      s.changed.wait_until(lock, closeAt, ready);
    else
      s.changed.wait(lock, ready);
    if (s.tones.empty()) {
      lock.unlock();
      if (open) s.sink->Close();
      open = false;
      if (s.finishing) return EndWriter(s, false);
      continue;
    }
    const PcmWriterState::Tone tone = s.tones.front();
    s.tones.pop_front();
    lock.unlock();
    if (!open && !(open = s.sink->Open(s.rate))) return EndWriter(s, true);
    if (!WriteTone(s, wave, tone, slice)) return EndWriter(s, true);
    closeAt = SteadyClock::now() + linger;
  }
}

// Starts the writer with every signal blocked, so that signals keep going to the program's
// own thread and a write to a server that went away gives an error instead of SIGPIPE.
std::thread StartWriter(std::shared_ptr<PcmWriterState> state) {
  sigset_t all, old;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &old);
  std::thread thread(RunWriter, std::move(state));
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  return thread;
}

template <class Rep, class Period>
bool WaitFor(PcmWriterState& s, std::chrono::duration<Rep, Period> limit, auto done) {
  Lock lock(s.mutex);
  return s.changed.wait_for(lock, limit, done);
}

}  // namespace

PcmTone::PcmTone(std::string name, std::unique_ptr<PcmSink> sink, int rate)
    : name_(std::move(name)), clock_(rate), state_(std::make_shared<PcmWriterState>()) {
  state_->sink = std::move(sink);
  state_->rate = rate;
  writer_ = StartWriter(state_);
  PcmWriterState& s = *state_;
  const bool settled = WaitFor(s, std::chrono::duration<double>(kOpenWait),
                               [&s] { return s.status != Status::Opening; });
  usable_ = settled && !s.failed;
  if (!settled) Abandon();
}

PcmTone::~PcmTone() {
  if (!writer_.joinable()) return;
  {
    const Lock lock(state_->mutex);
    state_->finishing = true;
    state_->changed.notify_all();
  }
  if (Lost()) {
    writer_.detach();  // nothing more to wait for
    return;
  }
  PcmWriterState& s = *state_;
  if (WaitFor(s, std::chrono::duration<double>(Remaining() + kDrainMargin),
              [&s] { return s.ended; }))
    writer_.join();
  else
    writer_.detach();  // a device that hangs: leave it to its thread
}

void PcmTone::Abandon() {
  state_->failed = true;
  writer_.detach();
}

double PcmTone::Remaining() const {
  if (end_ < 0) return 0;
  const double since = std::chrono::duration<double>(SteadyClock::now() - lastPlay_).count();
  return std::max(0.0, end_ - lastPlayNow_ - since);
}

bool PcmTone::Lost() const {
  if (!usable_ || state_->failed) return true;
  // What the sink has not taken, beyond what is still to come by the engine's clock.
  const double behind =
      static_cast<double>(pushedFrames_ - state_->writtenFrames) / clock_.Rate() - Remaining();
  return behind > kStallSeconds;
}

double PcmTone::Play(double frequency, double seconds, double now) {
  const bool newRun = now >= end_ + kNewRunAfter;  // the stream has long run dry
  if (newRun) {
    clock_.Restart();
    end_ = now;
  }
  end_ = std::max(end_, now);  // a late call: the wave goes on, from now
  const std::int64_t frames = clock_.Next(seconds);
  end_ += static_cast<double>(frames) / clock_.Rate();
  lastPlayNow_ = now;
  lastPlay_ = SteadyClock::now();
  if (!Lost()) {
    pushedFrames_ += frames;
    const Lock lock(state_->mutex);
    state_->tones.push_back({frequency, frames, newRun});
    state_->changed.notify_all();
  }
  return end_ - kLead;
}

}  // namespace varquen::terminal
