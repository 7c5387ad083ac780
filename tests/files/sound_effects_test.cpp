// SoundEffect: the tones of each effect as the table gives them, and the samples they make
// through wav:FILE in real time, measured: frequencies, lengths, order, no gaps.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include <varquen/console/host_binding.h>
#include <varquen/files/sound_effects.h>
#include <varquen/testing/scripted_host.h>

#include "platform/terminal/tone_output.h"
#include "support/tone_analysis.h"

namespace varquen {
namespace {

using testing::ToneSpec;

// Checks SoundEffect twice against one table of expected tones: first by the calls a scripted host
// records, then by measuring the samples that the same calls leave in a WAV file. The small
// builders here compose the table, with lengths in clock ticks that are divided by kTicksPerSecond
// where seconds are needed. The recorded check covers exact values and order, while the measured
// one plays in real time and covers pitch, total length and gaps. The file must be finished before
// it is read.
std::vector<ToneSpec> Sweep(int from, int to, int step) {
  std::vector<ToneSpec> tones;
  // The sign of step picks the end test, and both ends are included: 300 to 1000 by 10 gives 71
  // tones. A step of 0 would not end unless from is already below to.
  for (int f = from; step > 0 ? f <= to : f >= to; f += step) tones.push_back({double(f), 0.05});
  return tones;
}

std::vector<ToneSpec> Times(int n, const std::vector<ToneSpec>& tones) {
  std::vector<ToneSpec> all;
  for (int i = 0; i < n; ++i) all.insert(all.end(), tones.begin(), tones.end());
  return all;
}

// The first list is taken by value, so appending leaves the caller's vector unchanged.
std::vector<ToneSpec> Then(std::vector<ToneSpec> a, const std::vector<ToneSpec>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The effects as tabled.
std::vector<ToneSpec> Expected(int effect) {
  const auto rise = Sweep(300, 1000, 10), fall = Sweep(1000, 300, -10);
  const std::vector<ToneSpec> lowHigh = {{500, 1}, {1000, 1}};
  switch (effect) {
    case 1: return rise;
    case 2: return fall;
    case 3: return Times(3, rise);
    // Three sweeps of 71 tones make 213. Case 4 has 71 + 71 = 142, with 1000 played twice in a row
    // where the sweeps meet.
    case 4: return Then(rise, fall);
    case 5: return {{1000, 0.3}};
    case 6: return lowHigh;
    case 7: return Times(3, lowHigh);
    case 8: return {{500, 1.25}, {1000, 1.25}, {2000, 1.25}};
    case 9: return {{50, 4}};
    case 10: return {{4000, 3}};
    case 11: return {{1500, 2.5}};
    case 12: return {{1200, 2.5}};
    case 13: return {{900, 2.5}};
    case 14: return {{600, 2.5}};
    case 15: return Times(3, {{60, 2.5}});
  }
  // Numbers without an entry get an empty list.
  return {};
}

std::vector<ToneSpec> Played(const ScriptedHost& host) {
  std::vector<ToneSpec> tones;
  for (const ToneRecord& t : host.Tones()) tones.push_back({t.frequency, t.ticks});
  return tones;
}

TEST(SoundEffect, EachEffectPlaysItsTonesInOrder) {
  // These two counts test the builders themselves, so a mistake in the expected table is not
  // mistaken for one in SoundEffect.
  EXPECT_EQ(Expected(3).size(), 213u);
  EXPECT_EQ(Expected(4).size(), 142u);
  for (int effect = 1; effect <= 15; ++effect) {
    // A new host for each effect starts with an empty tone record. The binding is declared after
    // it and so is released first.
    ScriptedHost host;
    HostBinding binding(host);
    SoundEffect(effect);
    const std::vector<ToneSpec> played = Played(host), expected = Expected(effect);
    ASSERT_EQ(played.size(), expected.size()) << "effect " << effect;
    for (std::size_t i = 0; i < played.size(); ++i) {
      // Whole-number frequencies are exact in a double and can be compared directly; the
      // fractional ticks get a tolerance of a few units in the last place.
      EXPECT_EQ(played[i].frequency, expected[i].frequency) << "effect " << effect << " tone " << i;
      EXPECT_DOUBLE_EQ(played[i].ticks, expected[i].ticks) << "effect " << effect << " tone " << i;
    }
  }
}

TEST(SoundEffect, NumbersOutsideOneToFifteenPlayNothing) {
  // The neighbours of the valid range, and both ends of a 16-bit integer.
  for (int effect : {0, -1, 16, -32768, 32767}) {
    ScriptedHost host;
    HostBinding binding(host);
    const double before = host.Clock();
    SoundEffect(effect);
    EXPECT_TRUE(host.Tones().empty()) << effect;
    EXPECT_EQ(host.Clock(), before) << effect;
  }
}

// A scripted host whose tones play through wav:FILE on the real clock, as on a terminal.
class WavHost : public ScriptedHost {
 public:
  explicit WavHost(const std::string& path)
      : tone_(terminal::MakeToneOutput(terminal::SoundChoice::Wav, path, {})) {}
  void Tone(double frequency, double ticks) override {
    ScriptedHost::Tone(frequency, ticks);
    // Play returns the time, on the scale of Now(), until which this call then blocks. The loop
    // tests the clock again after each sleep.
    const double until = tone_->Play(frequency, ticks / kTicksPerSecond, Now());
    while (Now() < until) std::this_thread::sleep_for(std::chrono::duration<double>(until - Now()));
  }
  // Lets the last tone drain and the file close.
  void Finish() { tone_.reset(); }

 private:
  // A steady clock is not shifted when the system time is set, so the waits keep their length.
  static double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  std::unique_ptr<terminal::ToneOutput> tone_;
};

class EffectSamples : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    // A writable array, because mkstemp replaces the X's in place. It also creates the file, and
    // the descriptor can be closed since the host opens it by path.
    char path[] = "/tmp/varquen-effect-XXXXXX";
    const int fd = ::mkstemp(path);
    ASSERT_GE(fd, 0);
    ::close(fd);
    path_ = path;
  }
  void TearDown() override { ::unlink(path_.c_str()); }

  std::string path_;
};

TEST_P(EffectSamples, MeasuredFromTheWavFile) {
  const int effect = GetParam();
  {
    WavHost host(path_);
    HostBinding binding(host);
    SoundEffect(effect);
    host.Finish();
  }
  std::string why;
  const auto wav = testing::ReadWav(path_, &why);
  ASSERT_TRUE(wav) << why;
  const std::vector<ToneSpec> tones = Expected(effect);
  const std::span<const std::int16_t> samples(wav->data);
  // Exactly the effect's length, one unbroken wave that follows the table tone by tone.
  EXPECT_EQ(static_cast<long long>(samples.size()),
            std::llround(testing::TotalSeconds(tones) * wav->rate));
  // A gap of 0 ms over the full range is required, so tones must join without silence.
  EXPECT_EQ(testing::LongestGapMs(samples, wav->rate, {0, samples.size()}), 0) << "no gap";
  EXPECT_EQ(testing::CompareWithTones(samples, wav->rate, tones), "");
  // Tones long enough to count their cycles: each frequency within 1 %.
  double ticks = 0;
  std::size_t begin = 0;
  for (const ToneSpec& t : tones) {
    ticks += t.ticks;
    // Each boundary is rounded from the running total of ticks, not from the length of one tone,
    // so rounding errors do not add up.
    const auto end = static_cast<std::size_t>(std::llround(ticks / kTicksPerSecond * wav->rate));
    // The 0.05-tick sweep tones are skipped here; the shortest tone measured is the 0.3 ticks of
    // effect 5.
    if (t.ticks >= 0.25) {
      EXPECT_NEAR(testing::MeasuredFrequency(samples, wav->rate, begin, end), t.frequency,
                  t.frequency / 100);
    }
    // Advances past skipped tones as well, or the next tone would be measured from the wrong
    // sample.
    begin = end;
  }
}

// Range excludes its end, so this runs effects 1 to 15.
INSTANTIATE_TEST_SUITE_P(Effects, EffectSamples, ::testing::Range(1, 16));

TEST(SoundEffectSamples, EffectFifteenIsSixtyHertzThreeTimesOver) {
  char path[] = "/tmp/varquen-effect-XXXXXX";
  const int fd = ::mkstemp(path);
  ASSERT_GE(fd, 0);
  ::close(fd);
  {
    WavHost host(path);
    HostBinding binding(host);
    SoundEffect(15);
    host.Finish();
  }
  const auto wav = testing::ReadWav(path);
  ::unlink(path);
  // Checked after the unlink, so the temporary file is removed even when it could not be read.
  ASSERT_TRUE(wav);
  // The three tones join into one wave of 7.5 ticks: the phase runs on across them.
  const std::span<const std::int16_t> samples(wav->data);
  EXPECT_EQ(static_cast<long long>(samples.size()),
            std::llround(7.5 / kTicksPerSecond * wav->rate));
  // The tolerance of 0.6 is 1 % of 60 Hz.
  EXPECT_NEAR(testing::MeasuredFrequency(samples, wav->rate, 0, samples.size()), 60, 0.6);
  // Each third is measured alone as well, since an average over the whole could hide one tone off
  // pitch. The division drops at most two samples at the end.
  const std::size_t third = samples.size() / 3;
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(testing::MeasuredFrequency(samples, wav->rate, i * third, (i + 1) * third), 60,
                0.6);
}

}  // namespace
}  // namespace varquen
