/*
 * Reads WAV files and judges square-wave sound, either against a list of expected tones or by
 * measuring segments, gaps and frequency. A sample above zero is the high half of the wave, one
 * below zero the low half, and zero is silence. The functions share no state: the samples and rate
 * that ReadWav returns can be passed straight to the others.
 */
#include "support/tone_analysis.h"

#include <cmath>
#include <fstream>
#include <iterator>

namespace varquen::testing {
namespace {

// Little-endian; the caller must have checked that four bytes are there. The top byte is widened
// to unsigned first, because shifting it as an int could reach the sign bit.
std::uint32_t Get32(const std::vector<unsigned char>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t Get16(const std::vector<unsigned char>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

std::optional<Samples> Fail(std::string* why, std::string reason) {
  if (why) *why = std::move(reason);
  return std::nullopt;
}

// Zero counts as low here, so callers test for silence first.
bool Sign(std::int16_t s) { return s > 0; }

}  // namespace

std::optional<Samples> ReadWav(const std::string& path, std::string* why) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(why, "cannot open " + path);
  const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
  // Accepts only the plain layout with a 44-byte header and the data chunk at 36. With 100 samples
  // the file has 244 bytes, the RIFF size is 236 and the data size 200.
  if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
      std::string(b.begin() + 8, b.begin() + 16) != "WAVEfmt ")
    return Fail(why, "not a WAV file");
  if (Get32(b, 4) != b.size() - 8) return Fail(why, "RIFF size does not match the file");
  if (Get16(b, 20) != 1 || Get16(b, 22) != 1 || Get16(b, 34) != 16)
    return Fail(why, "not 16-bit mono PCM");
  if (std::string(b.begin() + 36, b.begin() + 40) != "data" || Get32(b, 40) != b.size() - 44)
    return Fail(why, "data size does not match the file");
  Samples s;
  s.rate = static_cast<int>(Get32(b, 24));
  for (std::size_t at = 44; at + 1 < b.size(); at += 2)
    s.data.push_back(static_cast<std::int16_t>(Get16(b, at)));
  return s;
}

double TotalSeconds(const std::vector<ToneSpec>& tones) {
  double ticks = 0;
  for (const ToneSpec& t : tones) ticks += t.ticks;
  return ticks / 18.2;
}

std::string CompareWithTones(std::span<const std::int16_t> samples, int rate,
                             const std::vector<ToneSpec>& tones) {
  double elapsedTicks = 0, cycles = 0;  // cycles of the wave before the tone
  std::size_t at = 0;
  for (std::size_t i = 0; i < tones.size(); ++i) {
    elapsedTicks += tones[i].ticks;
    // Rounding the running total keeps errors from adding up: at 48000 Hz two one-tick tones end
    // at 2637 and 5275, where rounding each alone would give 5274.
    const auto end = static_cast<std::size_t>(std::llround(elapsedTicks / 18.2 * rate));
    if (end > samples.size())
      return "sound ends at sample " + std::to_string(samples.size()) + ", inside tone " +
             std::to_string(i + 1) + " (should end at " + std::to_string(end) + ")";
    const double perSample = tones[i].frequency / rate;
    const std::size_t begin = at;
    for (; at < end; ++at) {
      const double phase = cycles + perSample * static_cast<double>(at - begin);
      const double inCycle = phase - std::floor(phase);
      // Within one sample of an edge any value passes, zero included. For 1000 Hz at a rate of
      // 48000 a cycle has 48 samples, so perSample is about 0.021.
      const bool nearEdge =
          std::fabs(inCycle - 0.5) <= perSample || inCycle <= perSample || inCycle >= 1 - perSample;
      if (!nearEdge && (samples[at] == 0 || Sign(samples[at]) != (inCycle < 0.5)))
        return "tone " + std::to_string(i + 1) + " (" + std::to_string(tones[i].frequency) +
               " Hz) differs at sample " + std::to_string(at);
    }
    cycles += perSample * static_cast<double>(end - begin);  // the phase runs on
  }
  if (at != samples.size())
    return "sound goes on for " + std::to_string(samples.size() - at) +
           " samples after the last tone";
  return "";
}

std::vector<Segment> SoundSegments(std::span<const std::int16_t> samples, int rate,
                                   double splitMs) {
  const auto split = static_cast<std::size_t>(splitMs * rate / 1000);
  std::vector<Segment> segments;
  std::size_t lastSound = 0;
  bool inSound = false;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (samples[i] == 0) continue;
    // At 48000 Hz a splitMs of 5 gives 240, so 240 zeros in a row start a new segment and 239 do
    // not.
    if (!inSound || i - lastSound > split) {
      if (inSound) segments.back().end = lastSound + 1;
      // The end is provisional; it becomes one past the last non-zero sample when the segment
      // closes.
      segments.push_back({i, i + 1});
      inSound = true;
    }
    lastSound = i;
  }
  if (inSound) segments.back().end = lastSound + 1;
  return segments;
}

// The segment must lie within the samples. At 48000 Hz a longest run of 48 zeros gives 1 ms.
double LongestGapMs(std::span<const std::int16_t> samples, int rate, Segment segment) {
  std::size_t longest = 0, run = 0;
  for (std::size_t i = segment.begin; i < segment.end; ++i) {
    run = samples[i] == 0 ? run + 1 : 0;
    if (run > longest) longest = run;
  }
  return 1000.0 * static_cast<double>(longest) / rate;
}

double MeasuredFrequency(std::span<const std::int16_t> samples, int rate, std::size_t begin,
                         std::size_t end) {
  std::size_t first = 0, last = 0, edges = 0;
  for (std::size_t i = begin + 1; i < end && i < samples.size(); ++i) {
    // Only a sign change between two non-zero neighbours is an edge, so going into or out of
    // silence is not counted.
    if (samples[i] == 0 || samples[i - 1] == 0 || Sign(samples[i]) == Sign(samples[i - 1]))
      continue;
    if (edges == 0) first = i;
    last = i;
    ++edges;
  }
  if (edges < 3) return 0;
  // The edges enclose one half cycle fewer than their number: five edges 24 samples apart at 48000
  // Hz span 96 samples, and 2 cycles in 0.002 s give 1000 Hz.
  const double halfCycles = static_cast<double>(edges - 1);
  return halfCycles / 2 / (static_cast<double>(last - first) / rate);
}

}  // namespace varquen::testing
