// A program run in a pseudo-terminal, driven by bytes and read back through libvterm, as a
// terminal emulator would show it.
#pragma once

#include <sys/types.h>
#include <termios.h>
#include <vterm.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varquen::e2e {

struct SpawnOptions {
  int cols = 80;
  int rows = 25;
  // Let the emulator answer the program's queries (device attributes ...), as a terminal
  // does; off: the test answers them itself, or nobody does.
  bool answerQueries = true;
  // Resize the window when the program asks (CSI 8 ; rows ; cols t), as xterm and VTE do;
  // off: the request is ignored, as a tiling window manager or tmux does.
  bool honourSizeRequests = false;
};

// A cell as shown: colours as 0xRRGGBB with reverse video already applied.
struct ShownCell {
  char32_t ch = U' ';
  int fore = 0;
  int back = 0;
  bool bold = false;
  bool blink = false;
};

struct ShownCursor {
  int row = 1, col = 1;  // 1-based
  bool visible = true;
};

// The environment a test program gets: a UTF-8 xterm with true colour, and `extra`.
std::vector<std::string> TestEnvironment(const std::vector<std::string>& extra = {});

// The path of a program built beside the tests.
std::string BinaryPath(const std::string& name);

class PtyProgram {
 public:
  // Starts argv[0] (a path) with exactly `env`, on a pty of the given size whose termios
  // are those of a shell's cooked terminal.
  PtyProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env,
             SpawnOptions options = {});
  ~PtyProgram();  // kills the program if it still runs
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  // Types bytes into the terminal.
  void Send(std::string_view bytes);
  // Reads the program's output into the emulator until `done` holds; false on timeout.
  bool WaitUntil(const std::function<bool()>& done, double timeoutSeconds = 5.0);
  bool WaitForText(std::string_view utf8, double timeoutSeconds = 5.0);
  bool WaitForOutput(std::string_view bytes, double timeoutSeconds = 5.0);
  // Reads whatever comes within `seconds`.
  void Drain(double seconds);
  // The pointer moved to a cell (from 1), a button (1 left) pressed or released there: libvterm
  // sends the report, in the form the program's modes asked for, or none.
  void MouseMove(int row, int col);
  void MouseButton(int button, bool pressed);

  // The screen: a row as UTF-8 (all columns), the whole screen, one cell, the cursor.
  std::string RowText(int row) const;
  std::string ScreenText() const;
  ShownCell Cell(int row, int col) const;
  ShownCursor Cursor() const;
  bool AltScreen() const { return altScreen_; }
  int MouseMode() const { return mouseMode_; }  // 0: no mouse reports asked for
  int Rows() const { return rows_; }
  bool AnsweredQueries() const { return options_.answerQueries; }
  int Cols() const { return cols_; }

  // Every byte the program wrote.
  const std::string& Output() const { return output_; }

  // The program's end: its wait status (WIFEXITED ...), or nothing on timeout.
  std::optional<int> WaitExit(double timeoutSeconds = 5.0);
  // Waits until the program has stopped (SIGSTOP, SIGTSTP).
  bool WaitStopped(double timeoutSeconds = 5.0);
  void Signal(int signo);
  pid_t Pid() const { return pid_; }

  // The pty's termios now, and as they were when the program started.
  termios Termios() const;
  const termios& InitialTermios() const { return initial_; }

  // Closes the terminal's side of the pty, as a terminal window closed under the program.
  void CloseTerminal();

  // A new terminal size: the emulator and the pty (the program gets SIGWINCH).
  void Resize(int cols, int rows);

 private:
  static int OnProp(VTermProp prop, VTermValue* value, void* self);
  static void OnOutputCallback(const char* bytes, size_t len, void* self);
  bool Pump(int timeoutMs);
  void HonourSizeRequests();
  void Reap(int options);

  SpawnOptions options_;
  int master_ = -1;
  pid_t pid_ = -1;
  std::optional<int> status_;
  termios initial_{};
  std::unique_ptr<VTerm, void (*)(VTerm*)> vt_;
  VTermScreen* screen_ = nullptr;
  VTermScreenCallbacks callbacks_{};
  int rows_, cols_;
  bool altScreen_ = false;
  bool cursorVisible_ = true;
  int mouseMode_ = 0;
  bool closed_ = false;  // the program closed the terminal
  std::string output_;
  std::size_t sizeScan_ = 0;  // where HonourSizeRequests looks next in output_
};

}  // namespace varquen::e2e
