// ALSA's default device through libasound, loaded with dlopen. ALSA writes its complaints
// to stderr, which is the user's terminal: a silent error handler goes in first.
#include <dlfcn.h>

#include "platform/terminal/sound_devices.h"

namespace varquen::terminal {
namespace {

// Both types stay incomplete because only pointers to them pass between this code and the library.
struct Pcm;
struct SwParams;
constexpr int kStreamPlayback = 0;
constexpr int kFormatS16LE = 2;
constexpr int kAccessRwInterleaved = 3;
// In microseconds, so 20 ms: 960 samples at a rate of 48000.
constexpr unsigned kLatencyUs = 20000;

using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);

// dlsym checks no types, so each signature here must match the library's function exactly.
struct AlsaApi {
  int (*open)(Pcm**, const char*, int, int) = nullptr;
  int (*setParams)(Pcm*, int, int, unsigned, unsigned, int, unsigned) = nullptr;
  long (*writei)(Pcm*, const void*, unsigned long) = nullptr;
  int (*recover)(Pcm*, int, int) = nullptr;
  int (*drain)(Pcm*) = nullptr;
  int (*close)(Pcm*) = nullptr;
  int (*setErrorHandler)(ErrorHandler) = nullptr;
  int (*swMalloc)(SwParams**) = nullptr;
  void (*swFree)(SwParams*) = nullptr;
  int (*swCurrent)(Pcm*, SwParams*) = nullptr;
  int (*swStartThreshold)(Pcm*, SwParams*, unsigned long) = nullptr;
  int (*swApply)(Pcm*, SwParams*) = nullptr;
};

void SilentError(const char*, int, const char*, int, const char*, ...) {}

template <class F>
bool Bind(void* library, const char* name, F& function) {
  function = reinterpret_cast<F>(::dlsym(library, name));
  return function != nullptr;
}

AlsaApi Load() {
  AlsaApi a;
  void* l = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!l) return a;
  const bool all = Bind(l, "snd_pcm_open", a.open) && Bind(l, "snd_pcm_set_params", a.setParams) &&
                   Bind(l, "snd_pcm_writei", a.writei) && Bind(l, "snd_pcm_recover", a.recover) &&
                   Bind(l, "snd_pcm_drain", a.drain) && Bind(l, "snd_pcm_close", a.close) &&
                   Bind(l, "snd_lib_error_set_handler", a.setErrorHandler) &&
                   Bind(l, "snd_pcm_sw_params_malloc", a.swMalloc) &&
                   Bind(l, "snd_pcm_sw_params_free", a.swFree) &&
                   Bind(l, "snd_pcm_sw_params_current", a.swCurrent) &&
                   Bind(l, "snd_pcm_sw_params_set_start_threshold", a.swStartThreshold) &&
                   Bind(l, "snd_pcm_sw_params", a.swApply);
  // One missing function discards them all, so a non-null open is enough to show that the whole
  // table can be used.
  if (!all) return AlsaApi{};
  a.setErrorHandler(SilentError);
  return a;
}

// Loaded once and kept for the life of the process.
const AlsaApi* LoadAlsa() {
  // A failed load is remembered too, so the library is not looked for again.
  static const AlsaApi api = Load();
  return api.open ? &api : nullptr;
}

class Alsa : public PcmSink {
 public:
  explicit Alsa(const AlsaApi& api) : api_(api) {}
  ~Alsa() override {
    // Nothing is drained here, so samples still queued may be cut off unless Close was called
    // first.
    if (pcm_) api_.close(pcm_);
  }

  bool Open(int rate) override {
    if (api_.open(&pcm_, "default", kStreamPlayback, 0) < 0) {
      // Null marks the sink as not open; the destructor, Write and Close all rely on it.
      pcm_ = nullptr;
      return false;
    }
    // One channel, with the library's resampling allowed, so the device need not support the rate
    // itself.
    if (api_.setParams(pcm_, kFormatS16LE, kAccessRwInterleaved, 1, static_cast<unsigned>(rate), 1,
                       kLatencyUs) < 0 ||
        !StartOnFirstSample()) {
      api_.close(pcm_);
      pcm_ = nullptr;
      return false;
    }
    return true;
  }

  bool Write(std::span<const std::int16_t> samples) override {
    const std::int16_t* at = samples.data();
    unsigned long left = samples.size();
    while (pcm_ && left > 0) {
      // The count is in frames, and with one channel a frame is one sample, so n moves the pointer
      // and the remainder alike. If 100 of 250 samples are taken, the next turn offers the other
      // 150.
      const long n = api_.writei(pcm_, at, left);
      if (n < 0) {
        // Ran dry between tones (or was suspended): prepare and go on.
        if (api_.recover(pcm_, static_cast<int>(n), 1) < 0) return false;
        // Neither the pointer nor the remainder has moved, so the same samples are offered again.
        continue;
      }
      at += n;
      left -= static_cast<unsigned long>(n);
    }
    return pcm_ != nullptr;
  }

  void Close() override {
    if (!pcm_) return;
    // Draining waits until the queued samples have played, so this call can block.
    api_.drain(pcm_);
    api_.close(pcm_);
    // A second Close and the destructor now do nothing, and a later Write returns false.
    pcm_ = nullptr;
  }

 private:
  // Playback starts with the first sample written, not once the buffer is full.
  bool StartOnFirstSample() {
    SwParams* params = nullptr;
    if (api_.swMalloc(&params) < 0) return false;
    // The current settings are read first, so that applying them changes the start threshold
    // alone.
    const bool ok = api_.swCurrent(pcm_, params) >= 0 &&
                    api_.swStartThreshold(pcm_, params, 1) >= 0 && api_.swApply(pcm_, params) >= 0;
    // The settings are freed whether or not they could be applied.
    api_.swFree(params);
    return ok;
  }

  const AlsaApi& api_;
  Pcm* pcm_ = nullptr;
};

}  // namespace

std::unique_ptr<PcmSink> AlsaSink() {
  const AlsaApi* api = LoadAlsa();
  // Null means the library could not be used; a missing or busy device shows up only in Open.
  if (!api) return nullptr;
  return std::make_unique<Alsa>(*api);
}

}  // namespace varquen::terminal
