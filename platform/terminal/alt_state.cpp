#include "platform/terminal/alt_state.h"

#include <algorithm>
#include <utility>

#include "platform/terminal/input_keys.h"

namespace varquen::terminal {
namespace {

bool IsPlainF10(BiosKey key, bool alt) { return !alt && key == FuncKeyCode(FuncKey::F10, 0); }

}  // namespace

void AltState::KeyArrived(BiosKey key, bool alt, double now) {
  if (IsPlainF10(key, alt)) {
    // Auto-repeat of a held F10 comes faster than the tap lasts: one tap per hold.
    const bool repeat = lastF10_ && now - *lastF10_ < kTapHold;
    lastF10_ = now;
    if (!repeat) PushTyped({EntryKind::Tap, key}, now);
    return;
  }
  const bool chord = alt && tier_ != AltTier::None;
  PushTyped({chord ? EntryKind::Chord : EntryKind::Key, key}, now);
}

void AltState::PlainKeyArrived(BiosKey key, double now) { PushTyped({EntryKind::Key, key}, now); }

void AltState::PastedKeyArrived(BiosKey key, double now) {
  if (pasted_.size() >= kMaxPastedKeys) {
    NoteDropped();
    return;
  }
  overflowing_ = false;
  pasted_.push_back(key);
  if (!queue_.empty() && queue_.back().kind == EntryKind::Paste) {
    ++queue_.back().count;
    ++generation_;
    return;
  }
  Push({EntryKind::Paste, {}, 0, 1}, now);
}

bool AltState::TakeOverflowBeep() { return std::exchange(beepDue_, false); }

void AltState::NoteDropped() {
  if (!overflowing_) beepDue_ = true;
  overflowing_ = true;
}

void AltState::SetPhysical(bool held, double now) {
  if (held == physical_) return;
  if (held) pressLatch_ = true;
  if (!held && toldHeld_ && !releaseDue_) {
    // A key behind this release was typed with ALT up: the program must know that first.
    releaseDue_ = true;
    releaseAt_ = now;
  }
  physical_ = held;
  ++generation_;
}

void AltState::MouseAlt() {
  mouseLatch_ = true;
  ++generation_;
}

bool AltState::Held(double now) {
  toldHeld_ = HeldNow(now);
  return toldHeld_;
}

bool AltState::HeldNow(double now) {
  Expire(now);
  const bool exact = tier_ == AltTier::Exact;
  const bool physical =
      (exact && (physical_ || pressLatch_)) || (tier_ != AltTier::None && mouseLatch_);
  if (pressLatch_ || mouseLatch_) ++generation_;
  pressLatch_ = mouseLatch_ = false;
  if (releaseDue_) {
    // The query right after a virtual release sees ALT up, before any next virtual press.
    releaseDue_ = false;
    ++generation_;
    return physical;
  }
  const bool head = HeadHoldsAlt();
  if (head && !headSeen_) {
    headSeen_ = true;
    ++generation_;
  }
  return head || holding_ || physical;
}

bool AltState::NextKey(BiosKey& key, double now) {
  Expire(now);
  if (queue_.empty()) return false;
  if (queue_.front().kind == EntryKind::Tap) {
    // Like a chord's key read, a key asked for after the tap was seen ends it: ALT goes up,
    // and the next query sees that before any key behind.
    if (headSeen_)
      Pop(now);
    else
      NoteRefusal(now);
    return false;
  }
  if (releaseDue_) {
    if (now < releaseAt_ + kChordWait) return false;
    releaseDue_ = false;  // a routine that never asks for ALT
  }
  if (queue_.front().kind == EntryKind::Chord && !HeadSeen()) {
    // The wait counts from the first time the program asked for this key, so that a slow
    // frame between its arrival and the next read does not eat it up.
    NoteRefusal(now);
    if (now < *ChordEnd()) return false;
  }
  key = TakeHeadKey(now);
  return true;
}

BiosKey AltState::TakeHeadKey(double now) {
  Entry& head = queue_.front();
  if (head.kind != EntryKind::Paste) {
    const BiosKey key = head.key;
    Pop(now);
    return key;
  }
  const BiosKey key = pasted_.front();
  pasted_.pop_front();
  if (--head.count == 0) {
    Pop(now);
  } else {
    ++generation_;
  }
  return key;
}

void AltState::NoteRefusal(double now) {
  if (!refusedAt_) refusedAt_ = now;
}

std::optional<double> AltState::NextChange() const {
  if (holding_ && queue_.empty()) return holdFrom_ + kHoldAcross;
  if (queue_.empty()) return std::nullopt;
  if (queue_.front().kind == EntryKind::Tap) return TapEnd();
  std::optional<double> next = ChordEnd();
  if (releaseDue_) next = std::min(next.value_or(releaseAt_ + kChordWait), releaseAt_ + kChordWait);
  return next;
}

std::optional<double> AltState::TapEnd() const {
  if (headSeen_) return headSince_ + kTapHold;
  // Nobody asks for ALT, but keys wait behind the tap and are asked for: let them through.
  if (queue_.size() > 1 && refusedAt_) return *refusedAt_ + kChordWait;
  return std::nullopt;
}

std::optional<double> AltState::ChordEnd() const {
  if (queue_.front().kind != EntryKind::Chord || HeadSeen() || !refusedAt_) return std::nullopt;
  return *refusedAt_ + kChordWait;
}

std::size_t AltState::PendingKeys() const {
  const auto typed = [](const Entry& e) {
    return e.kind == EntryKind::Key || e.kind == EntryKind::Chord;
  };
  return static_cast<std::size_t>(std::count_if(queue_.begin(), queue_.end(), typed)) +
         pasted_.size();
}

// At most maxKeys_ typed entries and one Paste entry between each two of them: cheap to count.
std::size_t AltState::TypedEntries() const {
  return static_cast<std::size_t>(std::count_if(
      queue_.begin(), queue_.end(), [](const Entry& e) { return e.kind != EntryKind::Paste; }));
}

void AltState::PushTyped(Entry entry, double now) {
  if (TypedEntries() >= maxKeys_) {  // a full type-ahead drops the newest, as a BIOS does
    NoteDropped();
    return;
  }
  overflowing_ = false;
  Push(entry, now);
}

void AltState::Push(Entry entry, double now) {
  if (queue_.empty()) {
    headSince_ = now;
    headSeen_ = false;
    refusedAt_.reset();
  }
  entry.at = now;
  queue_.push_back(entry);
  ++generation_;
}

void AltState::Pop(double now) {
  // A press no query saw needs no release seen either.
  const Entry& head = queue_.front();
  if (head.kind == EntryKind::Chord && HeadSeen() && tier_ == AltTier::Emulated) {
    holding_ = true;  // the next ALT+key may belong to the same hold
    holdFrom_ = head.at;
    holdSince_ = now;
  } else if (HeadHoldsAlt() && HeadSeen()) {
    releaseDue_ = true;
    releaseAt_ = now;
  }
  queue_.pop_front();
  headSince_ = now;
  headSeen_ = false;
  refusedAt_.reset();
  ++generation_;
}

void AltState::Expire(double now) {
  while (TapExpired(now)) Pop(now);
  ExpireHold(now);
}

// The hold goes on through an ALT+key that came in time; a plain key, a tap, or the time
// passing without one ends it, and the program sees ALT up before anything behind.
void AltState::ExpireHold(double now) {
  if (!holding_) return;
  const double end = holdFrom_ + kHoldAcross;
  const bool nextInTime =
      !queue_.empty() && queue_.front().kind == EntryKind::Chord && queue_.front().at < end;
  if (nextInTime || (queue_.empty() && now < end)) return;
  // The release counts from when it happened, not from when a read noticed it.
  const double endedAt = std::max(holdSince_, queue_.empty() ? end : queue_.front().at);
  holding_ = false;
  releaseDue_ = true;
  releaseAt_ = std::min(now, endedAt);
  ++generation_;
}

bool AltState::HeadHoldsAlt() const {
  return !queue_.empty() &&
         (queue_.front().kind == EntryKind::Chord || queue_.front().kind == EntryKind::Tap);
}

bool AltState::TapExpired(double now) const {
  if (queue_.empty() || queue_.front().kind != EntryKind::Tap) return false;
  const std::optional<double> end = TapEnd();
  return end && now >= *end;
}

}  // namespace varquen::terminal
