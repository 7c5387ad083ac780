// The host: everything the console routines need from the machine they run on.
// The terminal host realises it on a real terminal, the scripted host in tests.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <varquen/export.h>
#include <varquen/platform/cell_text.h>

VARQUEN_PUBLIC_BEGIN
namespace varquen {

// The PC clock: tone lengths and pauses are counted in its ticks.
constexpr double kTicksPerSecond = 18.2;

class MouseDriver;
class FileServices;

// What the host shows: page 0 of screen memory and the hardware cursor. The host compares
// what they hold with what the terminal shows, so a direct write to any of them reaches it.
struct Frame {
  const std::uint8_t* cells = nullptr;  // 4000 bytes: 25 rows x 80 cells x (char, attr)
  // What each of those 2000 cells was written with beyond its byte, or nullptr for none.
  const CellText* text = nullptr;
  int cursorRow = 1;
  int cursorCol = 1;
  bool cursorVisible = true;
  int cursorStart = 6;  // cursor shape: first and last scan line, 0-32
  int cursorStop = 7;
};

using FrameSource = Frame (*)();

// One key as the BIOS keyboard buffer holds it: character code and scan code.
struct BiosKey {
  std::uint8_t ascii = 0;
  std::uint8_t scan = 0;
  bool operator==(const BiosKey&) const = default;
};

class Host {
 public:
  Host();
  virtual ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // The console tells the host where page 0 lives; the host reads it when it presents.
  void Attach(FrameSource source) { frameSource_ = source; }
  Frame CurrentFrame() const { return frameSource_ ? frameSource_() : Frame{}; }

  // Called by every input query: take in pending input, present page 0 when due.
  // A host may block here while the program is provably idle.
  virtual void Poll() = 0;
  // Present page 0 and the cursor now (before waits and at exit).
  virtual void Flush() = 0;

  // Keyboard: next key of the type-ahead, if any; shift-state flags (bit 3 = ALT).
  virtual bool NextKey(BiosKey& key) = 0;
  virtual int ShiftFlags() = 0;
  // Whether ALT pressed and released on its own reaches the program; where it does not, only
  // F10 stands in for it. Never waits: while the host still learns what the keyboard can, the
  // answer may change, and a text that depends on it is drawn again when it does.
  virtual bool LoneAltSeen() { return true; }

  // The mouse driver, or nullptr when none is installed.
  virtual MouseDriver* Mouse() = 0;

  // Speaker: a tone of `frequency` Hz for `ticks` clock ticks (18.2 per second);
  // returns when the tone has (nearly) finished, so tones play in order.
  virtual void Tone(double frequency, double ticks) = 0;

  // Time: a real (or virtual) pause, and a monotonic clock in seconds.
  virtual void Pause(double seconds) = 0;
  virtual double Clock() = 0;

  // The next idle wait ends at `clock` (on Clock()'s time) at the latest, so that a program
  // waiting for a time is woken for it and at no other time; nullopt takes the request back.
  // One request at a time: the next call replaces it.
  virtual void WakeAt(std::optional<double> clock) { (void)clock; }
  // How many times the terminal window has changed size since the host started.
  virtual std::uint64_t Resizes() { return 0; }

  // Video mode of the display: 7 for monochrome, 3 for colour text.
  virtual int VideoMode() = 0;
  // Waits until `fd` (input from outside, such as a pipe) can be read or has reached its end,
  // taking in the keyboard and presenting page 0 meanwhile. A terminal host throws, as Poll
  // does, when its terminal goes away during the wait.
  virtual void WaitForReadable(int fd);

  // The DOS-style file services: the machine's own file system with the default drives
  // until the host is given others.
  FileServices& Files();
  void UseFiles(std::unique_ptr<FileServices> files);

 private:
  FrameSource frameSource_ = nullptr;
  std::unique_ptr<FileServices> files_;
};

}  // namespace varquen
VARQUEN_PUBLIC_END
