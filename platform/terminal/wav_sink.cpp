// wav:FILE: the samples the engine plays, in a 16-bit mono WAV file. The header's sizes are
// brought up to date after every write, so the file is whole however the program ends.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <limits>

#include "platform/terminal/sound_devices.h"

namespace varquen::terminal {
namespace {

constexpr std::size_t kHeaderBytes = 44;

void Put32(std::uint8_t* at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void Put16(std::uint8_t* at, std::uint16_t v) {
  at[0] = static_cast<std::uint8_t>(v);
  at[1] = static_cast<std::uint8_t>(v >> 8);
}

std::array<std::uint8_t, kHeaderBytes> Header(int rate, std::uint32_t dataBytes) {
  std::array<std::uint8_t, kHeaderBytes> h{};
  std::copy_n("RIFF", 4, h.begin());
  Put32(&h[4], 36 + dataBytes);
  std::copy_n("WAVEfmt ", 8, h.begin() + 8);
  Put32(&h[16], 16);  // format chunk size
  Put16(&h[20], 1);   // PCM
  Put16(&h[22], 1);   // mono
  Put32(&h[24], static_cast<std::uint32_t>(rate));
  Put32(&h[28], static_cast<std::uint32_t>(rate) * 2);  // bytes per second
  Put16(&h[32], 2);                                     // bytes per frame
  Put16(&h[34], 16);                                    // bits per sample
  std::copy_n("data", 4, h.begin() + 36);
  Put32(&h[40], dataBytes);
  return h;
}

bool WriteAll(int fd, const void* data, std::size_t bytes, off_t at) {
  const auto* p = static_cast<const std::uint8_t*>(data);
  while (bytes > 0) {
    const ssize_t n = ::pwrite(fd, p, bytes, at);
    if (n <= 0) return false;
    p += n;
    at += n;
    bytes -= static_cast<std::size_t>(n);
  }
  return true;
}

class Wav : public PcmSink {
 public:
  explicit Wav(std::string path) : path_(std::move(path)) {}
  ~Wav() override {
    if (fd_ >= 0) ::close(fd_);
  }

  bool Open(int rate) override {
    if (fd_ >= 0) return true;  // one file for the whole program: later runs append
    rate_ = rate;
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    return fd_ >= 0 && UpdateHeader();
  }

  bool Write(std::span<const std::int16_t> samples) override {
    // Little-endian samples, as the machines this runs on store them.
    if (dataBytes_ + samples.size_bytes() > kMaxData) return false;
    if (!WriteAll(fd_, samples.data(), samples.size_bytes(),
                  static_cast<off_t>(kHeaderBytes + dataBytes_)))
      return false;
    dataBytes_ += samples.size_bytes();
    return UpdateHeader();
  }

  void Close() override {}

 private:
  static constexpr std::size_t kMaxData = std::numeric_limits<std::uint32_t>::max() - 64;

  bool UpdateHeader() {
    const auto h = Header(rate_, static_cast<std::uint32_t>(dataBytes_));
    return WriteAll(fd_, h.data(), h.size(), 0);
  }

  std::string path_;
  int fd_ = -1;
  int rate_ = 0;
  std::size_t dataBytes_ = 0;
};

}  // namespace

std::unique_ptr<PcmSink> WavSink(std::string path) {
  return std::make_unique<Wav>(std::move(path));
}

}  // namespace varquen::terminal
