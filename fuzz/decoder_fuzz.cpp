// Fuzz target for the terminal input decoder. The input's first bytes seed the choice
// of read boundaries and time steps; the rest is what the terminal sends. Checked:
// every event is well formed, buffering stays bounded, everything settles after the
// timeout, and reads split at any point (arriving before the timeout) mean the same
// as one read.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "platform/terminal/input_csi.h"
#include "platform/terminal/input_decoder.h"
#include "platform/terminal/input_internals.h"
#include "platform/terminal/input_reports.h"

namespace varquen::terminal {
namespace {

using varquen::fuzz::Check;

void CheckKey(const InputEvent& e) {
  const BiosKey& k = e.key;
  // A character U+0080-U+00FF with no code page 437 code comes as an empty key carrying its
  // code point, for the host to read as an 8-bit ALT key while ALT is held.
  const bool eightBitCarrier = k.ascii == 0 && k.scan == 0 && e.value >= 0x80 && e.value <= 0xFF;
  Check(k.ascii != 0 || (k.scan >= 1 && k.scan <= 165) || eightBitCarrier,
        "extended key with a PC scan code");
  Check(k.ascii == 0 || k.ascii >= 128 || k.scan <= 83, "character key with a key's scan code");
  Check(k.ascii < 128 || k.scan == 0, "CP437 character without a scan code");
  Check(k.ascii == 0 || k.ascii >= 32 || k.scan != 0, "control code of a real key");
  if (e.pasted) {
    Check(!e.alt, "pasted key without ALT");
    Check(k.ascii == 9 || k.ascii == 13 || (k.ascii >= 32 && k.ascii != 127),
          "pasted key is text, TAB or ENTER");
  }
}

void CheckMouse(const MouseReport& m) {
  Check(m.col >= 1 && m.col <= kMaxMouseCell && m.row >= 1 && m.row <= kMaxMouseCell,
        "mouse cell in range");
  Check(m.button >= 0 && m.button <= 3, "mouse button 0-3");
  Check(m.wheel >= -1 && m.wheel <= 1, "wheel step -1, 0 or 1");
  const int parts = int{m.press} + int{m.release} + int{m.motion} + int{m.wheel != 0};
  Check(parts == 1, "a report is exactly one of press, release, motion, wheel");
}

void CheckEvents(const std::vector<InputEvent>& events, std::size_t inputSize) {
  Check(events.size() <= inputSize, "no more events than bytes");
  for (const auto& e : events) {
    switch (e.kind) {
      case InputEvent::Kind::Key: CheckKey(e); break;
      case InputEvent::Kind::Mouse: CheckMouse(e.mouse); break;
      case InputEvent::Kind::KittyFlags:
        Check(e.value >= 0 && e.value <= kMaxParameter, "flags value in range");
        break;
      default: Check(!e.pasted, "only keys are pasted"); break;
    }
  }
}

void CheckBuffering(const InputDecoder& decoder) {
  Check(DecoderInternals::BufferedBytes(decoder) <= kMaxBufferedBytes, "bounded buffer");
}

// Two expiries far apart: the first may end a quiet paste, the second what it left.
void Settle(InputDecoder& decoder, double& now, std::vector<InputEvent>& out) {
  decoder.Expire(now += 100, out);
  decoder.Expire(now += 100, out);
  Check(!decoder.Deadline().has_value() && !decoder.InPaste(), "settled after the timeout");
  Check(DecoderInternals::BufferedBytes(decoder) == 0, "nothing left buffered");
}

std::vector<InputEvent> DecodeWhole(std::string_view input) {
  InputDecoder decoder;
  std::vector<InputEvent> out;
  double now = 0;
  decoder.Feed(input, now, out);
  CheckBuffering(decoder);
  Settle(decoder, now, out);
  return out;
}

// Reads cut at random points; `maxStep` bounds the time between reads, and with
// `expireEarly` the host's timer also fires at random moments.
std::vector<InputEvent> DecodeSplit(std::string_view input, std::minstd_rand& random,
                                    double maxStep, bool expireEarly) {
  InputDecoder decoder;
  std::vector<InputEvent> out;
  // Empty reads only where timing may vary: two of them in a row could outlast the timeout.
  std::uniform_int_distribution<std::size_t> length(expireEarly ? 0 : 1, 12);
  std::uniform_real_distribution<double> step(0, maxStep);
  double now = 0;
  for (std::size_t pos = 0; pos < input.size();) {
    const std::size_t n = std::min(length(random), input.size() - pos);
    decoder.Feed(input.substr(pos, n), now += step(random), out);
    CheckBuffering(decoder);
    if (expireEarly && random() % 4 == 0) {
      decoder.Expire(now += step(random), out);
      CheckBuffering(decoder);
    }
    pos += n;
  }
  Settle(decoder, now, out);
  return out;
}

}  // namespace
}  // namespace varquen::terminal

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace varquen::terminal;
  std::uint32_t seed = 1;
  const std::size_t seedBytes = std::min<std::size_t>(size, 4);
  for (std::size_t i = 0; i < seedBytes; ++i) seed = seed * 256 + data[i];
  const std::string_view input(reinterpret_cast<const char*>(data) + seedBytes, size - seedBytes);
  std::minstd_rand random(seed);

  const auto whole = DecodeWhole(input);
  CheckEvents(whole, input.size());

  // Before the timeout, where the reads break makes no difference.
  const auto split = DecodeSplit(input, random, 0.04, false);
  CheckEvents(split, input.size());
  Check(split == whole, "split reads = one read");

  // Any timing at all: still well formed.
  CheckEvents(DecodeSplit(input, random, 2.0, true), input.size());
  return 0;
}
