#include "platform/terminal/terminal_host.h"

#include <poll.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <utility>

#include <varquen/platform/host.h>

#include "platform/terminal/input_keys.h"
#include "platform/terminal/terminal_caps.h"
#include "platform/terminal/terminfo.h"

namespace varquen::terminal {
namespace {

constexpr int kReadChunk = 4096;
constexpr int kMaxReadsPerPoll = 64;  // then let the program run; the rest is read next poll
constexpr std::uint8_t kScanUp = 72, kScanDown = 80;
constexpr double kFullBeepFrequency = 1000, kFullBeepSeconds = 0.25 / kTicksPerSecond;

bool SameMouse(const MouseStatus& a, const MouseStatus& b) {
  return a.buttons == b.buttons && a.x == b.x && a.y == b.y;
}

bool LinuxTerm(const EnvLookup& env) { return env("TERM").value_or("") == "linux"; }

// The Linux console tells its shift state, and only to its controlling process.
ShiftStateSource ConsoleShiftState(int fd, const EnvLookup& env, ShiftStateSource given) {
  if (!LinuxTerm(env)) return {};
  ShiftStateSource source = given ? std::move(given) : KernelShiftState(fd);
  if (source && !source()) return {};
  return source;
}

// The environment as the renderer's detection sees it: an explicit colour setting wins
// over NO_COLOR.
EnvLookup RenderEnvironment(const Settings& settings, const EnvLookup& env) {
  if (!settings.colour) return env;
  return [env](const char* name) -> std::optional<std::string> {
    if (std::string_view(name) == "NO_COLOR") return std::nullopt;
    return env(name);
  };
}

RenderOptions HostRenderOptions(const Settings& settings, const EnvLookup& env, int fd) {
  const std::string entry = TerminfoEntry(env);
  RenderOptions options =
      DetectRenderOptions(RenderEnvironment(settings, env), TerminfoColorsFromEntry(entry));
  options.backColorErase = TerminfoBackColorEraseFromEntry(entry);
  // The console shows UTF-8 by its own mode, whatever the locale says.
  if (LinuxTerm(env) && ConsoleUsesUtf8(fd)) options.glyphs = GlyphSet::Unicode;
  options.centred = settings.centred;
  options.cursorShape = settings.dosCursor;
  options.cursorColour = options.cursorColour && settings.dosCursor;
  return options;
}

timespec ToTimespec(double seconds) {
  seconds = std::max(0.0, seconds);
  timespec t{};
  t.tv_sec = static_cast<time_t>(seconds);
  t.tv_nsec = static_cast<long>((seconds - static_cast<double>(t.tv_sec)) * 1e9);
  if (t.tv_nsec >= 1000000000L) t.tv_nsec = 999999999L;
  return t;
}

// The clock and the wait a host uses when it is given none.
HostClock CompleteClock(HostClock clock) {
  if (!clock.now) {
    const auto start = std::chrono::steady_clock::now();
    clock.now = [start] {
      return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
  }
  if (!clock.wait) {
    clock.wait = [now = clock.now](pollfd* fds, nfds_t n, std::optional<double> until) {
      timespec timeout{};
      if (until) timeout = ToTimespec(*until - now());
      return ::ppoll(fds, n, until ? &timeout : nullptr, nullptr);
    };
  }
  return clock;
}

bool SamePointer(const PointerOverlay& a, const PointerOverlay& b) {
  return a.visible == b.visible && (!a.visible || (a.row == b.row && a.col == b.col));
}

}  // namespace

TerminalHost::TerminalHost(const Settings& settings, const EnvLookup& env, const char* ttyPath,
                           ShiftStateSource consoleShiftState, HostClock clock, HostStepWatch watch)
    : settings_(settings),
      clock_(CompleteClock(std::move(clock))),
      watch_(std::move(watch)),
      tty_(ttyPath),
      decoder_(InputDecoder::Options{settings.escTimeout}),
      renderer_(HostRenderOptions(settings, env, tty_.Fd())),
      alt_(settings.alt ? AltTier::Emulated : AltTier::None) {
  alt_.SetMaxKeys(settings.typeAhead);
  modes_.mouse = settings.mouse;
  modes_.alternateScreen = settings.alternateScreen;
  modes_.allMotion = settings.mouse && settings.pointer;
  modes_.metaSendsEscape = settings.altKeys;
  shiftState_ = ConsoleShiftState(tty_.Fd(), env, std::move(consoleShiftState));
  linuxConsole_ = settings.alt && shiftState_ != nullptr;
  remote_ = NonEmpty(env, "SSH_CONNECTION").has_value();
  if (linuxConsole_) alt_.SetTier(AltTier::Exact);
  if (settings.alt && !linuxConsole_) x11_ = X11Alt::Connect(env);
  if (x11_ && x11_->Focused()) alt_.SetTier(AltTier::Exact);
  modes_.focusReports = x11_ != nullptr;  // the X server's keys count only while focused
  mouse_.Reset();
  toneContext_ = {env, tty_.Fd(), [this](std::string_view bytes) { WriteNow(bytes); }};
  // A small window is asked to grow (most terminals do), and gets its size back at exit.
  const std::optional<TtySize> size = tty_.Size();
  if (size && SmallerThanScreen(*size)) modes_.originalSize = size;
  ApplySize(size);
  // The Linux console has no answers to give and would show string sequences as text.
  const bool identify = !LinuxTerm(env);
  detected_ = renderer_.Options();
  if (identify && detected_.cursorColour) {
    // The cursor's colour is left alone until the terminal has said whether it can be given
    // back (urxvt ignores OSC 112).
    RenderOptions waiting = detected_;
    waiting.cursorColour = false;
    renderer_.SetOptions(waiting);
  }
  // The palette only where it decides the colours: 16 of them, the VGA's where it can be set.
  // With more, the colours are right without it and its answer (some 500 bytes) could only
  // shorten their forms from the next full repaint on, since the first frame does not wait.
  const bool askPalette = detected_.depth == ColorDepth::Ansi16;
  const std::string queries =
      identify ? IdentityQueries(settings.dosCursor, detected_.cursorColour, askPalette) : "";
  Watch(HostStep::Opened);
  {
    // A signal from here on waits until the handlers can undo everything done so far.
    const HandledSignalsBlocked blocked;
    tty_.EnterRaw();
    Watch(HostStep::RawEntered);
    probeSent_ = Now();
    Arm();
    Watch(HostStep::RestoreArmed);
    WriteNow(EnterModesSequence(modes_) + ProbeSequence(queries));
    if (modes_.alternateScreen) renderer_.ScreenBlanked();
    Watch(HostStep::ModesEntered);
  }
  Watch(HostStep::Started);
}

TerminalHost::~TerminalHost() { Restore(); }

void TerminalHost::Restore() {
  if (restored_) return;
  restored_ = true;
  Watch(HostStep::Leaving);
  const bool opensUpdate = RenderLast();
  Watch(HostStep::LastRendered);
  // In one write, and the termios set back with it; LeaveRaw only where that did not run.
  if (signals_.RestoreNow(ProbeReplyLeftMs(), out_, opensUpdate)) tty_.MarkRestored();
  tty_.LeaveRaw();
  Watch(HostStep::Restored);
}

void TerminalHost::Watch(HostStep step) {
  if (watch_) watch_(step);
}

// ---- Polling and idling ----

void TerminalHost::Poll() {
  const double now = Now();
  const bool arrived = TakeInput(now);
  const bool drew = NoteDrawing();
  PresentWhenDrawn(drew, now);
  if (!NoteActivity(arrived || drew) && quietPolls_ >= kIdlePolls) {
    WaitForWork();
    TakeInput(Now());
    quietPolls_ = 0;
  }
  clockRead_ = false;
}

void TerminalHost::Flush() {
  TakeSignals();
  Present();
}

bool TerminalHost::Differs(const Frame& frame, const PointerOverlay& pointer,
                           FrameSnapshot& snapshot, bool update) {
  const std::array<int, 5> cursor{frame.cursorRow, frame.cursorCol, frame.cursorVisible ? 1 : 0,
                                  frame.cursorStart, frame.cursorStop};
  auto& cells = snapshot.cells;
  // memcmp: this runs at every poll of every busy loop.
  const bool differs = std::memcmp(cells.data(), frame.cells, cells.size()) != 0 ||
                       cursor != snapshot.cursor || !SamePointer(pointer, snapshot.pointer);
  if (differs && update) {
    std::memcpy(cells.data(), frame.cells, cells.size());
    snapshot.cursor = cursor;
    snapshot.pointer = pointer;
  }
  return differs;
}

bool TerminalHost::NoteDrawing() {
  const Frame frame = CurrentFrame();
  return frame.cells && Differs(frame, Pointer(), seen_, true);
}

// A poll that finds the frame as the previous poll left it, and nothing more to read, comes
// from a program that has finished drawing its response: the frame goes out whole. One that
// keeps drawing, or has typed-ahead keys still to answer, waits, but never longer than the
// bound after the first change not shown.
void TerminalHost::PresentWhenDrawn(bool drew, double now) {
  if (!FrameDue()) {
    unpresentedSince_.reset();
    return;
  }
  if (!unpresentedSince_) unpresentedSince_ = now;
  const bool waiting = !drew && !alt_.InputWaiting() && mouseQueue_.empty();
  if (waiting || now >= *unpresentedSince_ + kDrawingBound) Present();
}

bool TerminalHost::NoteActivity(bool changed) {
  changed = changed || needRender_;
  if (alt_.Generation() != seenAlt_) {
    seenAlt_ = alt_.Generation();
    changed = true;
  }
  const MouseStatus mouse{mouse_.Buttons(), mouse_.X(), mouse_.Y()};  // not a program query
  if (!SameMouse(mouse, seenMouse_) || mouse_.HideCounter() != seenHide_) {
    seenMouse_ = mouse;
    seenHide_ = mouse_.HideCounter();
    changed = true;
  }
  quietPolls_ = changed ? 0 : quietPolls_ + 1;
  return changed;
}

void TerminalHost::WaitForWork() {
  Present();  // whatever is drawn is shown before sleeping
  idleWaits_.fetch_add(1, std::memory_order_relaxed);
  std::optional<double> until = NextTimer();
  // A wake-up the program asked for serves one wait: should the program stop asking (a
  // dialog opened over it), the host does not keep waking for a time gone by.
  const std::optional<double> asked = std::exchange(wakeAt_, std::nullopt);
  if (asked) until = until ? std::min(*until, *asked) : *asked;
  if (clockRead_ && !asked) {
    // A program that reads the clock may be waiting for a time: wake it now and then.
    const double watch = Now() + kClockWatch;
    until = until ? std::min(*until, watch) : watch;
  }
  if (linuxConsole_) {
    WaitForInputOrConsoleAlt(until);
  } else {
    WaitForInput(until);
  }
}

void TerminalHost::WaitForInputOrConsoleAlt(std::optional<double> until) {
  while (ReadConsoleAlt() == consoleAltSeen_) {
    const double watch = Now() + kConsoleShiftWatch;
    const bool timerFirst = until && *until <= watch;
    if (WaitForInput(timerFirst ? until : watch) != 0 || timerFirst) return;
  }
}

std::optional<double> TerminalHost::NextTimer() const {
  std::optional<double> next;
  auto consider = [&next](std::optional<double> t) {
    if (t) next = next ? std::min(*next, *t) : *t;
  };
  consider(decoder_.Deadline());
  consider(alt_.NextChange());
  consider(NextMouseRelease());
  if (!ProbeSettled()) consider(probeSent_ + kProbeTimeout);  // ProbeSettled changes
  return next;
}

int TerminalHost::WaitForInput(std::optional<double> until, int alsoFd, bool* alsoReady) {
  // The X server's connection, when ALT comes from it, waits in the same poll.
  pollfd fds[4] = {{tty_.Fd(), POLLIN, 0},
                   {signals_.WakeFd(), POLLIN, 0},
                   {x11_ ? x11_->Fd() : -1, POLLIN, 0},
                   {alsoFd, POLLIN, 0}};
  const nfds_t n = alsoFd >= 0 ? 4 : x11_ ? 3 : 2;
  const int r = clock_.wait(fds, n, until);
  emptyReadAt_.reset();  // the next poll reads whatever the wait saw come
  if (r > 0 && (fds[1].revents & POLLIN)) signals_.NoteWake();
  if (alsoReady) *alsoReady = r > 0 && fds[3].revents != 0;
  return r < 0 && errno == EINTR ? 0 : r;
}

void TerminalHost::WaitForReadable(int fd) {
  // Keys, resizes and signals are taken as they come; a terminal that has gone ends the wait
  // with TakeInput's error, as it ends every other wait.
  for (bool ready = false; !ready;) {
    TakeInput(Now());
    Present();
    WaitForInput(NextTimer(), fd, &ready);
  }
}

void TerminalHost::WaitUntil(double until) {
  for (;;) {
    const double now = Now();
    if (now >= until) return;
    std::optional<double> wake = until;
    if (auto d = decoder_.Deadline()) wake = std::min(*wake, *d);
    WaitForInput(wake);
    TakeInput(Now());
    if (needRender_) Present();  // a resize during the wait
  }
}

// ---- Input ----

bool TerminalHost::TakeInput(double now) {
  bool arrived = TakeSignals();
  if (ReadDue(now)) arrived |= ReadTerminal(now);
  // The X server's events are read before the keys are applied: an Escape press there
  // decides a lone ESC among them.
  const bool altChanged = x11_ && x11_->Take();
  if (x11_) {
    for (int i = x11_->TakeEscapePresses(); i > 0; --i) decoder_.EscapeKeyPressed(now, events_);
  }
  if (const auto deadline = decoder_.Deadline(); deadline && now >= *deadline) {
    decoder_.Expire(now, events_);
    arrived = true;
  }
  arrived |= !events_.empty();
  for (const InputEvent& event : events_) Apply(event, now);
  events_.clear();
  if (x11_) arrived |= TakeX11(altChanged, now);
  // As a BIOS does, a full type-ahead beeps for the keys it drops (once for a burst of them);
  // nobody waits for the beep.
  if (alt_.TakeOverflowBeep()) Sound().Play(kFullBeepFrequency, kFullBeepSeconds, now);
  ReleaseQueuedMouse(now);
  if (!identitySettled_ && ProbeSettled()) {  // no answer in time: what the environment said
    SettleIdentity();
    Arm();
  }
  return arrived;
}

// The polls of a quiet streak come a few microseconds apart: after a read that found nothing,
// the next ones read again only once kRereadAfter has passed; the idle wait that ends the
// streak watches the terminal anyway.
bool TerminalHost::ReadDue(double now) const {
  return quietPolls_ == 0 || !emptyReadAt_ || now >= *emptyReadAt_ + kRereadAfter;
}

bool TerminalHost::ReadTerminal(double now) {
  char buffer[kReadChunk];
  bool arrived = false;
  emptyReadAt_.reset();
  for (int i = 0; i < kMaxReadsPerPoll; ++i) {
    const long n = tty_.ReadPending(buffer, sizeof buffer);
    if (n < 0) throw TtyError("the terminal has gone away");
    if (n == 0) {
      emptyReadAt_ = now;
      break;
    }
    decoder_.Feed(std::string_view(buffer, static_cast<std::size_t>(n)), now, events_);
    arrived = true;
  }
  return arrived;
}

bool TerminalHost::TakeX11(bool changed, double now) {
  if (changed) alt_.SetPhysical(x11_->Held(), now);
  if (x11_->Lost()) {
    FocusX11(false, now);  // the emulated tier from now on
    x11_.reset();
  }
  return changed;
}

// ALT is exact while the window has the focus; elsewhere its keys are not this program's.
void TerminalHost::FocusX11(bool focused, double now) {
  if (!x11_ || kittyPushed_) return;
  x11_->SetFocused(focused);
  if (!focused) alt_.SetPhysical(false, now);
  alt_.SetTier(focused ? AltTier::Exact : AltTier::Emulated);
}

bool TerminalHost::TakeSignals() {
  const SignalNotices notices = signals_.Take();
  if (notices.continued) Resume(notices.suspended);
  if (notices.resized) {
    ApplySize();
    ++resizes_;
  }
  return notices.continued || notices.resized;
}

void TerminalHost::Apply(const InputEvent& event, double now) {
  using Kind = InputEvent::Kind;
  if (event.keyRecord) TakeKeyRecords();
  const bool exactReports = (kittyPushed_ || keyRecords_) && alt_.Tier() == AltTier::Exact;
  switch (event.kind) {
    case Kind::Key:
      if (event.pasted) {
        alt_.PastedKeyArrived(event.key, now);
      } else if (const auto meta = EightBitAlt(event)) {
        alt_.KeyArrived(*meta, true, now);
      } else if (event.key.ascii != 0 || event.key.scan != 0) {
        alt_.KeyArrived(ConsoleKey(event.key, now), event.alt, now);
      }
      break;
    case Kind::AltPress:
      if (exactReports) alt_.SetPhysical(true, now);
      break;
    case Kind::AltRelease:
      if (exactReports) alt_.SetPhysical(false, now);
      break;
    case Kind::FocusOut:
      if (exactReports) alt_.SetPhysical(false, now);
      FocusX11(false, now);
      break;
    case Kind::Mouse: QueueMouse(event.mouse); break;
    case Kind::FocusIn: FocusX11(true, now); break;
    case Kind::KittyFlags:
      if (!answered_) kittyReply_ = true;
      break;
    case Kind::DeviceAttributes: ApplyDeviceAttributes(); break;
    case Kind::SecondaryAttributes:
      answers_.secondaryKind = event.value;
      answers_.secondaryVersion = event.detail;
      break;
    case Kind::StringReply: TakeStringAnswer(event.text, answers_); break;
  }
}

void TerminalHost::QueueMouse(const MouseReport& report) {
  if (!settings_.mouse) return;
  CountMouse(report);
  const bool changesButtons = report.press || report.release || report.wheel != 0;
  if (!changesButtons && !mouseQueue_.empty()) {
    MouseReport& last = mouseQueue_.back();
    if (!(last.press || last.release || last.wheel != 0)) {
      last = report;  // motion after motion: only where the pointer ends up matters
      return;
    }
  }
  if (mouseQueue_.size() >= kMouseQueueLimit) mouseQueue_.pop_front();
  mouseQueue_.push_back(report);
}

void TerminalHost::ReleaseQueuedMouse(double now) {
  while (!mouseQueue_.empty()) {
    const MouseReport& next = mouseQueue_.front();
    const bool buttonChange = next.press || next.release;
    if (buttonChange && lastButtonChange_ >= 0 &&
        (!mouse_.ChangeObserved() || now < lastButtonChange_ + kButtonHold))
      return;  // the last change has not been seen long enough yet
    ApplyMouse(next, now);
    if (buttonChange) lastButtonChange_ = now;
    mouseQueue_.pop_front();
  }
}

std::optional<double> TerminalHost::NextMouseRelease() const {
  // Only a change the program has seen waits for time; an unseen one waits for its query.
  if (mouseQueue_.empty() || lastButtonChange_ < 0 || !mouse_.ChangeObserved()) return std::nullopt;
  return lastButtonChange_ + kButtonHold;
}

TerminalHost::MousePixels TerminalHost::PixelsOf(const MouseReport& report) const {
  // The terminal's cell, as a cell of the screen wherever it sits; the margin counts as the
  // screen's nearest edge.
  const Renderer::Origin origin = renderer_.ScreenOrigin();
  const int col = std::clamp(report.col - origin.left, 1, 80);
  const int row = std::clamp(report.row - origin.top, 1, 25);
  return {(col - 1) * 8, (row - 1) * 8};
}

// The driver counts a button change as it arrives, however long its showing is held back.
void TerminalHost::CountMouse(const MouseReport& report) {
  if (!report.press && !report.release) return;
  const MousePixels at = PixelsOf(report);
  for (int b = 0; b <= 2; ++b) {
    // A release that does not say which button releases every button held.
    const bool named = report.button == b || (report.release && report.button > 2);
    if (named && (report.press || (mouse_.ButtonsNow() & (1 << b))))
      mouse_.ButtonArrived(b, report.press, at.x, at.y);
  }
}

void TerminalHost::ApplyMouse(const MouseReport& report, double now) {
  if (report.alt) alt_.MouseAlt();
  const MousePixels at = PixelsOf(report);
  mouse_.MoveTo(at.x, at.y);
  if (report.wheel != 0) {
    alt_.PlainKeyArrived(BiosKey{0, report.wheel < 0 ? kScanUp : kScanDown}, now);
    return;
  }
  if (!report.press && !report.release) return;  // motion, with or without a button held
  for (int b = 0; b <= 2; ++b) {
    const bool named = report.button == b || (report.release && report.button > 2);
    if (named && (report.press || (mouse_.Buttons() & (1 << b))))
      mouse_.ButtonShown(b, report.press);
  }
}

void TerminalHost::ApplyDeviceAttributes() {
  if (answered_) return;  // replies to later queries
  answered_ = true;
  probeRoundTrip_ = Now() - probeSent_;
  if (kittyReply_ && !kittyPushed_) {
    // The kitty protocol wins over win32-input-mode where a terminal has both.
    WriteNow(std::string(modes_.win32Input ? kWin32InputOff : "") +
             std::string(KittyPushSequence()) + FocusReportsForAlt());
    modes_.win32Input = false;
    x11_.reset();  // the terminal's own reports say it all
    kittyPushed_ = true;
    modes_.kittyPushed = true;
    if (settings_.alt && !linuxConsole_) alt_.SetTier(AltTier::Exact);
  }
  SettleIdentity();
  Arm();  // the way out now also pops the kitty flags and waits for the terminal's answer
}

// Once every answer is in (or the probe's time is over): the colours, the palette and the
// cursor's way back follow what the terminal is. A change of looks repaints in full.
void TerminalHost::SettleIdentity() {
  if (identitySettled_) return;
  identitySettled_ = true;
  kind_ = IdentifyTerminal(answers_);
  const TerminalTraits traits = TraitsOf(kind_);
  RenderOptions options = detected_;
  options.depth = DepthAfterAnswers(detected_.depth, traits);
  options.backColorErase = detected_.backColorErase || traits.backColorErase;
  if (options.depth == ColorDepth::Ansi16 && answers_.PaletteAnswered()) {
    // 16 colours whose palette can be set: the VGA's for the run.
    modes_.vgaPalette = true;
    WriteNow(VgaPaletteSequence());
  }
  options.vgaPalette = modes_.vgaPalette || answers_.PaletteIsVga();
  std::string colourBack;
  if (!traits.cursorColourReset) {
    if (answers_.cursorColour.empty())
      options.cursorColour = false;  // no way back: untouched
    else
      colourBack = CursorColourSetting(answers_.cursorColour);
  }
  // New looks are shown at once; the cursor's colour waits for the next frame.
  if (renderer_.SetOptions(options)) needRender_ = true;
  renderer_.SetCursorToGiveBack(answers_.cursorShape, colourBack);
}

int TerminalHost::ProbeReplyLeftMs() const {
  if (answered_) return 0;
  const double left = std::max(0.0, probeSent_ + kProbeTimeout - Now());
  return static_cast<int>(std::ceil(left * 1000));
}

// The first key record: the terminal speaks win32-input-mode, whose records say every ALT
// press and release (unless the kitty protocol, which wins, is on).
void TerminalHost::TakeKeyRecords() {
  if (keyRecords_ || kittyPushed_ || !modes_.win32Input) return;
  keyRecords_ = true;
  x11_.reset();
  if (settings_.alt && !linuxConsole_) alt_.SetTier(AltTier::Exact);
  if (const std::string focus = FocusReportsForAlt(); !focus.empty()) {
    WriteNow(focus);
    Arm();  // the way out turns them off again
  }
}

// Where the terminal reports the ALT keys, a focus lost while one is held takes its release
// elsewhere: the focus reports, once, tell the host to let go of it.
std::string TerminalHost::FocusReportsForAlt() {
  if (!settings_.alt || linuxConsole_ || modes_.focusReports) return "";
  modes_.focusReports = true;
  return std::string(kFocusReportsOn);
}

// While ALT is known to be held, a character U+0080-U+00FF is the 8-bit form of
// ALT+(character - 0x80), as xterm sends it by default (through tmux too).
std::optional<BiosKey> TerminalHost::EightBitAlt(const InputEvent& event) const {
  if (event.value < 0x80 || event.value > 0xFF || alt_.Tier() != AltTier::Exact)
    return std::nullopt;
  if (!alt_.PhysicallyHeld()) return std::nullopt;
  return CharKeyCode(static_cast<std::uint8_t>(event.value - 0x80), kModAlt);
}

bool TerminalHost::ProbeSettled() const { return answered_ || Now() >= probeSent_ + kProbeTimeout; }

// ---- Keyboard, mouse, sound, time ----

bool TerminalHost::NextKey(BiosKey& key) { return alt_.NextKey(key, Now()); }

int TerminalHost::ShiftFlags() {
  if (linuxConsole_) {
    consoleAltSeen_ = ReadConsoleAlt();
    alt_.SetPhysical(consoleAltSeen_, Now());
  }
  return alt_.Held(Now()) ? 8 : 0;
}

bool TerminalHost::LoneAltSeen() { return alt_.Tier() == AltTier::Exact; }

BiosKey TerminalHost::ConsoleKey(BiosKey key, double now) {
  if (!shiftState_) return key;
  const std::optional<int> state = shiftState_();
  if (!state) return key;
  // The shift state as the key came: ALT may have gone up since the program last asked.
  if (linuxConsole_) alt_.SetPhysical(AltInShiftState(*state), now);
  return WithConsoleModifiers(key, *state);
}

bool TerminalHost::ReadConsoleAlt() {
  const std::optional<int> state = shiftState_ ? shiftState_() : std::nullopt;
  return state && AltInShiftState(*state);
}

MouseDriver* TerminalHost::Mouse() { return settings_.mouse ? &mouse_ : nullptr; }

void TerminalHost::Tone(double frequency, double ticks) {
  const double seconds = ticks / kTicksPerSecond;
  if (!(seconds > 0) || !std::isfinite(seconds)) return;
  Present();
  WaitUntil(Sound().Play(frequency, seconds, Now()));
}

ToneOutput& TerminalHost::Sound() const {
  // Opened at the first use: a sound server's library and connection cost milliseconds and
  // megabytes that neither the first paint nor a program that never sounds should pay.
  if (!tone_) tone_ = MakeToneOutput(settings_.sound, settings_.wavFile, toneContext_);
  return *tone_;
}

void TerminalHost::Pause(double seconds) {
  Present();
  if (!(seconds > 0) || !std::isfinite(seconds)) return;
  WaitUntil(Now() + seconds);
}

double TerminalHost::Clock() {
  clockRead_ = true;
  return Now();
}

double TerminalHost::Now() const { return clock_.now(); }

int TerminalHost::VideoMode() { return settings_.mono ? 7 : 3; }

// ---- Output ----

bool TerminalHost::FrameDue() {
  const Frame frame = CurrentFrame();
  return frame.cells && (needRender_ || Differs(frame, Pointer(), presented_, false));
}

void TerminalHost::Present() {
  const Frame frame = CurrentFrame();
  if (!FrameDue()) return;
  const PointerOverlay pointer = Pointer();
  out_.clear();
  const bool update = renderer_.Render(frame, pointer, out_);
  Differs(frame, pointer, presented_, true);
  seen_ = presented_;  // the next poll tells drawing from what is shown now
  needRender_ = false;
  unpresentedSince_.reset();
  if (out_.empty()) return;
  if (update) return WriteUpdate(out_);
  WriteNow(out_);
}

void TerminalHost::WriteUpdate(std::string_view frame) {
  // The frame and its end in one write. A signal meanwhile, or just after the end went out,
  // finds the update perhaps ended, and the way out then writes an update of its own.
  signals_.SetUpdateEnding(true);
  WriteNow(frame);
  Watch(HostStep::FrameWritten);
  signals_.SetUpdateEnding(false);
}

bool TerminalHost::RenderLast() {
  // The last frame and the way out are one synchronized update, which the way out ends.
  Frame frame = CurrentFrame();
  const PointerOverlay pointer = Pointer();
  if (!FrameDue()) frame.cells = nullptr;
  out_.clear();
  return renderer_.RenderLast(frame, pointer, out_);
}

PointerOverlay TerminalHost::Pointer() const {
  PointerOverlay p;
  if (!settings_.pointer || !settings_.mouse) return p;
  p.visible = mouse_.PointerVisible();
  p.col = mouse_.X() / 8 + 1;
  p.row = mouse_.Y() / 8 + 1;
  return p;
}

void TerminalHost::ApplySize() { ApplySize(tty_.Size()); }

void TerminalHost::ApplySize(const std::optional<TtySize>& size) {
  if (size) renderer_.SetSize(size->cols, size->rows);
  needRender_ = true;
}

void TerminalHost::Resume(bool reenterModes) {
  const HandledSignalsBlocked blocked;  // as at the start: raw mode and its restore together
  tty_.EnterRaw();
  if (reenterModes) {
    std::string bytes = EnterModesSequence(modes_);
    if (kittyPushed_) bytes += KittyPushSequence();
    WriteNow(bytes);
    if (modes_.alternateScreen) renderer_.ScreenBlanked();
  }
  Arm();
  renderer_.Invalidate();
  ApplySize();
}

void TerminalHost::Arm() {
  // Over SSH a terminal that answered is asked once more on the way out, so that what it sent
  // during the long round trip (a report, a reply) is read, not typed into the shell. On a
  // local terminal that window is a fraction of a millisecond, and asking would cost every
  // exit a round trip: what it sent already is read all the same. In kitty's protocol the key
  // that ends the program is released as the way out goes: where the release is sent before
  // the terminal has taken the flags' pop, it comes before the answer, which is read up to.
  const bool askOnTheWayOut = answered_ && (remote_ || kittyPushed_);
  // The renderer knows the terminal's dialect for the rendition and the cursor.
  signals_.Arm(tty_.Fd(), renderer_.RestoreSequence() + LeaveModesSequence(modes_), tty_.Saved(),
               askOnTheWayOut ? ExitReplyWaitMs(probeRoundTrip_) : 0, ProbeReplyLeftMs());
}

int ExitReplyWaitMs(double probeRoundTrip) {
  // A terminal that answered at start answers at exit, unless it has gone: wait a few of its
  // round trips, so that a slow link (SSH across the world) has its reply read too.
  const double ms = 4000 * probeRoundTrip;
  return static_cast<int>(std::clamp(ms, double{kMinExitReplyWaitMs}, double{kMaxExitReplyWaitMs}));
}

void TerminalHost::WriteNow(std::string_view bytes) {
  ++writes_;
  if (!tty_.Write(bytes)) renderer_.Invalidate();  // lost bytes: repaint in full next time
}

}  // namespace varquen::terminal
