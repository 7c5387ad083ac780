/*
 * Runs a program on a pseudo-terminal and feeds all it writes to a libvterm emulator, whose cells,
 * cursor and modes the tests then read. Output moves only inside Pump, which the waiting calls and
 * a blocked Send run; there is no reader thread, so the screen stands still between such calls.
 * Pump also keeps the raw bytes in output_, which the searches for byte sequences and size
 * requests use. The exit status is collected once and kept in status_, which also tells the
 * destructor whether a process is left to kill.
 */
#include "pty_harness.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <stdexcept>

#include <varquen/platform/cp437.h>

#ifndef VARQUEN_BIN_DIR
#define VARQUEN_BIN_DIR "."
#endif

namespace varquen::e2e {
namespace {

using Clock = std::chrono::steady_clock;
// libvterm marks the cell under the right half of a wide character with this value.
constexpr auto kWideRightHalf = static_cast<char32_t>(0xFFFFFFFF);

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The termios of an interactive shell's terminal.
termios CookedTermios() {
  termios t{};
  t.c_iflag = ICRNL | IXON | IUTF8;
  t.c_oflag = OPOST | ONLCR;
  t.c_cflag = CS8 | CREAD | B38400;
  t.c_lflag = ISIG | ICANON | ECHO | ECHOE | ECHOK | IEXTEN | ECHOCTL | ECHOKE;
  // The control characters are given as codes: 3 is Ctrl+C, 28 Ctrl+\, 26 Ctrl+Z.
  t.c_cc[VINTR] = 3;
  t.c_cc[VQUIT] = 28;
  t.c_cc[VERASE] = 127;
  t.c_cc[VKILL] = 21;
  t.c_cc[VEOF] = 4;
  t.c_cc[VSTART] = 17;
  t.c_cc[VSTOP] = 19;
  t.c_cc[VSUSP] = 26;
  t.c_cc[VMIN] = 1;
  cfsetispeed(&t, B38400);
  cfsetospeed(&t, B38400);
  return t;
}

// The pointers borrow from the strings, which must outlive the result and stay unchanged. The
// closing null is the end mark execve needs.
std::vector<char*> CStrings(const std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (const auto& s : strings) out.push_back(const_cast<char*>(s.c_str()));
  out.push_back(nullptr);
  return out;
}

// Takes the colour by value because libvterm converts it in place, from a palette index if need
// be. Red 0xAA, green 0x55 and blue 0 give 0xAA5500.
int RgbOf(const VTermScreen* screen, VTermColor colour) {
  vterm_screen_convert_color_to_rgb(screen, &colour);
  return (colour.rgb.red << 16) | (colour.rgb.green << 8) | colour.rgb.blue;
}

}  // namespace

std::vector<std::string> TestEnvironment(const std::vector<std::string>& extra) {
  std::vector<std::string> env = {"TERM=xterm-256color", "LANG=C.UTF-8", "COLORTERM=truecolor",
                                  "PATH=/usr/bin:/bin", "HOME=/tmp"};
  // Sanitizer runtime settings of the test build go on to the program.
  for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
    if (const char* v = std::getenv(name)) env.push_back(std::string(name) + "=" + v);
  }
  env.insert(env.end(), extra.begin(), extra.end());
  return env;
}

std::string BinaryPath(const std::string& name) {
  return std::string(VARQUEN_BIN_DIR) + "/" + name;
}

// The emulator and its callbacks are ready before the fork, so the first output already finds them
// in place.
PtyProgram::PtyProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                       SpawnOptions options)
    : options_(options),
      vt_(vterm_new(options.rows, options.cols), &vterm_free),
      rows_(options.rows),
      cols_(options.cols) {
  vterm_set_utf8(vt_.get(), 1);
  screen_ = vterm_obtain_screen(vt_.get());
  vterm_screen_enable_altscreen(screen_, 1);
  callbacks_.settermprop = &PtyProgram::OnProp;
  vterm_screen_set_callbacks(screen_, &callbacks_, this);
  vterm_screen_reset(screen_, 1);
  vterm_output_set_callback(vt_.get(), &PtyProgram::OnOutputCallback, this);

  initial_ = CookedTermios();
  winsize ws{static_cast<unsigned short>(rows_), static_cast<unsigned short>(cols_), 0, 0};
  // Both arrays are built before the fork, which leaves the child only the exec to do. A failed
  // exec shows up as exit code 127.
  auto args = CStrings(argv);
  auto envp = CStrings(env);
  pid_ = ::forkpty(&master_, nullptr, &initial_, &ws);
  if (pid_ < 0) throw std::runtime_error("forkpty failed");
  if (pid_ == 0) {
    ::execve(args[0], args.data(), envp.data());
    ::_exit(127);
  }
  ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PtyProgram::~PtyProgram() {
  // A set status_ means the process was already waited for, and its pid may since belong to
  // another one.
  if (!status_ && pid_ > 0) {
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  if (master_ >= 0) ::close(master_);
}

// libvterm calls this with answers to queries and also with the reports made by MouseMove and
// MouseButton, so turning answerQueries off silences both.
void PtyProgram::OnOutputCallback(const char* bytes, size_t len, void* self) {
  auto* p = static_cast<PtyProgram*>(self);
  if (p->options_.answerQueries && !p->closed_) {
    const ssize_t n = ::write(p->master_, bytes, len);
    (void)n;
  }
}

// Runs inside vterm_input_write and notes the modes the program sets, for AltScreen, Cursor and
// MouseMode to return later.
int PtyProgram::OnProp(VTermProp prop, VTermValue* value, void* self) {
  auto* p = static_cast<PtyProgram*>(self);
  switch (prop) {
    case VTERM_PROP_ALTSCREEN: p->altScreen_ = value->boolean; break;
    case VTERM_PROP_CURSORVISIBLE: p->cursorVisible_ = value->boolean; break;
    case VTERM_PROP_MOUSE: p->mouseMode_ = value->number; break;
    default: break;
  }
  return 1;
}

void PtyProgram::MouseMove(int row, int col) {
  vterm_mouse_move(vt_.get(), row - 1, col - 1, VTERM_MOD_NONE);
}

// libvterm reports the button at the position of the last MouseMove, so move first.
void PtyProgram::MouseButton(int button, bool pressed) {
  vterm_mouse_button(vt_.get(), button, pressed, VTERM_MOD_NONE);
}

// The master does not block, so a write may take only part of the bytes or none. Errors other than
// a full buffer or an interrupt drop the rest silently.
void PtyProgram::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(master_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
      Pump(5);  // the program is behind: take its output meanwhile
    } else {
      return;
    }
  }
}

// Does at most one read. True means bytes arrived; false can mean a timeout, a failed read or the
// end, and only closed_ tells the end apart.
bool PtyProgram::Pump(int timeoutMs) {
  if (closed_) return false;
  pollfd p{master_, POLLIN, 0};
  if (::poll(&p, 1, timeoutMs) <= 0) return false;
  char buffer[16384];
  const ssize_t n = ::read(master_, buffer, sizeof buffer);
  if (n <= 0) {
    // Linux reports EIO on the master once the program's side has been closed everywhere.
    if (n == 0 || errno == EIO) closed_ = true;
    return false;
  }
  output_.append(buffer, static_cast<std::size_t>(n));
  vterm_input_write(vt_.get(), buffer, static_cast<std::size_t>(n));
  if (options_.honourSizeRequests) HonourSizeRequests();
  return true;
}

// Handles every complete request not yet seen: ESC [8;25;80t resizes to 25 rows and 80 columns.
void PtyProgram::HonourSizeRequests() {
  for (;;) {
    const std::size_t at = output_.find("\x1b[8;", sizeScan_);
    if (at == std::string::npos) {
      sizeScan_ = output_.size() < 4 ? 0 : output_.size() - 4;  // a request split across reads
      return;
    }
    std::size_t pos = at + 4;
    // Reads digits and the given end character, moving pos past both. On failure pos stays where
    // reading stopped, and a pos at the end of the output means that more may follow.
    auto number = [&](char after) -> std::optional<int> {
      int n = 0;
      const std::size_t first = pos;
      while (pos < output_.size() && std::isdigit(static_cast<unsigned char>(output_[pos])))
        n = n * 10 + (output_[pos++] - '0');
      if (pos >= output_.size() || pos == first || output_[pos] != after) return std::nullopt;
      ++pos;
      return n;
    };
    const std::optional<int> rows = number(';');
    const std::optional<int> cols = rows ? number('t') : std::nullopt;
    if (!cols && pos >= output_.size()) {
      sizeScan_ = at;  // unfinished: look again when more comes
      return;
    }
    // After a malformed request the search resumes one byte on, so a proper one starting inside it
    // is still found.
    sizeScan_ = cols ? pos : at + 1;
    if (cols && *rows > 0 && *cols > 0) Resize(*cols, *rows);
  }
}

// The condition is tested before the time, so even a zero timeout checks once. When the terminal
// has closed, one last test decides.
bool PtyProgram::WaitUntil(const std::function<bool()>& done, double timeoutSeconds) {
  const auto start = Clock::now();
  for (;;) {
    if (done()) return true;
    if (SecondsSince(start) >= timeoutSeconds) return false;
    if (!Pump(10) && closed_) return done();
  }
}

// Rows are joined by newlines, so a text that wraps onto the next row is not found.
bool PtyProgram::WaitForText(std::string_view utf8, double timeoutSeconds) {
  return WaitUntil([&] { return ScreenText().find(utf8) != std::string::npos; }, timeoutSeconds);
}

// Searches everything since the start, so bytes that came before the call count too.
bool PtyProgram::WaitForOutput(std::string_view bytes, double timeoutSeconds) {
  return WaitUntil([&] { return output_.find(bytes) != std::string::npos; }, timeoutSeconds);
}

// Returns early if the terminal closes.
void PtyProgram::Drain(double seconds) {
  WaitUntil([] { return false; }, seconds);
}

std::string PtyProgram::RowText(int row) const {
  std::string out;
  for (int col = 1; col <= cols_; ++col) {
    const char32_t ch = Cell(row, col).ch;
    if (ch != kWideRightHalf) AppendUtf8(out, ch);  // a wide character is written once
  }
  return out;
}

std::string PtyProgram::ScreenText() const {
  std::string out;
  for (int row = 1; row <= rows_; ++row) out += RowText(row) + "\n";
  return out;
}

ShownCell PtyProgram::Cell(int row, int col) const {
  VTermScreenCell cell{};
  ShownCell shown;
  // A position off the screen gives the default blank cell.
  if (!vterm_screen_get_cell(screen_, VTermPos{row - 1, col - 1}, &cell)) return shown;
  shown.ch = cell.chars[0] ? cell.chars[0] : U' ';
  shown.fore = RgbOf(screen_, cell.fg);
  shown.back = RgbOf(screen_, cell.bg);
  if (cell.attrs.reverse) std::swap(shown.fore, shown.back);
  shown.bold = cell.attrs.bold;
  shown.blink = cell.attrs.blink;
  return shown;
}

ShownCursor PtyProgram::Cursor() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_.get()), &pos);
  return {pos.row + 1, pos.col + 1, cursorVisible_};
}

// Stores only a real end, not a stop, and never waits again after it, since the system gives out
// an exit status once.
void PtyProgram::Reap(int options) {
  if (status_) return;
  int status = 0;
  const pid_t r = ::waitpid(pid_, &status, options);
  if (r == pid_ && (WIFEXITED(status) || WIFSIGNALED(status))) status_ = status;
}

std::optional<int> PtyProgram::WaitExit(double timeoutSeconds) {
  const auto start = Clock::now();
  while (!status_ && SecondsSince(start) < timeoutSeconds) {
    // Reading goes on while waiting, or a program with much to write would block on a full pty and
    // never exit.
    Pump(10);
    Reap(WNOHANG);
  }
  while (Pump(0)) {
  }  // what it wrote last
  return status_;
}

bool PtyProgram::WaitStopped(double timeoutSeconds) {
  const auto start = Clock::now();
  while (SecondsSince(start) < timeoutSeconds) {
    Pump(10);
    int status = 0;
    // Without WUNTRACED, waitpid would not report a stopped child.
    if (::waitpid(pid_, &status, WNOHANG | WUNTRACED) == pid_ && WIFSTOPPED(status)) {
      while (Pump(0)) {
      }
      return true;
    }
  }
  return false;
}

void PtyProgram::Signal(int signo) { ::kill(pid_, signo); }

termios PtyProgram::Termios() const {
  termios t{};
  ::tcgetattr(master_, &t);
  return t;
}

void PtyProgram::CloseTerminal() {
  if (master_ >= 0) ::close(master_);
  // Keeps the destructor from closing the descriptor again, while closed_ stops further reads.
  master_ = -1;
  closed_ = true;
}

void PtyProgram::Resize(int cols, int rows) {
  cols_ = cols;
  rows_ = rows;
  // The emulator changes first, so what the program redraws on SIGWINCH meets the new size.
  vterm_set_size(vt_.get(), rows, cols);
  winsize ws{static_cast<unsigned short>(rows), static_cast<unsigned short>(cols), 0, 0};
  ::ioctl(master_, TIOCSWINSZ, &ws);
}

}  // namespace varquen::e2e
