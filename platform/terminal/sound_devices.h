// The places a tone can sound, each made only when it works here.
#pragma once

#include <memory>
#include <string>

#include "platform/terminal/pcm_sink.h"
#include "platform/terminal/tone_output.h"

namespace varquen::terminal {

// PulseAudio's simple API, loaded with dlopen (PipeWire desktops answer it too); nullptr when
// the library is not installed. Which server: libpulse's own rules (PULSE_SERVER ...).
std::unique_ptr<PcmSink> PulseSink();
// ALSA's default device, loaded with dlopen, its error messages kept off the terminal;
// nullptr when the library is not installed.
std::unique_ptr<PcmSink> AlsaSink();
// A 16-bit mono WAV file holding exactly the samples that were played, in order.
std::unique_ptr<PcmSink> WavSink(std::string path);

// The Linux console's own tone generator (the PC speaker), when `ttyFd` is a VT.
std::unique_ptr<ToneOutput> ConsoleTone(int ttyFd);

}  // namespace varquen::terminal
