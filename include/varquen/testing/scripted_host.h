// The scripted host: the host interface driven by a script of input events,
// deterministic and in virtual time, for tests.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <varquen/export.h>
#include <varquen/platform/file_services.h>
#include <varquen/platform/host.h>
#include <varquen/platform/mouse_driver.h>
#include <varquen/testing/memory_file_system.h>

VARQUEN_PUBLIC_BEGIN
namespace varquen {

// One step of a script. The script advances by one step per poll of the program.
struct ScriptStep {
  enum class Kind { Key, AltDown, AltUp, Move, Press, Release, Idle, WaitKeysRead, Call };
  Kind kind = Kind::Idle;
  BiosKey key{};
  int x = 0, y = 0;                        // Move: pixels
  int button = 0;                          // Press / Release: 0 left, 1 right, 2 middle
  bool moveFirst = false;                  // Press / Release: move to (x, y) in the same poll
  int polls = 0;                           // Idle
  std::function<void()> action = nullptr;  // Call
};

class Script {
 public:
  // A key as `ReadKey` reports it: one character, or 0 and a scan code.
  Script& Key(const std::string& keyCode);
  Script& Keys(std::initializer_list<std::string> keyCodes);
  // Each byte typed as an ordinary key.
  Script& Text(const std::string& cp437);
  // A key exactly as the keyboard buffer holds it (such as 224 with a scan code).
  Script& Bios(int ascii, int scan);
  Script& AltDown();
  Script& AltUp();
  // ALT held, an ALT-modified key, the key read, ALT released.
  Script& AltChord(const std::string& keyCode);
  // ALT held over a letter (A to Z, either case), as a user reaches a menu: AltKey('F').
  Script& AltKey(char letter);
  // Mouse: to the cell (row, col), or to a pixel position.
  Script& MoveTo(int row, int col);
  Script& MovePixels(int x, int y);
  Script& Press(int button = 0);
  Script& Release(int button = 0);
  // Move and press, or move and release, in one poll.
  Script& PressAt(int row, int col, int button = 0);
  Script& ReleaseAt(int row, int col, int button = 0);
  // Move there, press and release the button.
  Script& Click(int row, int col, int button = 0);
  // Let a number of polls pass with no event.
  Script& Idle(int polls);
  // Wait until the program has read every key typed so far.
  Script& WaitKeysRead();
  // Runs `action` when the script reaches this step (to change the disk under a program).
  Script& Call(std::function<void()> action);

  const std::vector<ScriptStep>& Steps() const { return steps_; }

 private:
  Script& Add(ScriptStep step);
  std::vector<ScriptStep> steps_;
};

// Thrown when the script is used up and the program keeps polling.
class ScriptExhausted : public std::runtime_error {
 public:
  explicit ScriptExhausted(const std::string& screenDump)
      : std::runtime_error("script used up while the program kept polling\n" + screenDump) {}
};

struct ToneRecord {
  double frequency = 0;
  double ticks = 0;
  double at = 0;  // virtual time at which the tone started, seconds
};

struct CellView {
  std::uint8_t ch = 0;
  int attr = 0;
  int fore = 0;  // attr bits 0-3
  int back = 0;  // attr bits 4-6
  bool blink = false;
};

class ScriptedHost : public Host {
 public:
  struct Options {
    bool mouse = true;
    int mouseButtons = 2;
    int videoMode = 3;
    int pollsAfterScript = 20000;  // the hang guard's bound
    bool loneAlt = true;           // a lone ALT is seen (false: as in the emulated tier)
  };

  ScriptedHost();
  explicit ScriptedHost(Script script);
  ScriptedHost(Script script, Options options);

  // Appends steps to the running script.
  void Append(const Script& script);

  // Host interface.
  void Poll() override;
  void Flush() override { ++flushes_; }
  bool NextKey(BiosKey& key) override;
  int ShiftFlags() override;
  bool LoneAltSeen() override { return options_.loneAlt; }
  MouseDriver* Mouse() override { return options_.mouse ? &mouse_ : nullptr; }
  void Tone(double frequency, double ticks) override;
  void Pause(double seconds) override;
  double Clock() override;
  int VideoMode() override { return options_.videoMode; }
  // Wake-up requests are kept (each new time once); the virtual clock never sleeps.
  void WakeAt(std::optional<double> clock) override;
  std::uint64_t Resizes() override { return resizes_; }

  // The terminal window changes size (a test calls it from a Call step).
  void Resize() { ++resizes_; }
  const std::vector<double>& WakeRequests() const { return wakeRequests_; }

  // From now on the file services work on a disk in memory, with these drives (none given:
  // C: is "/"), starting in its working directory when a drive holds it. Returns the disk,
  // on which the test builds its tree.
  MemoryFileSystem& UseMemoryDisk(DriveMap drives = {});

  // What was heard and how long things took.
  const std::vector<ToneRecord>& Tones() const { return tones_; }
  const std::vector<double>& Pauses() const { return pauses_; }
  long Polls() const { return polls_; }
  bool ScriptDone() const { return next_ >= steps_.size(); }
  std::size_t PendingKeys() const { return keys_.size(); }

  // The screen as a person sees it.
  std::string RowText(int row) const;  // UTF-8, all 80 cells
  std::string RowText(int row, int firstCol, int lastCol) const;
  CellView Cell(int row, int col) const;
  Frame Cursor() const { return CurrentFrame(); }
  bool PointerVisible() const { return options_.mouse && mouse_.PointerVisible(); }
  int PointerCounter() const { return mouse_.HideCounter(); }
  std::string Dump() const;  // the whole screen, numbered rows, and the cursor

 private:
  void ApplyStep();

  Options options_;
  std::vector<ScriptStep> steps_;
  std::size_t next_ = 0;
  int idleLeft_ = -1;
  long polls_ = 0;
  long pollsAfterScript_ = 0;
  long flushes_ = 0;
  double clock_ = 0;
  bool alt_ = false;
  std::deque<BiosKey> keys_;
  MouseDriver mouse_;
  std::vector<ToneRecord> tones_;
  std::vector<double> pauses_;
  std::vector<double> wakeRequests_;
  std::uint64_t resizes_ = 0;
  std::unique_ptr<MemoryFileSystem> disk_;
};

}  // namespace varquen
VARQUEN_PUBLIC_END
