// The type-ahead buffer and the ALT state of the terminal host, with time passed in.
//
// A terminal reports ALT in one of three ways (tiers):
//   exact     the terminal reports ALT presses and releases (kitty keyboard protocol), or the
//             Linux console's shift state is read at every query;
//   emulated  only ALT-modified keys arrive (ESC o): each is played as ALT down -> key -> ALT up,
//             and ALT+keys that follow one another closely with no plain key between are
//             one hold (ALT held over O then S);
//   none      ALT never reads as held, but for the F10 tap.
// In every tier F10 plays a lone ALT tap (CUA's menu key): ALT held until a query has seen it
// and the program then asks for a key. Every virtual press is seen by at least one ALT query
// before its release, so that a polling program cannot miss it.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include <varquen/platform/host.h>

namespace varquen::terminal {

enum class AltTier { Exact, Emulated, None };

class AltState {
 public:
  // An ALT key no query has seen becomes readable this long after it was first asked for.
  static constexpr double kChordWait = 0.030;
  // A seen F10 tap ends when the program next asks for a key, or after this for a program
  // that never does; F10s closer together than this are one key's auto-repeat.
  static constexpr double kTapHold = 0.100;
  // Emulated tier: after an ALT+key is read, ALT stays held this long from its arrival (about a
  // key-repeat delay), and longer while further ALT+keys come each within it of the last; a
  // plain key ends the hold at once.
  static constexpr double kHoldAcross = 0.500;
  // The type-ahead holds 15 keys unless set otherwise, as a PC's BIOS does; the 16th finds it
  // full and is dropped, so that the program is never more than a moment behind the keyboard.
  static constexpr std::size_t kMaxKeys = 15;
  // Pasted keys not yet read: their own stream, beyond the type-ahead's bound.
  static constexpr std::size_t kMaxPastedKeys = std::size_t{1} << 18;

  explicit AltState(AltTier tier = AltTier::Emulated) : tier_(tier) {}

  // The most keys the type-ahead holds (at least 1).
  void SetMaxKeys(std::size_t keys) { maxKeys_ = keys > 0 ? keys : 1; }

  AltTier Tier() const { return tier_; }
  void SetTier(AltTier tier) { tier_ = tier; }

  // A key for the type-ahead; `alt`: ALT was held for it (ESC o, CSI ...;3~, kitty's bit).
  void KeyArrived(BiosKey key, bool alt, double now);
  // A key that must never act on ALT (wheel keys).
  void PlainKeyArrived(BiosKey key, double now);
  // A key of pasted text: read in its place among the typed keys, but not held to their
  // bound.
  void PastedKeyArrived(BiosKey key, double now);
  // True once for each burst of keys that found the type-ahead (or the paste stream) full,
  // which the host answers with a short beep. A burst ends when a key finds room again.
  bool TakeOverflowBeep();
  // The terminal's own report of the ALT keys (exact tier). A press that no query has seen
  // still reads as held once after its release; after a release of an ALT the program was
  // told of, keys wait (for at most kChordWait) until a query has seen ALT up.
  void SetPhysical(bool held, double now);
  // What the terminal's (or the X server's) last report said of the ALT keys.
  bool PhysicallyHeld() const { return physical_; }
  // A mouse report with the ALT bit: ALT reads as held until a query has seen it.
  void MouseAlt();

  // The ALT query (shift flags bit 3); marks what it sees as seen.
  bool Held(double now);
  // The next readable key of the type-ahead.
  bool NextKey(BiosKey& key, double now);

  // When time alone next changes what Held or NextKey would answer.
  std::optional<double> NextChange() const;
  // Changes whenever a read may now answer differently; the host's idle test compares it.
  std::uint64_t Generation() const { return generation_; }
  // Keys not read yet, pasted ones included.
  std::size_t PendingKeys() const;
  // Whether the type-ahead holds anything the program has still to act on: a key, or an F10
  // tap (its release comes when the program asks for a key). Cheap at any length.
  bool InputWaiting() const { return !queue_.empty(); }

 private:
  enum class EntryKind {
    Key,
    Chord,
    Tap,
    Paste,  // the next `count` keys of the paste stream
  };
  struct Entry {
    EntryKind kind = EntryKind::Key;
    BiosKey key{};
    double at = 0;  // arrival
    std::size_t count = 0;
  };

  bool HeldNow(double now);
  void PushTyped(Entry entry, double now);
  void Push(Entry entry, double now);
  void NoteDropped();
  BiosKey TakeHeadKey(double now);
  std::size_t TypedEntries() const;
  void Pop(double now);
  void Expire(double now);
  void ExpireHold(double now);
  bool HeadSeen() const { return headSeen_ || (holding_ && toldHeld_); }
  bool HeadHoldsAlt() const;
  bool TapExpired(double now) const;
  // With a tap at the head: when it ends, from the hold or from a key waiting behind it.
  std::optional<double> TapEnd() const;
  // With an unseen chord at the head that was asked for: when it becomes readable anyway.
  std::optional<double> ChordEnd() const;
  void NoteRefusal(double now);

  AltTier tier_;
  std::size_t maxKeys_ = kMaxKeys;
  std::deque<Entry> queue_;
  std::deque<BiosKey> pasted_;  // the paste stream, in the order of the Paste entries
  bool overflowing_ = false;    // keys of this burst found no room
  bool beepDue_ = false;
  double headSince_ = 0;             // when the head entry became the head
  bool headSeen_ = false;            // a query saw the head's virtual ALT
  std::optional<double> refusedAt_;  // when the head was first asked for and held back
  bool releaseDue_ = false;          // a virtual ALT ended; the next query sees it up
  double releaseAt_ = 0;
  bool holding_ = false;  // emulated: ALT still held after an ALT+key was read
  double holdFrom_ = 0;   // the arrival of the last ALT+key of the hold
  double holdSince_ = 0;  // when that key was read
  bool physical_ = false;
  bool toldHeld_ = false;  // what the last ALT query answered
  bool pressLatch_ = false;
  bool mouseLatch_ = false;
  std::optional<double> lastF10_;
  std::uint64_t generation_ = 0;
};

}  // namespace varquen::terminal
