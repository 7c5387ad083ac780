#include <cstdio>
#include <cstdlib>

#include <varquen/console/host_binding.h>
#include <varquen/console/text_screen.h>
#include <varquen/platform/host.h>

namespace varquen {
namespace {

// Stops the program: a routine waits for input or shows the screen, and there is nothing to
// read from or show on. Waiting would spin for ever.
[[noreturn]] void NoHost() {
  std::fputs(
      "varquen: the keyboard, the mouse or the screen was used before a host was set up; run "
      "the program's body through RunTerminalProgram (<varquen/app/program.h>) or bind a host "
      "with HostBinding\n",
      stderr);
  std::exit(EXIT_FAILURE);
}

// The host used before any is bound: the screen routines write screen memory, the file
// services work, and anything that reads input or presents the screen stops the program.
class NullHost : public Host {
 public:
  void Poll() override { NoHost(); }
  void Flush() override { NoHost(); }
  bool NextKey(BiosKey&) override { NoHost(); }
  int ShiftFlags() override { NoHost(); }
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
  f.text = textScreen.memory.Text();
  f.cursorRow = textScreen.row;
  f.cursorCol = textScreen.wrapPending ? 1 : textScreen.col;
  f.cursorVisible = textScreen.cursorVisible;
  f.cursorStart = textScreen.cursorStart;
  f.cursorStop = textScreen.cursorStop;
  return f;
}

}  // namespace varquen
