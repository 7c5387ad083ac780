// The sound benchmark: effect 4 through the pulse realisation into a PulseAudio null sink of
// its own, its monitor recorded and measured (length, gaps, frequencies, when each Tone call
// returned against when its tone ended in the recording), then the wake-ups of everything
// the sound added while the program waits. Needs the pulseaudio program; no sound card.
//   bench-sound [runs]
#include <dirent.h>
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

namespace varquen {
namespace {

using namespace varquen::testing;
using SteadyClock = std::chrono::steady_clock;
constexpr int kRate = PulseNullServer::kRate;

// Counts from the steady clock's own epoch, so Now() and the recorder's origin lie on one time
// line and can be subtracted.
double Seconds(SteadyClock::time_point t) {
  return std::chrono::duration<double>(t.time_since_epoch()).count();
}
double Now() { return Seconds(SteadyClock::now()); }

// 300 to 1000 Hz in steps of 10 gives 71 tones up and 71 down, 142 in all; 1000 Hz comes twice in
// a row at the turn.
std::vector<ToneSpec> Effect4() {
  std::vector<ToneSpec> tones;
  for (int f = 300; f <= 1000; f += 10) tones.push_back({double(f), 0.05});
  for (int f = 1000; f >= 300; f -= 10) tones.push_back({double(f), 0.05});
  return tones;
}

terminal::ToneContext NoTerminal() {
  return {terminal::ProcessEnvironment(), -1, [](std::string_view) {}};
}

// Plays as the terminal host does; returns the time each call returned.
std::vector<double> PlayTimed(terminal::ToneOutput& tone, const std::vector<ToneSpec>& tones) {
  std::vector<double> returns;
  for (const ToneSpec& t : tones) {
    // Play answers with the time, on Now()'s scale, until which the caller must wait. The loop
    // reads the clock again after each sleep; if the time passes between the test and the
    // subtraction, the duration is negative and sleep_for returns at once.
    const double until = tone.Play(t.frequency, t.ticks / 18.2, Now());
    while (Now() < until) std::this_thread::sleep_for(std::chrono::duration<double>(until - Now()));
    returns.push_back(Now());
  }
  return returns;
}

// With a non-empty fault the run was not measured and the other fields keep their defaults. The
// return times are signed: below zero, a call came back before its tone had ended in the
// recording.
struct RunFigures {
  double lengthErrorPct = 0, longestGapMs = 0, worstFrequencyPct = 0;
  double earliestReturnMs = 0, latestReturnMs = 0;
  bool exact = false;
  std::string fault;
};

// The worst frequency error over windows of 10 tones, measured from the sign changes.
double WorstFrequencyPct(std::span<const std::int16_t> sound, const std::vector<ToneSpec>& tones) {
  double worst = 0, ticks = 0;
  std::size_t begin = 0;
  // One tone of 0.05 ticks lasts 2.75 ms, less than a full period at 300 Hz, so ten are measured
  // together against their mean: the first window holds 300 to 390 Hz, nominal 345. Tones left
  // over after the last full ten are not measured; of 142, that is two.
  for (std::size_t first = 0; first + 10 <= tones.size(); first += 10) {
    double nominal = 0;
    for (std::size_t i = first; i < first + 10; ++i) {
      ticks += tones[i].ticks;
      nominal += tones[i].frequency / 10;
    }
    // Rounded from the running total, not summed from rounded lengths, so rounding errors do not
    // add up over the windows.
    const auto end = static_cast<std::size_t>(std::llround(ticks / 18.2 * kRate));
    const double measured = MeasuredFrequency(sound, kRate, begin, end);
    worst = std::max(worst, 100 * std::abs(measured - nominal) / nominal);
    begin = end;
  }
  return worst;
}

RunFigures OneRun(const PulseNullServer& server) {
  RunFigures r;
  // Recording starts before the output exists, so the first tone cannot be missed.
  MonitorRecorder recorder(server.Address());
  auto tone = terminal::MakeToneOutput(terminal::SoundChoice::Pulse, "", NoTerminal());
  if (!recorder.Recording() || tone->Name() != "pulse") {
    r.fault = "no stream";
    return r;
  }
  const std::vector<ToneSpec> tones = Effect4();
  const std::vector<double> returns = PlayTimed(*tone, tones);
  // Destroys the output while the recorder still runs; stopping first could cut off the end of the
  // sound.
  tone.reset();
  const std::vector<std::int16_t> heard = recorder.Stop();
  const std::vector<Segment> parts = SoundSegments(heard, kRate);
  // Silence (0 stretches) and a broken effect (2 or more) both end here, since the figures below
  // need one unbroken segment.
  if (parts.size() != 1) {
    r.fault = std::to_string(parts.size()) + " stretches of sound";
    return r;
  }
  const Segment s = parts[0];
  const std::span<const std::int16_t> sound =
      std::span<const std::int16_t>(heard).subspan(s.begin, s.end - s.begin);
  const double expected = TotalSeconds(tones);
  // Signed: +1% means the 390.11 ms effect was heard about 3.9 ms too long.
  r.lengthErrorPct = 100 * (static_cast<double>(sound.size()) / kRate - expected) / expected;
  r.longestGapMs = LongestGapMs(heard, kRate, s);
  r.exact = CompareWithTones(sound, kRate, tones).empty();
  r.worstFrequencyPct = WorstFrequencyPct(sound, tones);
  // Each call's return against the end of its tone as the sink played it.
  const double origin = Seconds(recorder.Origin());
  double ticks = 0;
  // Starting values beyond any real figure, so the first tone replaces both.
  r.earliestReturnMs = 1e9;
  r.latestReturnMs = -1e9;
  for (std::size_t i = 0; i < tones.size(); ++i) {
    ticks += tones[i].ticks;
    // Sample 0 of the recording was taken at origin and the sound starts s.begin samples later;
    // the first tone thus ends 2.75 ms after that start.
    const double end = origin + (s.begin + std::llround(ticks / 18.2 * kRate)) / double(kRate);
    r.earliestReturnMs = std::min(r.earliestReturnMs, 1000 * (returns[i] - end));
    r.latestReturnMs = std::max(r.latestReturnMs, 1000 * (returns[i] - end));
  }
  return r;
}

// Context switches of every thread but this one (the program, which sleeps meanwhile).
long OtherThreadSwitches(int& threads) {
  long total = 0;
  threads = 0;
  // The entries of /proc/self/task are kernel thread ids, which gettid gives.
  const std::string self = std::to_string(::gettid());
  DIR* dir = ::opendir("/proc/self/task");
  while (dirent* e = ::readdir(dir)) {
    const std::string tid = e->d_name;
    if (tid == "." || tid == ".." || tid == self) continue;
    ++threads;
    // If a thread ends before its file is opened, the stream fails and adds nothing, though the
    // thread has been counted.
    std::ifstream status("/proc/self/task/" + tid + "/status");
    for (std::string line; std::getline(status, line);) {
      if (line.starts_with("voluntary_ctxt_switches:") ||
          line.starts_with("nonvoluntary_ctxt_switches:"))
        total += std::stol(line.substr(line.find(':') + 1));
    }
  }
  ::closedir(dir);
  return total;
}

void IdleWakeUps() {
  auto tone = terminal::MakeToneOutput(terminal::SoundChoice::Pulse, "", NoTerminal());
  PlayTimed(*tone, {{1000, 0.25}});
  // Waits half a second past the linger time, so that the count starts after it has run out. The
  // output stays alive until the function returns, so its threads are still there to be counted.
  std::this_thread::sleep_for(std::chrono::duration<double>(terminal::PcmTone::kLinger + 0.5));
  int threads = 0;
  const long before = OtherThreadSwitches(threads);
  std::this_thread::sleep_for(std::chrono::seconds(10));
  int after = 0;
  const long wakeUps = OtherThreadSwitches(after) - before;
  std::printf("idle 10 s after a beep, sound on (pulse): %ld wake-ups in the %d other thread(s)\n",
              wakeUps, after);
}

// PULSE_SERVER must be set before the first output is made, as the PulseAudio client library reads
// it to find its server. A run with a fault prints its reason and the next one goes on; only a
// server that fails to start makes the exit status 1.
int Main(int runs) {
  PulseNullServer server;
  if (!server.Running()) {
    std::fprintf(stderr, "bench-sound: %s\n", server.Why().c_str());
    return 1;
  }
  ::setenv("PULSE_SERVER", server.Address().c_str(), 1);
  std::printf("effect 4 (142 tones of 0.05 ticks, %.2f ms) through a PulseAudio null sink\n",
              1000 * TotalSeconds(Effect4()));
  std::printf(
      "run  length   longest gap  worst freq (10-tone windows)  sample-exact  Tone returns vs tone "
      "end\n");
  for (int i = 1; i <= runs; ++i) {
    const RunFigures r = OneRun(server);
    if (!r.fault.empty()) {
      std::printf("%3d  %s\n", i, r.fault.c_str());
      continue;
    }
    std::printf(
        "%3d  %+.3f%%  %.2f ms      %.3f%%                        %-12s  %+.1f .. %+.1f ms\n", i,
        r.lengthErrorPct, r.longestGapMs, r.worstFrequencyPct, r.exact ? "yes" : "no",
        r.earliestReturnMs, r.latestReturnMs);
  }
  IdleWakeUps();
  return 0;
}

}  // namespace
}  // namespace varquen

// Five runs by default; an argument that is not a number becomes 0, which leaves only the idle
// measurement.
int main(int argc, char** argv) { return varquen::Main(argc > 1 ? std::atoi(argv[1]) : 5); }
