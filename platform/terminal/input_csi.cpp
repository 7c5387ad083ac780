/*
 * Scans one control sequence in a single forward pass and keeps no state between calls, so an
 * unfinished sequence must be passed again from its start. Parameter bytes go through a reader
 * that fills the result in place, while the scan itself handles intermediates, the final byte and
 * the length limit. A malformed sequence is still read to its final byte, so its length is known.
 */
#include "platform/terminal/input_csi.h"

#include <algorithm>
#include <cstdint>

namespace varquen::terminal {
namespace {

bool IsParameterByte(std::uint8_t b) { return b >= 0x30 && b <= 0x3F; }
bool IsIntermediateByte(std::uint8_t b) { return b >= 0x20 && b <= 0x2F; }
bool IsFinalByte(std::uint8_t b) { return b >= 0x40 && b <= 0x7E; }

// Collects the parameter bytes of one sequence into fields and subfields.
class ParameterReader {
 public:
  explicit ParameterReader(ControlSequence& seq) : seq_(seq) {
    // -1 keeps an empty parameter apart from a typed 0.
    for (auto& field : seq_.value) field.fill(-1);
  }

  void Take(std::uint8_t b, bool first) {
    if (seq_.intermediate != 0) {  // parameters after an intermediate byte
      seq_.malformed = true;
      return;
    }
    if (b >= '<') {
      if (first) {
        seq_.marker = static_cast<char>(b);
      } else {
        seq_.malformed = true;
      }
      return;
    }
    // Even a separator opens field 0: ;5 gives two fields, -1 and 5.
    if (seq_.fields == 0) seq_.fields = 1;
    if (b == ';') {
      NextField();
    } else if (b == ':') {
      NextSubfield();
    } else {
      AddDigit(b - '0');
    }
  }

  bool HasParameters() const { return seq_.fields > 0; }

 private:
  void NextField() {
    sub_ = 0;
    if (++field_ >= kMaxFields) {
      seq_.malformed = true;
    } else {
      seq_.fields = field_ + 1;
    }
  }
  void NextSubfield() {
    if (++sub_ >= kMaxSubfields) seq_.malformed = true;
  }
  void AddDigit(int digit) {
    // field_ and sub_ go on counting past the limits, so digits beyond the arrays are dropped
    // here.
    if (field_ >= kMaxFields || sub_ >= kMaxSubfields) return;
    int& v = seq_.value[static_cast<std::size_t>(field_)][static_cast<std::size_t>(sub_)];
    // Clamping after each digit keeps v * 10 + digit below 100,000,000, so the int cannot
    // overflow.
    v = v < 0 ? digit : std::min(v * 10 + digit, kMaxParameter);
  }

  ControlSequence& seq_;
  int field_ = 0;
  int sub_ = 0;
};

}  // namespace

int ControlSequence::Get(int field, int sub, int fallback) const {
  if (field < 0 || field >= fields || field >= kMaxFields || sub < 0 || sub >= kMaxSubfields) {
    return fallback;
  }
  const int v = value[static_cast<std::size_t>(field)][static_cast<std::size_t>(sub)];
  return v < 0 ? fallback : v;
}

SequenceScan ScanControlSequence(std::string_view body, bool rxvtDollar) {
  using Status = SequenceScan::Status;
  SequenceScan scan;
  ParameterReader params(scan.seq);
  for (std::size_t i = 0; i < body.size(); ++i) {
    if (i >= kMaxSequenceLength) return {Status::Overlong, i, {}};
    const auto b = static_cast<std::uint8_t>(body[i]);
    if (IsParameterByte(b)) {
      params.Take(b, i == 0);
      continue;
    }
    const bool rxvtPlace = b == '$' && rxvtDollar && scan.seq.marker == 0 &&
                           scan.seq.intermediate == 0 && params.HasParameters();
    if (rxvtPlace) {
      if (i + 1 == body.size()) break;  // the next byte decides
      const auto next = static_cast<std::uint8_t>(body[i + 1]);
      // CSI 7 $ before an ESC ends at the $, with length 2; in CSI 2 ; 1 $ y the $ falls through
      // and becomes the intermediate.
      if (!IsIntermediateByte(next) && !IsFinalByte(next)) {
        scan.seq.final = '$';
        return {Status::Complete, i + 1, scan.seq};
      }
    }
    if (IsIntermediateByte(b)) {
      scan.seq.intermediate = static_cast<char>(b);
    } else if (IsFinalByte(b)) {
      scan.seq.final = static_cast<char>(b);
      return {Status::Complete, i + 1, scan.seq};
    } else {
      // The length leaves out the offending byte, so an ESC here can begin the next item.
      return {Status::Broken, i, {}};
    }
  }
  scan.status = Status::NeedMore;
  scan.length = body.size();
  return scan;
}

SkipScan SkipOverlongSequence(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<std::uint8_t>(bytes[i]);
    if (IsParameterByte(b) || IsIntermediateByte(b)) continue;
    // A final byte is counted as part of the sequence; a foreign byte is left to be read next.
    return {IsFinalByte(b) ? i + 1 : i, true};
  }
  return {bytes.size(), false};
}

}  // namespace varquen::terminal
