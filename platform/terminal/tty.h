// The controlling terminal: /dev/tty opened for the program's lifetime, raw mode, the
// terminal modes the host turns on, and their exact undoing.
#pragma once

#include <termios.h>

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace varquen::terminal {

class TtyError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TtySize {
  int cols = 80;
  int rows = 25;
};

// Which modes are on, so that the way out undoes exactly those.
struct TerminalModes {
  bool mouse = true;       // SGR mouse reports with button-event tracking (1002 + 1006)
  bool allMotion = false;  // mouse all-motion tracking (1003) as well
  // xterm's metaSendsEscape (1036), saved and set: ALT+key as ESC + key. A program that reads
  // no ALT+key leaves the user's setting alone.
  bool metaSendsEscape = true;
  // Focus in / out reports (1004), asked for only where something follows the focus: the X
  // server's key events, and the terminal's ALT reports, which a lost focus leaves unfinished.
  bool focusReports = false;
  bool kittyPushed = false;
  bool alternateScreen = true;  // false: the main screen, left with the cursor below the frame
  // Set when the window was smaller than 80x25: entering asks it to grow to at least that
  // (CSI 8 t), leaving gives it this size back.
  std::optional<TtySize> originalSize;
  // The 16 palette colours are set to the VGA's (OSC 4) and given back (OSC 104).
  bool vgaPalette = false;
  // win32-input-mode asked for (CSI ? 9001 h): a terminal that has it sends key records.
  bool win32Input = true;
};

inline constexpr std::string_view kWin32InputOff = "\x1b[?9001l";
inline constexpr std::string_view kFocusReportsOn = "\x1b[?1004h";

// Whether a window of `size` cannot show the whole 80x25 screen.
bool SmallerThanScreen(const TtySize& size);

// Bytes that enter the host's modes: the window's size asked for (when it was small), alternate
// screen, autowrap off, bracketed paste, SGR mouse with button-event tracking, metaSendsEscape
// saved and set, focus reports, win32-input-mode, as `modes` says.
std::string EnterModesSequence(const TerminalModes& modes);
// Bytes that undo them all and leave for the main screen; the renderer's RestoreSequence gives
// back the rendition and the cursor before them.
std::string LeaveModesSequence(const TerminalModes& modes);
// The start-up probe: the kitty keyboard query, `queries` (the terminal's identity, cursor and
// palette), then the primary device attributes query, whose answer comes after theirs.
std::string ProbeSequence(std::string_view queries = {});
// Kitty keyboard protocol: push flags 1|2|8 (disambiguate, event types, all keys as escapes).
std::string_view KittyPushSequence();

class Tty {
 public:
  // Opens `path` (the controlling terminal); throws TtyError when it cannot.
  explicit Tty(const char* path = "/dev/tty");
  ~Tty();
  Tty(const Tty&) = delete;
  Tty& operator=(const Tty&) = delete;

  int Fd() const { return fd_; }
  // The termios found at start, restored by LeaveRaw and the destructor.
  const termios& Saved() const { return saved_; }

  // Raw mode: no echo, no line editing, no signals from keys, no flow control.
  void EnterRaw();
  void LeaveRaw();
  // The saved termios were set back by other means (the way out's restore): LeaveRaw then has
  // nothing left to do.
  void MarkRestored() { raw_ = false; }

  // Writes all of `bytes`, waiting while the terminal is slow to take them; false when the
  // terminal stopped accepting output (the bytes are then lost).
  bool Write(std::string_view bytes);
  // Reads what is pending without waiting: the byte count, 0 when nothing is there,
  // -1 when the terminal is gone.
  long ReadPending(char* buffer, std::size_t size);
  // The size in cells, when the terminal reports one.
  std::optional<TtySize> Size() const;

 private:
  int fd_ = -1;
  termios saved_{};
  bool raw_ = false;
};

}  // namespace varquen::terminal
