#include <varquen/console/host_binding.h>
#include <varquen/console/text_screen.h>
#include <varquen/platform/host.h>

namespace varquen {
namespace {

// The host used before any is bound: nothing to read, no mouse, virtual time.
class NullHost : public Host {
 public:
  void Poll() override {}
  void Flush() override {}
  bool NextKey(BiosKey&) override { return false; }
  int ShiftFlags() override { return 0; }
  MouseDriver* Mouse() override { return nullptr; }
  void Tone(double, double ticks) override { clock_ += ticks / 18.2; }
  void Pause(double seconds) override { clock_ += seconds; }
  double Clock() override { return clock_; }
  int VideoMode() override { return 3; }

 private:
  double clock_ = 0;
};

Host*& Slot() {
  static NullHost nullHost;
  static Host* host = &nullHost;
  return host;
}

}  // namespace

Host& ActiveHost() { return *Slot(); }

HostBinding::HostBinding(Host& host) : previous_(Slot()) {
  host.Attach(&CurrentFrame);
  Slot() = &host;
}

HostBinding::~HostBinding() { Slot() = previous_; }

Frame CurrentFrame() {
  Frame f;
  f.cells = textScreen.memory.Data();
  f.cursorRow = textScreen.row;
  f.cursorCol = textScreen.wrapPending ? 1 : textScreen.col;
  f.cursorVisible = textScreen.cursorVisible;
  f.cursorStart = textScreen.cursorStart;
  f.cursorStop = textScreen.cursorStop;
  return f;
}

}  // namespace varquen
