#include "platform/terminal/signals.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace varquen::terminal {
namespace {

// Everything a handler needs, prepared in advance: handlers may not allocate or lock.
// This is the one piece of process-wide state of the host, as signal handlers require.
struct RestoreData {
  int fd = -1;
  char leave[1024] = {};
  std::size_t leaveLength = 0;
  termios saved{};
  int replyWaitMs = 0;        // 0: no query on the way out
  bool replyPending = false;  // a reply to an earlier query may still come, until this time
  timespec pendingUntil{};
};

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                  SIGBUS, SIGFPE,  SIGILL, SIGABRT, SIGTRAP};
constexpr char kBeginUpdate[] = "\x1b[?2026h";  // inside an open update it changes nothing
constexpr char kEndUpdate[] = "\x1b[?2026l";
constexpr sig_atomic_t kUpdateOpen = 1, kUpdateEnding = 2;

RestoreData restoreData;
volatile sig_atomic_t armed = 0;
volatile sig_atomic_t suspendedFlag = 0;
volatile sig_atomic_t updateOpen = 0;
volatile sig_atomic_t installed = 0;
// Set by a handler before it writes to the pipe, so that a poll with no notice reads nothing.
std::atomic<bool> noticePending = false;
static_assert(std::atomic<bool>::is_always_lock_free, "handlers may only touch lock-free atomics");
int wakeFd = -1;
struct sigaction previousActions[NSIG];
bool atExitRegistered = false;

void WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n > 0) {
      data += n;
      size -= static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      pollfd p{fd, POLLOUT, 0};
      if (::poll(&p, 1, 1000) <= 0) return;
    } else {
      return;
    }
  }
}

long ElapsedMs(const timespec& since) {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return (now.tv_sec - since.tv_sec) * 1000 + (now.tv_nsec - since.tv_nsec) / 1000000;
}

// Finds the end of a primary device attributes reply (ESC [ ? digits ; ... c) in a stream.
class ReplyScanner {
 public:
  bool Feed(const char* data, long size) {
    for (long i = 0; i < size; ++i) {
      if (Step(data[i])) return true;
    }
    return false;
  }

 private:
  bool Step(char c) {
    if (c == '\x1b') {
      state_ = 1;
    } else if (state_ == 1) {
      state_ = c == '[' ? 2 : 0;
    } else if (state_ == 2) {
      state_ = c == '?' ? 3 : 0;
    } else if (state_ == 3) {
      if (c == 'c') return true;
      if (!((c >= '0' && c <= '9') || c == ';')) state_ = 0;
    }
    return false;
  }
  int state_ = 0;
};

// Reads and discards what the terminal still sends: what has come already, and for at most
// `waitMs` more, up to the reply to an outstanding query. With none outstanding (0) nothing
// is waited for.
void DrainReplies(int fd, long waitMs) {
  timespec start{};
  ::clock_gettime(CLOCK_MONOTONIC, &start);
  ReplyScanner scanner;
  char buffer[512];
  for (;;) {
    const long left = waitMs - ElapsedMs(start);
    pollfd p{fd, POLLIN, 0};
    const int r = ::poll(&p, 1, static_cast<int>(left > 0 ? left : 0));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0 || !(p.revents & POLLIN)) return;
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    if (waitMs > 0 && scanner.Feed(buffer, n)) waitMs = 0;  // the rest of this read is read too
  }
}

// How long the way out waits: for the reply to its own query, or for what is left of the
// time an earlier query's reply may take.
long ReplyWaitMs(const RestoreData& d) {
  if (d.replyWaitMs > 0) return d.replyWaitMs;
  if (!d.replyPending) return 0;
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  const long left = (d.pendingUntil.tv_sec - now.tv_sec) * 1000 +
                    (d.pendingUntil.tv_nsec - now.tv_nsec) / 1000000;
  return left > 0 ? left : 0;
}

void SetPendingReply(RestoreData& d, int pendingReplyMs) {
  d.replyPending = pendingReplyMs > 0;
  ::clock_gettime(CLOCK_MONOTONIC, &d.pendingUntil);
  d.pendingUntil.tv_sec += pendingReplyMs / 1000;
  d.pendingUntil.tv_nsec += static_cast<long>(pendingReplyMs % 1000) * 1000000;
  if (d.pendingUntil.tv_nsec >= 1000000000L) {
    d.pendingUntil.tv_nsec -= 1000000000L;
    ++d.pendingUntil.tv_sec;
  }
}

// Appends `size` bytes to out[length], which has room for them.
void Append(char* out, std::size_t& length, const char* bytes, std::size_t size) {
  std::memcpy(out + length, bytes, size);
  length += size;
}

// The way out's bytes: an update begun where the frame's end may have gone out, the modes
// undone, the update's end, the query; out has room for kWayOutRoom bytes.
constexpr std::size_t kWayOutRoom = sizeof RestoreData::leave + 32;
std::size_t WayOut(const RestoreData& d, char* out) {
  std::size_t length = 0;
  if (updateOpen == kUpdateEnding) Append(out, length, kBeginUpdate, sizeof kBeginUpdate - 1);
  Append(out, length, d.leave, d.leaveLength);
  if (updateOpen) Append(out, length, kEndUpdate, sizeof kEndUpdate - 1);
  if (d.replyWaitMs > 0) Append(out, length, "\x1b[c", 3);
  return length;
}

// Async-signal-safe: the bytes in one write, the drain, the termios. Runs at most once per
// arming; false when it did not run. `first` (given only outside the handlers) goes out in the
// same write, before them.
bool RestoreTerminal(std::string_view first = {}) {
  if (!armed) return false;
  armed = 0;
  const RestoreData& d = restoreData;
  char wayOut[kWayOutRoom];
  const std::size_t length = WayOut(d, wayOut);
  updateOpen = 0;
  if (first.empty()) {
    WriteAll(d.fd, wayOut, length);
  } else {
    std::string bytes(first);
    bytes.append(wayOut, length);
    WriteAll(d.fd, bytes.data(), bytes.size());
  }
  DrainReplies(d.fd, ReplyWaitMs(d));
  ::tcsetattr(d.fd, TCSADRAIN, &d.saved);
  return true;
}

void Notify(char what) {
  noticePending.store(true);
  if (wakeFd >= 0) {
    const ssize_t ignored = ::write(wakeFd, &what, 1);
    (void)ignored;
  }
}

void OnEndingSignal(int signo) {
  RestoreTerminal();
  // Let the previous action (the default, or a sanitizer's report) see the signal.
  ::sigaction(signo, &previousActions[signo], nullptr);
  ::raise(signo);
}

void OnStop(int) {
  const int savedErrno = errno;
  if (armed) {
    RestoreTerminal();
    suspendedFlag = 1;
  }
  ::raise(SIGSTOP);
  // Continued: SIGCONT's own handler tells the loop.
  errno = savedErrno;
}

void OnContinue(int) {
  const int savedErrno = errno;
  Notify('C');
  errno = savedErrno;
}

void OnResize(int) {
  const int savedErrno = errno;
  Notify('W');
  errno = savedErrno;
}

void AtExit() { RestoreTerminal(); }

void Install(int signo, void (*handler)(int), bool keepIgnored) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  for (int s : kEndingSignals) sigaddset(&action.sa_mask, s);
  sigaddset(&action.sa_mask, SIGTSTP);
  action.sa_flags = SA_RESTART;
  struct sigaction previous {};
  ::sigaction(signo, nullptr, &previous);
  previousActions[signo] = previous;
  if (keepIgnored && previous.sa_handler == SIG_IGN) return;  // as under nohup
  ::sigaction(signo, &action, nullptr);
}

}  // namespace

HandledSignalsBlocked::HandledSignalsBlocked() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : kEndingSignals) sigaddset(&set, s);
  sigaddset(&set, SIGTSTP);
  ::pthread_sigmask(SIG_BLOCK, &set, &old_);
}

HandledSignalsBlocked::~HandledSignalsBlocked() { ::pthread_sigmask(SIG_SETMASK, &old_, nullptr); }

SignalGuard::SignalGuard() {
  if (installed) throw std::logic_error("only one terminal session at a time");
  if (::pipe2(pipe_, O_NONBLOCK | O_CLOEXEC) != 0)
    throw std::runtime_error(std::string("cannot create a pipe: ") + std::strerror(errno));
  wakeFd = pipe_[1];
  installed = 1;
  suspendedFlag = 0;
  updateOpen = 0;
  // Termination signals ignored on purpose (nohup, a background job) stay ignored.
  for (int s : kEndingSignals)
    Install(s, OnEndingSignal, s == SIGHUP || s == SIGINT || s == SIGTERM || s == SIGQUIT);
  Install(SIGTSTP, OnStop, true);
  Install(SIGCONT, OnContinue, false);
  Install(SIGWINCH, OnResize, false);
  if (!atExitRegistered) {
    std::atexit(AtExit);  // exit() called inside the program skips destructors
    atExitRegistered = true;
  }
}

SignalGuard::~SignalGuard() {
  RestoreNow();
  for (int s : kEndingSignals) ::sigaction(s, &previousActions[s], nullptr);
  for (int s : {SIGTSTP, SIGCONT, SIGWINCH}) ::sigaction(s, &previousActions[s], nullptr);
  wakeFd = -1;
  ::close(pipe_[0]);
  ::close(pipe_[1]);
  installed = 0;
}

int SignalGuard::WakeFd() const { return pipe_[0]; }

void SignalGuard::NoteWake() { noticePending.store(true); }

SignalNotices SignalGuard::Take() {
  SignalNotices notices;
  if (!noticePending.exchange(false)) return notices;
  char buffer[64];
  ssize_t n;
  while ((n = ::read(pipe_[0], buffer, sizeof buffer)) > 0) {
    for (ssize_t i = 0; i < n; ++i) {
      if (buffer[i] == 'W') notices.resized = true;
      if (buffer[i] == 'C') notices.continued = true;
    }
  }
  if (notices.continued && suspendedFlag) {
    suspendedFlag = 0;
    notices.suspended = true;
  }
  return notices;
}

void SignalGuard::Arm(int fd, std::string_view leave, const termios& saved, int replyWaitMs,
                      int pendingReplyMs) {
  const HandledSignalsBlocked blocked;
  RestoreData& d = restoreData;
  d.fd = fd;
  d.leaveLength = leave.size() < sizeof d.leave ? leave.size() : sizeof d.leave;
  std::memcpy(d.leave, leave.data(), d.leaveLength);
  d.saved = saved;
  d.replyWaitMs = replyWaitMs;
  SetPendingReply(d, pendingReplyMs);
  armed = 1;
}

void SignalGuard::SetUpdateOpen(bool open) { updateOpen = open ? kUpdateOpen : 0; }

void SignalGuard::SetUpdateEnding(bool ending) { updateOpen = ending ? kUpdateEnding : 0; }

bool SignalGuard::RestoreNow(std::optional<int> pendingReplyMs, std::string_view lastFrame,
                             bool frameOpensUpdate) {
  const HandledSignalsBlocked blocked;
  if (pendingReplyMs) SetPendingReply(restoreData, *pendingReplyMs);
  if (frameOpensUpdate) updateOpen = kUpdateOpen;
  return RestoreTerminal(lastFrame);
}

}  // namespace varquen::terminal
