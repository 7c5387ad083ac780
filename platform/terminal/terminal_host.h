// The terminal host: the console routines' machine realised on the user's terminal.
//
// It opens /dev/tty in raw mode on the alternate screen, decodes keys, ALT and the mouse,
// and presents page 0 through the renderer once the program has finished drawing: at the
// first poll that finds the cells and the cursor as the poll before left them, or, while the
// program keeps drawing at every poll, kDrawingBound after the first change not yet shown.
// What counts is what the screen holds, not which routines ran: a pass that writes the same
// cells or moves the cursor to where it was changes nothing.
//
// It blocks in poll() only while the program is provably idle: kIdlePolls polls in a row
// that found no input, no change of the frame and no change of what the program was told.
// One pass of a polling loop makes a few polls (ALT, key, mouse), so that is several passes
// with nothing to do: a loop that draws on the pass after an event is never stopped before
// it has drawn.
#pragma once

#include <poll.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <varquen/platform/host.h>
#include <varquen/platform/mouse_driver.h>

#include "platform/terminal/alt_state.h"
#include "platform/terminal/input_decoder.h"
#include "platform/terminal/linux_console.h"
#include "platform/terminal/renderer.h"
#include "platform/terminal/settings.h"
#include "platform/terminal/signals.h"
#include "platform/terminal/terminal_identity.h"
#include "platform/terminal/tone_output.h"
#include "platform/terminal/tty.h"
#include "platform/terminal/x11_alt.h"

namespace varquen::terminal {

// How long the way out waits for the terminal's answer to its query (over SSH), from the
// round trip of the start-up probe.
constexpr int kMinExitReplyWaitMs = 250;
constexpr int kMaxExitReplyWaitMs = 2000;
int ExitReplyWaitMs(double probeRoundTrip);

// The host's clock and its one blocking wait. The defaults are the steady clock (seconds
// since the host started) and ppoll(); tests put a virtual clock in their place.
struct HostClock {
  std::function<double()> now;
  // Waits as ppoll() does on `fds` (count `n`) until input or the time `until` (on `now`'s
  // clock; none: no limit); returns ppoll()'s result.
  std::function<int(pollfd* fds, nfds_t n, std::optional<double> until)> wait;
};

// The points of the host's start and end at which the terminal changes; a test watches them
// to send a signal at each.
enum class HostStep {
  Opened,        // the terminal is open, nothing changed yet
  RawEntered,    // raw mode is on
  RestoreArmed,  // the signal handlers know the way out
  ModesEntered,  // the modes and the probe are written
  Started,       // the constructor is done
  FrameWritten,  // a frame that ends its own update is written, the update not yet marked over
  Leaving,       // Restore begins
  LastRendered,  // the last frame is ready to go out with the way out
  Restored,      // the terminal is as it was found
};
using HostStepWatch = std::function<void(HostStep)>;

class TerminalHost : public Host {
 public:
  // A program that draws at every poll gets a frame this long after the first change the
  // terminal does not show yet.
  static constexpr double kDrawingBound = 0.008;
  static constexpr double kProbeTimeout = 0.300;  // no answer by then: a legacy terminal
  static constexpr int kIdlePolls = 16;
  // Within a quiet streak, a poll this soon after a read that found nothing does not read.
  static constexpr double kRereadAfter = 0.001;
  // A button change stays in effect at least this long and until the program has asked the
  // driver, so a press and release that arrive in one read still make a click.
  static constexpr double kButtonHold = 0.030;
  static constexpr std::size_t kMouseQueueLimit = 4096;
  static constexpr double kClockWatch = 0.010;  // longest wait while the program reads the clock
  // The console sends nothing when only ALT changes: an idle wait reads its shift state this
  // often (a cheap call, and only on the console).
  static constexpr double kConsoleShiftWatch = 0.020;

  // Opens `ttyPath` (throws TtyError when it cannot) and enters the host's modes. On the
  // Linux console (TERM=linux) the shift state comes from the kernel, or from
  // `consoleShiftState` when one is given (tests stand in for the kernel with it).
  TerminalHost(const Settings& settings, const EnvLookup& env, const char* ttyPath = "/dev/tty",
               ShiftStateSource consoleShiftState = {}, HostClock clock = {},
               HostStepWatch watch = {});
  // Presents the last frame and restores the terminal.
  ~TerminalHost() override;
  TerminalHost(const TerminalHost&) = delete;
  TerminalHost& operator=(const TerminalHost&) = delete;

  void Poll() override;
  void Flush() override;
  bool NextKey(BiosKey& key) override;
  int ShiftFlags() override;
  // What the tier says now, never waiting: the start-up probe's answer, when it comes, may
  // still make the tier exact.
  bool LoneAltSeen() override;
  MouseDriver* Mouse() override;
  void Tone(double frequency, double ticks) override;
  void Pause(double seconds) override;
  double Clock() override;
  int VideoMode() override;
  void WaitForReadable(int fd) override;
  void WakeAt(std::optional<double> clock) override { wakeAt_ = clock; }
  std::uint64_t Resizes() override { return resizes_; }

  // Presents the last frame and restores the terminal now; the destructor does it otherwise.
  void Restore();

  // For diagnostics (varquen-keys).
  AltTier Tier() const { return alt_.Tier(); }
  bool KittyProtocol() const { return kittyPushed_; }
  bool Win32InputMode() const { return keyRecords_; }
  bool LinuxConsole() const { return linuxConsole_; }
  // ALT comes from the X server's raw key events (the window has the focus).
  bool XInputAlt() const { return x11_ && x11_->Focused() && alt_.Tier() == AltTier::Exact; }
  // The terminal as its answers name it, and its XTVERSION text ("" when it gave none).
  TerminalKind Kind() const { return kind_; }
  const std::string& TerminalVersion() const { return answers_.version; }
  // False while the start-up probe has had no answer and its time has not run out.
  bool ProbeSettled() const;
  // How long the start-up probe's reply may still take (0 once answered or timed out).
  int ProbeReplyLeftMs() const;
  std::string SoundName() const { return DescribeToneOutput(settings_.sound, Sound()); }
  // Times the host blocked in poll() waiting for something to happen; safe to read from any
  // thread, so a watcher can tell that the program has gone idle.
  std::uint64_t IdleWaits() const { return idleWaits_.load(std::memory_order_relaxed); }
  // Calls that wrote to the terminal (frames, sounds, modes), for tests that count them.
  std::uint64_t Writes() const { return writes_; }

 private:
  // Page 0, the cursor and the pointer as they were at one moment.
  struct FrameSnapshot {
    std::array<std::uint8_t, 4000> cells{};
    std::array<int, 5> cursor{-1, -1, -1, -1, -1};  // row, col, visible, shape start, stop
    PointerOverlay pointer{};
  };
  // Whether `frame` and `pointer` differ from `snapshot`; the copy when `update` is set.
  static bool Differs(const Frame& frame, const PointerOverlay& pointer, FrameSnapshot& snapshot,
                      bool update);

  double Now() const;
  bool TakeInput(double now);
  bool ReadDue(double now) const;
  // Reads what the terminal has sent into the decoder; whether anything came.
  bool ReadTerminal(double now);
  bool TakeSignals();
  // Follows the ALT state the X server's events (already read) say, `changed` or not.
  bool TakeX11(bool changed, double now);
  void FocusX11(bool focused, double now);
  void Apply(const InputEvent& event, double now);
  struct MousePixels {
    int x, y;
  };
  MousePixels PixelsOf(const MouseReport& report) const;
  void CountMouse(const MouseReport& report);
  void ApplyMouse(const MouseReport& report, double now);
  void QueueMouse(const MouseReport& report);
  void ReleaseQueuedMouse(double now);
  std::optional<double> NextMouseRelease() const;
  void ApplyDeviceAttributes();
  void SettleIdentity();
  void TakeKeyRecords();
  std::string FocusReportsForAlt();
  std::optional<BiosKey> EightBitAlt(const InputEvent& event) const;
  bool NoteActivity(bool changed);
  // Whether the program changed the frame since the previous poll.
  bool NoteDrawing();
  void PresentWhenDrawn(bool drew, double now);
  void WaitForWork();
  void Watch(HostStep step);
  void WaitUntil(double until);
  // Waits for the terminal's input, a signal, the X server or, when `alsoFd` is not -1, that
  // descriptor (its readiness in `alsoReady`).
  int WaitForInput(std::optional<double> until, int alsoFd = -1, bool* alsoReady = nullptr);
  std::optional<double> NextTimer() const;
  // Whether the terminal does not yet show the current frame and pointer.
  bool FrameDue();
  void Present();
  // The last frame into out_; whether it begins a synchronized update.
  bool RenderLast();
  PointerOverlay Pointer() const;
  // The renderer gets the terminal's size (asked now, or as just asked) and a full repaint.
  void ApplySize();
  void ApplySize(const std::optional<TtySize>& size);
  void Resume(bool reenterModes);
  // Writes a frame that is a synchronized update, in one write, ending it exactly once on any
  // way out.
  void WriteUpdate(std::string_view frame);
  void Arm();
  void WriteNow(std::string_view bytes);
  ToneOutput& Sound() const;
  bool ReadConsoleAlt();
  BiosKey ConsoleKey(BiosKey key, double now);
  void WaitForInputOrConsoleAlt(std::optional<double> until);

  Settings settings_;
  HostClock clock_;
  HostStepWatch watch_;
  Tty tty_;
  TerminalModes modes_;
  SignalGuard signals_;
  InputDecoder decoder_;
  Renderer renderer_;
  AltState alt_;
  MouseDriver mouse_;
  std::deque<MouseReport> mouseQueue_;  // reports not yet given to the driver, in order
  double lastButtonChange_ = -1;
  double probeSent_ = 0;
  double probeRoundTrip_ = 0;  // seconds from the probe to its answer
  ToneContext toneContext_;
  mutable std::unique_ptr<ToneOutput> tone_;  // opened by Sound() at the first use
  std::vector<InputEvent> events_;
  std::string out_;

  std::unique_ptr<X11Alt> x11_;  // ALT from the X server, when it can be had
  ShiftStateSource shiftState_;  // set on the Linux console
  bool linuxConsole_ = false;    // ALT from the kernel's shift state
  bool remote_ = false;          // over SSH: the terminal's round trip is long
  bool consoleAltSeen_ = false;  // what the program was last told of it
  bool kittyReply_ = false;      // the kitty query was answered before the device attributes
  bool answered_ = false;        // the device attributes reply came
  bool kittyPushed_ = false;
  bool keyRecords_ = false;  // win32-input-mode key records arrive: ALT from them
  bool restored_ = false;

  // The terminal's answers to the identity queries, and what the environment said before them.
  RenderOptions detected_;
  TerminalAnswers answers_;
  TerminalKind kind_ = TerminalKind::Unknown;
  bool identitySettled_ = false;

  // Presentation: what the terminal shows, and since when it shows less than page 0.
  FrameSnapshot presented_{};
  bool needRender_ = true;
  std::optional<double> unpresentedSince_;
  std::uint64_t writes_ = 0;

  // When a read of the terminal last found nothing more.
  std::optional<double> emptyReadAt_;

  // The idle test: what the program could see at the previous poll.
  int quietPolls_ = 0;
  bool clockRead_ = false;        // the program read the clock since the last poll
  std::optional<double> wakeAt_;  // the program's own wake-up time, for the next wait only
  std::uint64_t resizes_ = 0;
  FrameSnapshot seen_{};
  std::uint64_t seenAlt_ = 0;
  MouseStatus seenMouse_{};
  int seenHide_ = 0;
  std::atomic<std::uint64_t> idleWaits_ = 0;
};

}  // namespace varquen::terminal
