// The Linux console's tone: the kernel drives the PC speaker for a tone's length (KDMKTONE),
// and a new tone replaces the one sounding, so tones follow each other on the host's clock.
#include <linux/kd.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <cmath>

#include "platform/terminal/sound_devices.h"

namespace varquen::terminal {
namespace {

constexpr double kTimerHz = 1193180;  // the speaker timer's input clock
constexpr double kMaxMs = 65535;

// The KDMKTONE argument: length in ms above the timer's period; 0 (silence) when the timer
// cannot make the frequency.
unsigned long ToneArgument(double frequency, double seconds) {
  if (!(frequency > 0)) return 0;
  const double period = std::round(kTimerHz / frequency);
  const double ms = std::min(kMaxMs, std::round(seconds * 1000));
  if (period < 1 || period > 65535 || ms < 1) return 0;
  return (static_cast<unsigned long>(ms) << 16) | static_cast<unsigned long>(period);
}

class Console : public TimedTone {
 public:
  explicit Console(int fd) : fd_(fd) {}
  ~Console() override { ::ioctl(fd_, KIOCSOUND, 0); }
  std::string_view Name() const override { return "console"; }
  bool Lost() const override { return lost_; }

 protected:
  void Begin(double frequency, double start, double seconds, double now) override {
    const unsigned long arg = ToneArgument(frequency, start + seconds - now);
    const int r = arg ? ::ioctl(fd_, KDMKTONE, arg) : ::ioctl(fd_, KIOCSOUND, 0);
    if (r != 0) lost_ = true;
  }

 private:
  int fd_;
  bool lost_ = false;
};

}  // namespace

std::unique_ptr<ToneOutput> ConsoleTone(int ttyFd) {
  char type = 0;
  if (ttyFd < 0 || ::ioctl(ttyFd, KDGKBTYPE, &type) != 0) return nullptr;  // no VT
  if (::ioctl(ttyFd, KIOCSOUND, 0) != 0) return nullptr;                   // not allowed
  return std::make_unique<Console>(ttyFd);
}

}  // namespace varquen::terminal
