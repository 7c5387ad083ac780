// Read access to the decoder's private state, for tests and the fuzz target.
#pragma once

#include <cstddef>

#include "platform/terminal/input_csi.h"
#include "platform/terminal/input_decoder.h"

namespace varquen::terminal {

// The most bytes the decoder ever keeps between calls: one unfinished item (an ESC ESC
// prefix, a control sequence up to the length limit, an X10 mouse report's three bytes).
inline constexpr std::size_t kMaxBufferedBytes = kMaxSequenceLength + 8;

struct DecoderInternals {
  static std::size_t BufferedBytes(const InputDecoder& decoder) { return decoder.buffer_.size(); }
};

}  // namespace varquen::terminal
