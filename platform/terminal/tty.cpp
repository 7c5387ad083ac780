#include "platform/terminal/tty.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/terminal/terminal_identity.h"

namespace varquen::terminal {
namespace {

constexpr int kWriteStallMs = 5000;  // a terminal that takes nothing for this long is gone

// Each mouse mode in a sequence of its own: some terminals (libvterm's) take only the first
// mode of a list. Button-event tracking (1002) reports presses and releases as 1000 does.
std::string MouseModes(const TerminalModes& modes, char set) {
  const auto mode = [set](std::string_view number) { return "\x1b[?" + std::string(number) + set; };
  return mode("1002") + (modes.allMotion ? mode("1003") : "") + mode("1006");
}

// XTWINOPS: resize the text area to rows x cols.
std::string SizeRequest(int rows, int cols) {
  return "\x1b[8;" + std::to_string(rows) + ";" + std::to_string(cols) + "t";
}

}  // namespace

bool SmallerThanScreen(const TtySize& size) { return size.cols < 80 || size.rows < 25; }

std::string EnterModesSequence(const TerminalModes& modes) {
  std::string s;
  if (const auto& size = modes.originalSize) {  // never narrower or lower than it was
    s += SizeRequest(std::max(size->rows, 25), std::max(size->cols, 80));
  }
  s += modes.alternateScreen ? "\x1b[?1049h" : "";  // alternate screen
  s += "\x1b[?7l";     // no autowrap: the bottom-right cell never scrolls
  s += "\x1b[?2004h";  // bracketed paste
  if (modes.mouse) s += MouseModes(modes, 'h');
  // xterm: ALT+key as ESC + key; the user's own setting saved first.
  if (modes.metaSendsEscape) s += "\x1b[?1036s\x1b[?1036h";
  if (modes.focusReports) s += kFocusReportsOn;
  if (modes.win32Input) s += "\x1b[?9001h";  // key records, where the terminal has them
  if (modes.vgaPalette) s += VgaPaletteSequence();
  return s;
}

std::string LeaveModesSequence(const TerminalModes& modes) {
  std::string s;
  if (modes.kittyPushed) s += "\x1b[<u";  // per screen in kitty: pop before leaving it
  if (modes.mouse) s += MouseModes(modes, 'l');
  s += "\x1b[?2004l";
  if (modes.focusReports) s += "\x1b[?1004l";
  if (modes.win32Input) s += kWin32InputOff;
  if (modes.metaSendsEscape) s += "\x1b[?1036r";
  s += "\x1b[?7h";
  // The main screen keeps the last frame: the shell goes on below its 25 rows.
  s += modes.alternateScreen ? "\x1b[?1049l" : "\x1b[25H\r\n";
  if (const auto& size = modes.originalSize) s += SizeRequest(size->rows, size->cols);
  if (modes.vgaPalette) s += kPaletteReset;
  return s;
}

std::string ProbeSequence(std::string_view queries) {
  return "\x1b[?u" + std::string(queries) + "\x1b[c";
}

// Disambiguated keys, event types, every key as a sequence, and the text each key types
// (so shifted keys follow the user's keyboard layout).
std::string_view KittyPushSequence() { return "\x1b[>27u"; }

Tty::Tty(const char* path) {
  fd_ = ::open(path, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) throw TtyError(std::string("cannot open ") + path + ": " + std::strerror(errno));
  if (::tcgetattr(fd_, &saved_) != 0) {
    const int err = errno;
    ::close(fd_);
    fd_ = -1;
    throw TtyError(std::string(path) + " is not a terminal: " + std::strerror(err));
  }
}

Tty::~Tty() {
  LeaveRaw();
  if (fd_ >= 0) ::close(fd_);
}

void Tty::EnterRaw() {
  termios raw = saved_;
  raw.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
  raw.c_oflag &= ~OPOST;
  raw.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (::tcsetattr(fd_, TCSANOW, &raw) == 0) raw_ = true;
}

void Tty::LeaveRaw() {
  if (!raw_ || fd_ < 0) return;
  ::tcsetattr(fd_, TCSADRAIN, &saved_);
  raw_ = false;
}

bool Tty::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) return false;
    pollfd p{fd_, POLLOUT, 0};
    int r;
    do {
      r = ::poll(&p, 1, kWriteStallMs);
    } while (r < 0 && errno == EINTR);
    if (r <= 0 || (p.revents & (POLLERR | POLLHUP | POLLNVAL))) return false;
  }
  return true;
}

long Tty::ReadPending(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, size);
    if (n > 0) return static_cast<long>(n);
    if (n == 0) return -1;  // hang-up
    if (errno == EINTR) continue;
    return (errno == EAGAIN || errno == EWOULDBLOCK) ? 0 : -1;
  }
}

std::optional<TtySize> Tty::Size() const {
  winsize ws{};
  if (::ioctl(fd_, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) return std::nullopt;
  return TtySize{ws.ws_col, ws.ws_row};
}

}  // namespace varquen::terminal
