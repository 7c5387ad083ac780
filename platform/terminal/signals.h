// Signals while the terminal host runs.
//
// Signals that end the program (SIGINT, SIGTERM, SIGHUP, SIGQUIT and the crash signals)
// restore the terminal in the handler itself, with only async-signal-safe calls over bytes
// prepared in advance, and then re-raise the signal with its previous action. SIGTSTP from
// outside restores the terminal and stops; SIGCONT and SIGWINCH reach the host's loop
// through a self-pipe, which also wakes it from poll().
#pragma once

#include <signal.h>
#include <termios.h>

#include <optional>
#include <string_view>

namespace varquen::terminal {

// What the host learns from the self-pipe.
struct SignalNotices {
  bool resized = false;    // SIGWINCH
  bool continued = false;  // SIGCONT
  bool suspended = false;  // the terminal was restored for a stop: enter the modes again
};

// Holds back the signals the guard handles for its lifetime (on this thread): one that arrives
// meanwhile is handled when it ends, so a change of the terminal and the arming of its restore
// happen as one step.
class HandledSignalsBlocked {
 public:
  HandledSignalsBlocked();
  ~HandledSignalsBlocked();
  HandledSignalsBlocked(const HandledSignalsBlocked&) = delete;
  HandledSignalsBlocked& operator=(const HandledSignalsBlocked&) = delete;

 private:
  sigset_t old_;
};

// Installs the handlers for its lifetime; one at a time.
class SignalGuard {
 public:
  SignalGuard();
  ~SignalGuard();
  SignalGuard(const SignalGuard&) = delete;
  SignalGuard& operator=(const SignalGuard&) = delete;

  // Readable when a notice is waiting.
  int WakeFd() const;
  // Takes the notices that arrived since the last call. It reads the pipe only when a handler
  // has run or a poll found the pipe readable (see NoteWake).
  SignalNotices Take();
  // A poll found WakeFd readable: the next Take reads it, whichever thread the signal hit.
  void NoteWake();

  // What a handler (and RestoreNow) does on the way out: write `leave` to `fd`; when
  // `replyWaitMs` is above 0, ask for the device attributes and read until their reply comes
  // or that time has passed (so no late reply lands in the shell); otherwise, when
  // `pendingReplyMs` is above 0, the reply to a query sent earlier may still come for that
  // long from now, and it is read up to it; then set `saved` termios. What the terminal sent
  // already is read either way, and with no reply outstanding nothing is waited for.
  // Call again whenever it changes.
  void Arm(int fd, std::string_view leave, const termios& saved, int replyWaitMs,
           int pendingReplyMs = 0);
  // The normal way out: the same restore, once; afterwards the handlers only re-raise.
  // `pendingReplyMs`, when given, is the time an earlier query's reply may still take now, in
  // place of what Arm was told. `lastFrame` goes out in the same write as the way out, before
  // it; when it begins a synchronized update (frameOpensUpdate) the way out ends that. False
  // when there was nothing to restore (not armed, or restored already).
  bool RestoreNow(std::optional<int> pendingReplyMs = std::nullopt, std::string_view lastFrame = {},
                  bool frameOpensUpdate = false);
  // A synchronized update (DEC 2026) is open on the terminal: the way out ends it, after the
  // modes are undone. Ending one that is not open makes some terminals complain.
  void SetUpdateOpen(bool open);
  // A frame that ends its own update is being written, so the update may or may not have
  // ended when a signal comes: the way out then begins an update before it undoes the modes
  // and ends it after, which ends the frame's where its end has not gone out yet and is a
  // whole update of its own where it has.
  void SetUpdateEnding(bool ending);

 private:
  int pipe_[2] = {-1, -1};
};

}  // namespace varquen::terminal
