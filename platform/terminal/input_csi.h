// The byte grammar of control sequences (after ESC [ or ESC O): an optional private
// marker, parameters split into fields (;) and subfields (:), intermediates, a final byte.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace varquen::terminal {

// A sequence running past this many bytes is junk, whether or not it ever ends.
inline constexpr std::size_t kMaxSequenceLength = 256;
inline constexpr int kMaxFields = 16;
inline constexpr int kMaxSubfields = 4;
// Parameter values saturate here (above every code point and cell number in use).
inline constexpr int kMaxParameter = 9'999'999;

struct ControlSequence {
  char marker = 0;        // '<' '=' '>' '?' before the parameters, or 0
  char intermediate = 0;  // the last byte of 0x20-0x2F, or 0
  char final = 0;
  bool malformed = false;  // too many fields or subfields, a marker inside the parameters
  int fields = 0;          // 0 when there are no parameter bytes at all
  std::array<std::array<int, kMaxSubfields>, kMaxFields> value{};  // -1: empty or absent

  // The value of a field's subfield, or `fallback` when it is absent or empty.
  int Get(int field, int sub, int fallback) const;
};

struct SequenceScan {
  enum class Status {
    Complete,  // `seq` holds a whole sequence of `length` bytes
    NeedMore,  // the bytes end inside the sequence
    Broken,    // a byte that cannot be part of it: drop `length` bytes, go on from there
    Overlong,  // still unfinished after the limit: drop `length` bytes and skip the rest
  };
  Status status = Status::NeedMore;
  std::size_t length = 0;
  ControlSequence seq;
};

// `body` starts after the introducer. With `rxvtDollar`, a '$' right after the parameters
// ends the sequence (rxvt's SHIFT form of the editing keys, CSI 7 $) unless an intermediate
// or final byte follows it (a reply such as CSI 2 ; 1 $ y); when it is the last byte the
// scan needs more. A scan that needs more holds the parameters read so far.
SequenceScan ScanControlSequence(std::string_view body, bool rxvtDollar);

// The rest of an overlong sequence: how many bytes still belong to it, and whether
// it ended among them (its final byte, or a byte that no sequence contains).
struct SkipScan {
  std::size_t length = 0;
  bool ended = false;
};
SkipScan SkipOverlongSequence(std::string_view bytes);

}  // namespace varquen::terminal
