// The tone engine over a PCM stream, with a sink the test controls: the samples it gets, how
// the caller is timed, runs, silence, and sinks that fail, break or hang.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/terminal/pcm_tone.h"
#include "support/tone_analysis.h"

namespace varquen::terminal {
namespace {

using varquen::testing::CompareWithTones;
using varquen::testing::ToneSpec;

constexpr int kRate = 48000;

// What the sink saw; shared with the test, which may outlive the sink or be outlived by it.
struct SinkLog {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::int16_t> samples;
  int opens = 0, closes = 0;
  std::size_t largestWrite = 0;
  bool open = false;
  bool failOpen = false;
  int writesBeforeFailure = -1;  // below 0: never fails
  bool hang = false;             // writes block until the test lets them go
  bool destroyed = false;

  std::vector<std::int16_t> Samples() {
    const std::lock_guard lock(mutex);
    return samples;
  }
  template <class Done>
  bool WaitFor(double seconds, Done done) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, std::chrono::duration<double>(seconds), done);
  }
  void Release() {
    const std::lock_guard lock(mutex);
    hang = false;
    changed.notify_all();
  }
};

class FakeSink : public PcmSink {
 public:
  explicit FakeSink(std::shared_ptr<SinkLog> log) : log_(std::move(log)) {}
  ~FakeSink() override {
    const std::lock_guard lock(log_->mutex);
    log_->destroyed = true;
    log_->changed.notify_all();
  }
  bool Open(int) override {
    const std::lock_guard lock(log_->mutex);
    ++log_->opens;
    log_->open = !log_->failOpen;
    log_->changed.notify_all();
    return log_->open;
  }
  bool Write(std::span<const std::int16_t> samples) override {
    std::unique_lock lock(log_->mutex);
    log_->changed.wait(lock, [this] { return !log_->hang; });
    if (log_->writesBeforeFailure == 0) return false;
    if (log_->writesBeforeFailure > 0) --log_->writesBeforeFailure;
    log_->samples.insert(log_->samples.end(), samples.begin(), samples.end());
    log_->largestWrite = std::max(log_->largestWrite, samples.size());
    log_->changed.notify_all();
    return true;
  }
  void Close() override {
    const std::lock_guard lock(log_->mutex);
    ++log_->closes;
    log_->open = false;
    log_->changed.notify_all();
  }

 private:
  std::shared_ptr<SinkLog> log_;
};

std::unique_ptr<PcmTone> Engine(const std::shared_ptr<SinkLog>& log) {
  return std::make_unique<PcmTone>("fake", std::make_unique<FakeSink>(log), kRate);
}

std::vector<ToneSpec> Sweep() {
  std::vector<ToneSpec> tones;
  for (int f = 300; f <= 1000; f += 10) tones.push_back({double(f), 0.05});
  return tones;
}

TEST(ToneEngine, ASweepIsOneGaplessWaveOfItsExactLength) {
  auto log = std::make_shared<SinkLog>();
  auto engine = Engine(log);
  ASSERT_TRUE(engine->Usable());
  const std::vector<ToneSpec> sweep = Sweep();
  double now = 100.0, lastReturn = 0;
  for (const ToneSpec& t : sweep) lastReturn = now = engine->Play(t.frequency, t.ticks / 18.2, now);
  // 71 tones of 0.05 ticks: 195.05 ms, 9363 samples; the last call returns 10 ms before the end.
  EXPECT_NEAR(lastReturn, 100.0 + 9363.0 / kRate - PcmTone::kLead, 1e-9);
  engine.reset();  // drains at exit
  const std::vector<std::int16_t> samples = log->Samples();
  EXPECT_EQ(samples.size(), 9363u);
  EXPECT_EQ(CompareWithTones(samples, kRate, sweep), "");
  EXPECT_EQ(log->closes, log->opens) << "the stream is closed at exit";
}

TEST(ToneEngine, ALateCallGoesOnWithTheWaveAndALongPauseStartsANewRun) {
  // 1000 Hz for 3/4 of a cycle ends low: a wave that goes on stays low for 12 samples more, a
  // new run starts high. Either way the clock goes on from the call.
  const double seconds = 36.0 / kRate;
  struct Case {
    double late;
    bool newRun;
  } cases[] = {{0.020, false}, {PcmTone::kNewRunAfter + 0.5, true}};
  for (const Case& c : cases) {
    auto log = std::make_shared<SinkLog>();
    auto engine = Engine(log);
    const double end = engine->Play(1000, seconds, 1.0) + PcmTone::kLead;
    EXPECT_NEAR(end, 1.0 + seconds, 1e-9);
    const double now = end + c.late;
    EXPECT_NEAR(engine->Play(1000, seconds, now), now + seconds - PcmTone::kLead, 1e-9);
    engine.reset();
    const std::vector<std::int16_t> samples = log->Samples();
    ASSERT_EQ(samples.size(), 72u);
    EXPECT_LT(samples[35], 0);
    EXPECT_EQ(samples[36] > 0, c.newRun) << c.late;
  }
}

TEST(ToneEngine, ALongToneIsMadeAndWrittenASliceAtATime) {
  auto log = std::make_shared<SinkLog>();
  auto engine = Engine(log);
  engine->Play(440, 10, 0);  // 480 000 samples
  engine.reset();
  EXPECT_EQ(log->Samples().size(), 480000u);
  EXPECT_LE(log->largestWrite, std::size_t{kRate / 10}) << "never the whole tone at once";
}

TEST(ToneEngine, FrequenciesTheRateCannotCarryAreSilenceOfTheSameLength) {
  auto log = std::make_shared<SinkLog>();
  auto engine = Engine(log);
  const double now = engine->Play(1000, 0.01, 0);
  engine->Play(30000, 0.01, now);  // above half the rate
  engine->Play(0, 0.01, now);
  engine.reset();
  const std::vector<std::int16_t> samples = log->Samples();
  ASSERT_EQ(samples.size(), 1440u);
  for (std::size_t i = 480; i < samples.size(); ++i) ASSERT_EQ(samples[i], 0) << i;
}

TEST(ToneEngine, TheStreamIsOpenOnlyWhileThereIsSomethingToPlay) {
  auto log = std::make_shared<SinkLog>();
  auto engine = Engine(log);
  ASSERT_TRUE(log->WaitFor(2, [&] { return log->opens == 1 && !log->open; }))
      << "the trial open is closed soon";
  engine->Play(1000, 0.01, 0);
  ASSERT_TRUE(log->WaitFor(2, [&] { return log->samples.size() == 480; }));
  EXPECT_EQ(log->opens, 2);
  ASSERT_TRUE(log->WaitFor(PcmTone::kLinger + 2, [&] { return log->closes == 2; }))
      << "an idle stream is closed";
  engine->Play(1000, 0.01, 10);
  ASSERT_TRUE(log->WaitFor(2, [&] { return log->open && log->samples.size() == 960; }));
  EXPECT_EQ(log->opens, 3);
}

TEST(ToneEngine, AToneRightAfterTheStartPlaysOnTheTrialStream) {
  auto log = std::make_shared<SinkLog>();
  auto engine = Engine(log);
  engine->Play(1000, 0.01, 0);
  ASSERT_TRUE(log->WaitFor(2, [&] { return log->samples.size() == 480; }));
  EXPECT_EQ(log->opens, 1) << "not closed and opened again";
}

TEST(ToneEngine, ASinkThatCannotOpenIsNotUsable) {
  auto log = std::make_shared<SinkLog>();
  log->failOpen = true;
  auto engine = Engine(log);
  EXPECT_FALSE(engine->Usable());
  EXPECT_TRUE(engine->Lost());
}

TEST(ToneEngine, ALostStreamHandsOverToTheNextRealisationAtTheSameTime) {
  auto log = std::make_shared<SinkLog>();
  log->writesBeforeFailure = 1;  // the server goes away after the first tone
  std::string bell;
  const PcmTone* engine = nullptr;  // watched until it knows it is lost
  FallbackTone tone({[&log, &engine]() -> std::unique_ptr<ToneOutput> {
                       auto made = Engine(log);
                       engine = made.get();
                       return made;
                     },
                     [] { return std::unique_ptr<ToneOutput>(); },  // cannot sound here
                     [&bell]() -> std::unique_ptr<ToneOutput> {
                       return std::make_unique<BellTone>(
                           [&bell](std::string_view b) { bell += b; });
                     }});
  EXPECT_EQ(tone.Name(), "fake");
  double now = tone.Play(500, 0.05, 0);
  tone.Play(500, 0.05, now);  // this write fails
  for (int i = 0; i < 200 && !engine->Lost(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(engine->Lost());
  const double end = tone.Play(500, 0.05, 0.2);
  EXPECT_EQ(tone.Name(), "bell");
  EXPECT_EQ(bell, "\a");
  EXPECT_DOUBLE_EQ(end, 0.25);
}

TEST(ToneEngine, ASinkThatHangsNeverHoldsUpTheCaller) {
  auto log = std::make_shared<SinkLog>();
  auto engine = Engine(log);
  log->hang = true;
  // A second of tones: the caller's times come from the engine's clock alone.
  double now = 0;
  for (int i = 0; i < 20; ++i) now = engine->Play(440, 1 / 18.2, now);
  EXPECT_NEAR(now, 20 / 18.2 - PcmTone::kLead, 1e-3);
  EXPECT_TRUE(engine->Lost()) << "a sink that takes nothing is given up";
  // Letting it go does not wait for the hung write.
  auto done = std::async(std::launch::async, [&engine] { engine.reset(); });
  EXPECT_EQ(done.wait_for(std::chrono::seconds(5)), std::future_status::ready);
  log->Release();
  EXPECT_TRUE(log->WaitFor(5, [&] { return log->destroyed; }));
}

}  // namespace
}  // namespace varquen::terminal
