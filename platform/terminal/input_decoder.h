// The terminal input decoder: bytes (with the time they arrived) in, keyboard-buffer
// keys, ALT key events, mouse reports and terminal replies out. No I/O inside.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <varquen/platform/host.h>

namespace varquen::terminal {

struct MouseReport {
  int col = 1, row = 1;  // 1-based cell of the report
  int button = 0;        // 0 left, 1 right, 2 middle, 3 none (pure motion)
  bool press = false;    // a button went down
  bool release = false;  // a button went up (button 3: legacy reports do not say which)
  bool motion = false;   // the pointer moved (button held or all-motion tracking)
  int wheel = 0;         // -1 wheel up, +1 wheel down (no press/release then)
  bool alt = false;      // the report's ALT bit (+8)
  bool operator==(const MouseReport&) const = default;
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
    // DA2 reply CSI > kind ; version ; ... c: `value` = kind, `detail` = version
    SecondaryAttributes,
    // A DCS or OSC string (a reply: XTVERSION, DECRQSS, colours) ended by ST or BEL:
    // `text` = its introducer ('P' or ']') and its body
    StringReply,
  };
  Kind kind = Kind::Key;
  BiosKey key{};
  bool alt = false;
  bool pasted = false;  // came inside a bracketed paste
  bool keyRecord = false;  // from a win32-input-mode key record
  MouseReport mouse{};
  // Key: the character U+0080-U+00FF it was typed as (key {0, 0} where code page 437 has
  // none), which an 8-bit ALT makes ALT+(value - 0x80); else 0.
  int value = 0;
  int detail = 0;
  std::string text;
  bool operator==(const InputEvent&) const = default;
};

class InputDecoder {
 public:
  struct Options {
    double escTimeout = 0.050;  // seconds a lone ESC (or unfinished ESC O / ESC [) waits
    // A bracketed paste ends at CSI 201 ~, at a mouse report, or when no byte has come for
    // this long: a paste whose end was lost must not turn all later typing into pasted text.
    double pasteIdleTimeout = 1.0;
    // A paste gives at most this many keys; the rest of it, up to its end, is dropped.
    std::size_t maxPasteLength = std::size_t{1} << 18;
    // A string sequence (OSC, DCS, APC, PM, SOS: terminal replies) is dropped up to its end
    // however its bytes are split, unless none has come for this long (and at least the ESC
    // wait): then what came of it is dropped and the bytes after it are typed input again.
    double stringIdleTimeout = 0.300;
    // A DCS or OSC reply is given whole up to this length; a longer one is dropped.
    std::size_t maxStringReply = 512;
  };
  InputDecoder() : InputDecoder(Options{}) {}
  explicit InputDecoder(Options options);

  // Takes in bytes read at time `now` (seconds) and appends every event now complete.
  // Bytes that may still begin a sequence stay buffered until more arrive or the deadline.
  void Feed(std::string_view bytes, double now, std::vector<InputEvent>& out);

  // When bytes are buffered whose meaning depends on the timeout: the time they expire.
  // Inside a paste or a string sequence: the time it ends if nothing more arrives.
  std::optional<double> Deadline() const;

  // At or after the deadline: appends what the buffered bytes mean on their own
  // (a lone ESC is the ESC key; ESC + an unfinished sequence is dropped, never typed),
  // or ends a paste or a string sequence that went quiet. Before the deadline it does
  // nothing. Feed expires stale bytes itself before it takes in new ones.
  void Expire(double now, std::vector<InputEvent>& out);

  // True while inside a bracketed paste.
  bool InPaste() const;

  // A tier that sees the keys themselves (the X server's raw key events, a key record) says
  // the Escape key went down at `now`. An ESC waiting alone for the timeout is then that key
  // at once, and so is the next lone ESC to arrive within the ESC wait: only the bytes of a
  // key nobody saw pressed wait for the timeout. Without this call the timeout decides.
  void EscapeKeyPressed(double now, std::vector<InputEvent>& out);

 private:
  enum class Mode {
    Normal,
    Overlong,  // inside a control sequence that ran past the length limit: skip the rest
    String,    // inside a string sequence: dropped up to its end
    Paste,     // inside a bracketed paste
  };

  void Process(std::vector<InputEvent>& out);
  std::optional<std::size_t> ReadNext(std::string_view bytes, std::vector<InputEvent>& out);
  std::optional<std::size_t> ReadNormal(std::string_view bytes, std::vector<InputEvent>& out);
  std::optional<std::size_t> ReadString(std::string_view bytes, std::vector<InputEvent>& out);
  std::optional<std::size_t> ReadPasted(std::string_view bytes, std::vector<InputEvent>& out);
  std::optional<std::size_t> ReadPastedEscape(std::string_view bytes);
  void AppendPasted(std::uint8_t ch, std::vector<InputEvent>& out);
  // Gives the buffered ESCs as ESC keys when as many presses were seen near their time.
  void DecideSeenEscapes(std::vector<InputEvent>& out);

  void KeepStringBytes(std::string_view body);
  void EndString(std::vector<InputEvent>& out);

  std::string buffer_;  // bytes whose meaning is not settled yet (an unfinished item)
  std::string string_;  // the string sequence read so far: introducer and body
  bool stringKept_ = false;  // a DCS or OSC within the length bound: given at its end
  double lastInput_ = 0;
  Mode mode_ = Mode::Normal;
  bool pasteAfterCr_ = false;      // the last pasted byte was CR (CR LF is one ENTER)
  std::size_t pasteLength_ = 0;    // keys the paste gave so far
  std::size_t escapePresses_ = 0;  // Escape presses seen whose ESC has not been read yet
  double lastEscapePress_ = 0;
  Options options_;
  friend struct DecoderInternals;
};

}  // namespace varquen::terminal
