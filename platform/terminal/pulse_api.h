// The few calls of PulseAudio's simple API the toolkit uses, found with dlopen so that
// neither building nor running needs the library. These declarations are its stable ABI.
#pragma once

#include <cstddef>
#include <cstdint>

namespace varquen::terminal::pulse {

struct Simple;
struct SampleSpec {
  int format;
  std::uint32_t rate;
  std::uint8_t channels;
};
struct BufferAttr {
  std::uint32_t maxlength, tlength, prebuf, minreq, fragsize;
};
constexpr int kSampleS16LE = 3;
constexpr int kPlayback = 1;
constexpr int kRecord = 2;
constexpr std::uint32_t kDefault = ~std::uint32_t{0};

struct Api {
  Simple* (*simpleNew)(const char* server, const char* name, int dir, const char* dev,
                       const char* streamName, const SampleSpec* spec, const void* map,
                       const BufferAttr* attr, int* error) = nullptr;
  int (*write)(Simple*, const void* data, std::size_t bytes, int* error) = nullptr;
  int (*read)(Simple*, void* data, std::size_t bytes, int* error) = nullptr;
  int (*drain)(Simple*, int* error) = nullptr;
  void (*free)(Simple*) = nullptr;
};

// The library's calls, loaded once and kept for the life of the process (a writer thread may
// still be inside one); nullptr when it is not installed.
const Api* LoadApi();

}  // namespace varquen::terminal::pulse
