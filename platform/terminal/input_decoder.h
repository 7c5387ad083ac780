// The terminal input decoder: bytes (with the time they arrived) in, keyboard-buffer
// keys, ALT key events, mouse reports and terminal replies out. No I/O inside.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"

namespace varquen::terminal {

struct MouseReport {
  int col = 1, row = 1;  // 1-based cell of the report
  int button = 0;        // 0 left, 1 right, 2 middle, 3 none (pure motion)
  bool press = false;    // a button went down
  bool release = false;  // a button went up
  bool motion = false;   // the pointer moved (button held or all-motion tracking)
  int wheel = 0;         // -1 wheel up, +1 wheel down (no press/release then)
  bool alt = false;      // the report's ALT bit (+8)
};

struct InputEvent {
  enum class Kind {
    Key,               // `key` as the keyboard buffer holds it; `alt`: ALT was held for it
    AltPress,          // kitty protocol: a left or right ALT key went down
    AltRelease,        // kitty protocol: a left or right ALT key went up
    Mouse,             // `mouse`
    FocusIn,           // CSI I
    FocusOut,          // CSI O
    KittyFlags,        // reply CSI ? flags u to the kitty keyboard query; `value` = flags
    DeviceAttributes,  // DA1 reply CSI ? ... c
  };
  Kind kind = Kind::Key;
  BiosKey key{};
  bool alt = false;
  bool pasted = false;  // came inside a bracketed paste
  MouseReport mouse{};
  int value = 0;
};

class InputDecoder {
 public:
  struct Options {
    double escTimeout = 0.050;  // seconds a lone ESC (or unfinished ESC O / ESC [) waits
  };
  InputDecoder() : InputDecoder(Options{}) {}
  explicit InputDecoder(Options options);

  // Takes in bytes read at time `now` (seconds) and appends every event now complete.
  // Bytes that may still begin a sequence stay buffered until more arrive or the deadline.
  void Feed(std::string_view bytes, double now, std::vector<InputEvent>& out);

  // When bytes are buffered whose meaning depends on the timeout: the time they expire.
  std::optional<double> Deadline() const;

  // At or after the deadline: appends what the buffered bytes mean on their own
  // (a lone ESC is the ESC key; ESC + an unfinished sequence is dropped, never typed).
  void Expire(double now, std::vector<InputEvent>& out);

  // True while inside a bracketed paste.
  bool InPaste() const;

 private:
  struct State;
  std::string buffer_;
  double bufferedSince_ = 0;
  bool inPaste_ = false;
  Options options_;
  friend struct DecoderInternals;
};

}  // namespace varquen::terminal
