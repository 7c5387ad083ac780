// PulseAudio (or PipeWire's pulse server) through libpulse-simple.
#include <dlfcn.h>

#include "platform/terminal/pulse_api.h"
#include "platform/terminal/sound_devices.h"

#if __has_include(<pulse/simple.h>)
#include <pulse/simple.h>
// With the library's header at hand, the build stops if the hand-written declarations differ in
// size or value.
static_assert(sizeof(varquen::terminal::pulse::SampleSpec) == sizeof(pa_sample_spec));
static_assert(sizeof(varquen::terminal::pulse::BufferAttr) == sizeof(pa_buffer_attr));
static_assert(varquen::terminal::pulse::kSampleS16LE == PA_SAMPLE_S16LE);
static_assert(varquen::terminal::pulse::kPlayback == PA_STREAM_PLAYBACK);
static_assert(varquen::terminal::pulse::kRecord == PA_STREAM_RECORD);
#endif

namespace varquen::terminal {
namespace pulse {
namespace {

// F is deduced from the member passed in, so the symbol is cast to that member's own signature; a
// wrong declaration there would go unnoticed.
template <class F>
bool Bind(void* library, const char* name, F& function) {
  function = reinterpret_cast<F>(::dlsym(library, name));
  return function != nullptr;
}

Api Load() {
  Api api;
  void* library = ::dlopen("libpulse-simple.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!library) return api;
  // All five calls or none: simpleNew doubles as the mark of a complete table, so one missing
  // symbol clears it.
  if (!(Bind(library, "pa_simple_new", api.simpleNew) &&
        Bind(library, "pa_simple_write", api.write) && Bind(library, "pa_simple_read", api.read) &&
        Bind(library, "pa_simple_drain", api.drain) && Bind(library, "pa_simple_free", api.free)))
    api.simpleNew = nullptr;
  return api;
}

}  // namespace

const Api* LoadApi() {
  // Initialised once, even with several threads calling; a failed load is remembered too and not
  // tried again.
  static const Api api = Load();
  return api.simpleNew ? &api : nullptr;
}

}  // namespace pulse

namespace {

// The server's buffer holds about this much ahead of what is heard.
constexpr int kTargetLatencyMs = 20;

class Pulse : public PcmSink {
 public:
  explicit Pulse(const pulse::Api& api) : api_(api) {}
  ~Pulse() override { Free(); }

  bool Open(int rate) override {
    const pulse::SampleSpec spec{pulse::kSampleS16LE, static_cast<std::uint32_t>(rate), 1};
    // In bytes: at 48000 samples a second, 48000 * 20 / 1000 = 960 samples, times 2 bytes gives
    // 1920. Doubling last keeps it to whole samples.
    const auto target = static_cast<std::uint32_t>(rate * kTargetLatencyMs / 1000 * 2);
    // Playback starts with the first sample written, and again after running dry.
    const pulse::BufferAttr attr{pulse::kDefault, target, 2, pulse::kDefault, pulse::kDefault};
    int error = 0;
    stream_ = api_.simpleNew(nullptr, "varquen", pulse::kPlayback, nullptr, "tone", &spec, nullptr,
                             &attr, &error);
    return stream_ != nullptr;
  }

  bool Write(std::span<const std::int16_t> samples) override {
    int error = 0;
    return stream_ && api_.write(stream_, samples.data(), samples.size_bytes(), &error) == 0;
  }

  void Close() override {
    int error = 0;
    // Drained first, since freeing the stream drops what is still unplayed. A failed drain is
    // ignored and the stream freed all the same.
    if (stream_) api_.drain(stream_, &error);
    Free();
  }

 private:
  // The null pointer marks the stream closed: a second Free does nothing, Write gives false, and
  // Open can start a new one.
  void Free() {
    if (stream_) api_.free(stream_);
    stream_ = nullptr;
  }

  const pulse::Api& api_;
  pulse::Simple* stream_ = nullptr;
};

}  // namespace

// Null without the library. Otherwise no server is contacted until Open.
std::unique_ptr<PcmSink> PulseSink() {
  const pulse::Api* api = pulse::LoadApi();
  if (!api) return nullptr;
  return std::make_unique<Pulse>(*api);
}

}  // namespace varquen::terminal
