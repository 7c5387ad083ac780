// Real audio: a PulseAudio server of the test's own with a null sink, its monitor recorded
// while tones play through the pulse realisation; and auto with no server at all.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/terminal/pcm_tone.h"
#include "platform/terminal/tone_output.h"
#include "support/pulse_null_server.h"
#include "support/tone_analysis.h"

namespace varquen::terminal {
namespace {

using namespace varquen::testing;
using SteadyClock = std::chrono::steady_clock;

const ToneContext kNoTerminal{ProcessEnvironment(), -1, [](std::string_view) {}};

double Now() {
  return std::chrono::duration<double>(SteadyClock::now().time_since_epoch()).count();
}

// Plays the tones as the host does: waits until each call says to go on. Returns how much
// later than that the program got to run again, at worst.
double PlayInRealTime(ToneOutput& tone, const std::vector<ToneSpec>& tones) {
  double worst = 0;
  for (const ToneSpec& t : tones) {
    const double until = tone.Play(t.frequency, t.ticks / 18.2, Now());
    while (Now() < until) std::this_thread::sleep_for(std::chrono::duration<double>(until - Now()));
    worst = std::max(worst, Now() - until);
  }
  return worst;
}

// The samples without the silent ones: the square wave has none, so what is left is the wave
// as the engine wrote it, whatever gaps playback had.
std::vector<std::int16_t> WithoutSilence(std::span<const std::int16_t> samples) {
  std::vector<std::int16_t> kept;
  for (std::int16_t s : samples)
    if (s != 0) kept.push_back(s);
  return kept;
}

std::vector<ToneSpec> Effect4() {
  std::vector<ToneSpec> tones;
  for (int f = 300; f <= 1000; f += 10) tones.push_back({double(f), 0.05});
  for (int f = 1000; f >= 300; f -= 10) tones.push_back({double(f), 0.05});
  return tones;
}

class PulseAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!server_.Running()) GTEST_SKIP() << "no PulseAudio server could start: " << server_.Why();
    ::setenv("PULSE_SERVER", server_.Address().c_str(), 1);
  }
  void TearDown() override { ::unsetenv("PULSE_SERVER"); }

  PulseNullServer server_;
};

// Plays effect 4, a pause and the error beep while the monitor records; returns what is
// wrong with the recording, or "".
std::string PlayAndCheckEffectFourAndTheBeep(const PulseNullServer& server, SoundChoice choice) {
  MonitorRecorder recorder(server.Address());
  if (!recorder.Recording()) return "the monitor cannot be recorded";
  auto tone = MakeToneOutput(choice, "", kNoTerminal);
  if (tone->Name() != SoundName(choice)) return "the realisation did not open";
  const std::vector<ToneSpec> effect = Effect4(), beep = {{1000, 0.25}};
  const double late = PlayInRealTime(*tone, effect);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  PlayInRealTime(*tone, beep);
  tone.reset();  // drained at exit
  const std::vector<std::int16_t> heard = recorder.Stop();
  const std::vector<Segment> parts = SoundSegments(heard, PulseNullServer::kRate);
  if (parts.size() != 2)
    return std::to_string(parts.size()) + " stretches of sound, not the effect and the beep";
  const std::span<const std::int16_t> all(heard);
  const auto part = [&all](Segment s) { return all.subspan(s.begin, s.end - s.begin); };
  std::string faults;
  // A gap is the engine's own only when the program was never held up past half its lead
  // (a machine busy with other work can hold it longer, and then the stream runs dry).
  const double gap = LongestGapMs(heard, PulseNullServer::kRate, parts[0]);
  if (gap > 0 && late < PcmTone::kLead / 2)
    faults += "a gap of " + std::to_string(gap) + " ms in the effect; ";
  const std::vector<std::int16_t> wave = WithoutSilence(part(parts[0]));
  if (std::string d = CompareWithTones(wave, PulseNullServer::kRate, effect); !d.empty())
    faults += "effect: " + d + "; ";
  if (std::string d = CompareWithTones(part(parts[1]), PulseNullServer::kRate, beep); !d.empty())
    faults += "beep: " + d + "; ";
  const double f = MeasuredFrequency(heard, PulseNullServer::kRate, parts[1].begin, parts[1].end);
  if (std::abs(f - 1000) > 10) faults += "the beep is " + std::to_string(f) + " Hz; ";
  return faults;
}

// A fault of the engine shows in every try; a machine too busy to run the test in time
// hardly three times in a row.
void ExpectEffectFourAndTheBeep(const PulseNullServer& server, SoundChoice choice) {
  std::string faults;
  for (int attempt = 1; attempt <= 3; ++attempt) {
    const std::string found = PlayAndCheckEffectFourAndTheBeep(server, choice);
    if (found.empty()) return;
    faults += "try " + std::to_string(attempt) + ": " + found + "\n";
  }
  ADD_FAILURE() << SoundName(choice) << ":\n" << faults;
}

TEST_F(PulseAudio, EffectFourAndTheErrorBeepSoundAsTheyShould) {
  ExpectEffectFourAndTheBeep(server_, SoundChoice::Pulse);
}

TEST_F(PulseAudio, AutoTakesTheServerFirst) {
  const auto tone = MakeToneOutput(SoundChoice::Auto, "", kNoTerminal);
  EXPECT_EQ(DescribeToneOutput(SoundChoice::Auto, *tone), "pulse (auto)");
}

TEST_F(PulseAudio, AlsaReachesTheServerThroughItsPulsePlugin) {
  char dir[] = "/tmp/varquen-alsa-XXXXXX";
  ASSERT_NE(::mkdtemp(dir), nullptr);
  const std::string config = std::string(dir) + "/asound.conf";
  std::ofstream(config) << "pcm.!default { type pulse }\nctl.!default { type pulse }\n";
  ::setenv("ALSA_CONFIG_PATH", config.c_str(), 1);
  ExpectEffectFourAndTheBeep(server_, SoundChoice::Alsa);
  ::unsetenv("ALSA_CONFIG_PATH");
  ::unlink(config.c_str());
  ::rmdir(dir);
}

// Plays `tones` in real time; returns how long that took, in seconds.
double TimedPlay(ToneOutput& tone, const std::vector<ToneSpec>& tones) {
  const double start = Now();
  PlayInRealTime(tone, tones);
  return Now() - start;
}

TEST_F(PulseAudio, AServerThatGoesAwayOrHangsLeavesSilenceOfTheSameLength) {
  const std::vector<ToneSpec> second(18, {440, 1});  // about a second of tones
  const double length = TotalSeconds(second);
  for (const bool hang : {false, true}) {
    PulseNullServer server;
    ASSERT_TRUE(server.Running()) << server.Why();
    ::setenv("PULSE_SERVER", server.Address().c_str(), 1);
    auto tone = MakeToneOutput(SoundChoice::Pulse, "", kNoTerminal);
    ASSERT_EQ(tone->Name(), "pulse");
    PlayInRealTime(*tone, {{440, 1}});
    if (hang)
      server.Freeze();
    else
      server.Kill();
    // The tones keep their time, neither cut short nor held up by the server.
    const double took = TimedPlay(*tone, second);
    EXPECT_GT(took, length - 2 * PcmTone::kLead) << (hang ? "hung" : "gone");
    EXPECT_LT(took, length + 0.25) << (hang ? "hung" : "gone");
    EXPECT_EQ(DescribeToneOutput(SoundChoice::Pulse, *tone), "off (pulse cannot sound)");
    const double start = Now();
    tone.reset();
    EXPECT_LT(Now() - start, 0.25) << "the end does not wait for a stream that is lost";
  }
}

// stderr into a file while `body` runs; returns what was written to it.
template <class Body>
std::string CaptureStderr(Body body) {
  char path[] = "/tmp/varquen-stderr-XXXXXX";
  const int fd = ::mkstemp(path);
  std::fflush(stderr);
  const int saved = ::dup(2);
  ::dup2(fd, 2);
  body();
  std::fflush(stderr);
  ::dup2(saved, 2);
  ::close(saved);
  ::close(fd);
  std::ifstream in(path);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ::unlink(path);
  return text;
}

TEST(AutoSound, WithNoServerAndNoDeviceFallsBackAtOnceAndSilently) {
  // No server at this address, and an ALSA default device that does not exist (ALSA would
  // complain about it on stderr).
  char dir[] = "/tmp/varquen-nosound-XXXXXX";
  ASSERT_NE(::mkdtemp(dir), nullptr);
  const std::string alsaConfig = std::string(dir) + "/asound.conf";
  std::ofstream(alsaConfig) << "pcm.!default { type hw card nosuchcard }\n";
  ::setenv("PULSE_SERVER", (std::string("unix:") + dir + "/no-server").c_str(), 1);
  ::setenv("ALSA_CONFIG_PATH", alsaConfig.c_str(), 1);
  std::string written;
  std::unique_ptr<ToneOutput> tone;
  double took = 0;
  const std::string said = CaptureStderr([&] {
    const double start = Now();
    tone = MakeToneOutput(SoundChoice::Auto, "",
                          {ProcessEnvironment(), -1, [&](std::string_view b) { written += b; }});
    took = Now() - start;
  });
  EXPECT_EQ(tone->Name(), "bell");
  EXPECT_EQ(said, "") << "nothing reaches the terminal";
  EXPECT_LT(took, PcmTone::kOpenWait) << "no realisation waited for its open to time out";
  tone->Play(1000, 0.01, 0);
  EXPECT_EQ(written, "\a");
  ::unsetenv("PULSE_SERVER");
  ::unsetenv("ALSA_CONFIG_PATH");
  ::unlink(alsaConfig.c_str());
  ::rmdir(dir);
}

}  // namespace
}  // namespace varquen::terminal
