// Where the samples of the tone engine go: an audio server, a sound device or a file.
#pragma once

#include <cstdint>
#include <span>

namespace varquen::terminal {

// Used from one thread at a time (the engine's writer). 16-bit mono samples.
class PcmSink {
 public:
  virtual ~PcmSink() = default;
  // Opens the stream; false when this sink cannot play. Called again after Close.
  virtual bool Open(int rate) = 0;
  // Queues the samples after those before; may block while the device is full. False when
  // the stream is lost (the server went away, the device failed).
  virtual bool Write(std::span<const std::int16_t> samples) = 0;
  // Lets what was written play to its end, then closes the stream, so that nothing runs
  // while nothing plays.
  virtual void Close() = 0;
};

}  // namespace varquen::terminal
