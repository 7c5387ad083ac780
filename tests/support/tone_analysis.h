// Measuring played tones from their samples: WAV files, recordings of a server's monitor.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace varquen::testing {

struct ToneSpec {
  double frequency = 0;
  double ticks = 0;
};

struct Samples {
  int rate = 0;
  std::vector<std::int16_t> data;
};

// A 16-bit mono PCM WAV file; nullopt when it is not one (the reason in `why`).
std::optional<Samples> ReadWav(const std::string& path, std::string* why = nullptr);

// The exact length of a list of tones, in seconds (18.2 ticks per second).
double TotalSeconds(const std::vector<ToneSpec>& tones);

// Compares `samples` with the PC speaker's square wave for `tones`: the wave starts high, its
// phase runs on across tone boundaries, tone i ends at round(exact time to its end x rate).
// Only the sign of a sample counts (a server may change the volume); a sample next to an edge
// of the wave may go either way. Returns "" when they match, else what differs and where.
std::string CompareWithTones(std::span<const std::int16_t> samples, int rate,
                             const std::vector<ToneSpec>& tones);

// A stretch of sound: from the first sample that is not 0 to the last, cut where `splitMs`
// of silence lies between.
struct Segment {
  std::size_t begin = 0, end = 0;
};
std::vector<Segment> SoundSegments(std::span<const std::int16_t> samples, int rate,
                                   double splitMs = 20);

// The longest run of zero samples inside [begin, end), in ms.
double LongestGapMs(std::span<const std::int16_t> samples, int rate, Segment segment);

// The frequency of a square wave over [begin, end), from its sign changes: half a cycle
// between each two. 0 when there are fewer than three.
double MeasuredFrequency(std::span<const std::int16_t> samples, int rate, std::size_t begin,
                         std::size_t end);

}  // namespace varquen::testing
