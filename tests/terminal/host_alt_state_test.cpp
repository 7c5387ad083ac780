// The type-ahead and the three ALT tiers, with time passed in.
#include <gtest/gtest.h>

#include <vector>

#include "platform/terminal/alt_state.h"

namespace varquen::terminal {
namespace {

constexpr BiosKey kAltO{0, 24}, kAltS{0, 31}, kF10{0, 68}, kLetterS{'s', 31}, kLetterA{'a', 30};

// The next key, or nothing.
std::optional<BiosKey> Read(AltState& alt, double now) {
  BiosKey key;
  if (!alt.NextKey(key, now)) return std::nullopt;
  return key;
}

TEST(HostAltState, EmulatedChordHoldsAltFromArrivalUntilAWhileAfter) {
  AltState alt(AltTier::Emulated);
  alt.KeyArrived(kAltO, true, 1.0);
  EXPECT_FALSE(Read(alt, 1.0)) << "readable before any query saw ALT held";
  EXPECT_TRUE(alt.Held(1.0));
  EXPECT_TRUE(alt.Held(1.0));
  const auto key = Read(alt, 1.0);
  ASSERT_TRUE(key);
  EXPECT_EQ(*key, kAltO);
  EXPECT_TRUE(alt.Held(1.0)) << "a next ALT+key may come in the same hold";
  ASSERT_TRUE(alt.NextChange());
  EXPECT_DOUBLE_EQ(*alt.NextChange(), 1.0 + AltState::kHoldAcross);
  EXPECT_TRUE(alt.Held(1.0 + AltState::kHoldAcross * 0.9));
  EXPECT_FALSE(alt.Held(1.0 + AltState::kHoldAcross));
  EXPECT_FALSE(alt.NextChange());
}

TEST(HostAltState, ChordBecomesReadableUnseenAWhileAfterItWasFirstAskedFor) {
  AltState alt(AltTier::Emulated);
  alt.KeyArrived(kAltO, true, 1.0);
  // A slow frame between arrival and the first read does not count.
  EXPECT_FALSE(Read(alt, 2.0));
  EXPECT_FALSE(Read(alt, 2.0 + AltState::kChordWait * 0.9));
  const auto key = Read(alt, 2.0 + AltState::kChordWait);
  ASSERT_TRUE(key);
  EXPECT_EQ(*key, kAltO);
  // Nobody saw it pressed, so the key behind it needs no release seen.
  alt.KeyArrived(kLetterS, false, 2.1);
  EXPECT_TRUE(Read(alt, 2.1));
}

TEST(HostAltState, KeysBehindAChordWaitUntilAQuerySawAltUp) {
  AltState alt(AltTier::Emulated);
  alt.KeyArrived(kAltO, true, 0);
  alt.KeyArrived(kLetterS, false, 0);  // ESC o s in one read
  EXPECT_EQ(alt.PendingKeys(), 2u);
  EXPECT_TRUE(alt.Held(0));
  EXPECT_TRUE(Read(alt, 0));
  EXPECT_FALSE(Read(alt, 0)) << "the program has not seen ALT go up yet";
  EXPECT_FALSE(alt.Held(0));
  const auto key = Read(alt, 0);
  ASSERT_TRUE(key);
  EXPECT_EQ(*key, kLetterS);
  // A routine that never asks for ALT gets the key after the wait all the same.
  alt.KeyArrived(kAltO, true, 1);
  alt.KeyArrived(kLetterS, false, 1);
  EXPECT_TRUE(alt.Held(1));
  EXPECT_TRUE(Read(alt, 1));
  EXPECT_FALSE(Read(alt, 1 + AltState::kChordWait * 0.9));
  EXPECT_TRUE(Read(alt, 1 + AltState::kChordWait));
}

// The three ways a second letter can follow ALT+O: ALT held over both, ALT released before a
// plain S, and a second ALT press after a pause. `pressesSeen` counts the rises of ALT that
// the program's queries see; `heldWithSecond` is what the query just before the second key
// is read answers.
TEST(HostAltState, AltKeysInQuickSuccessionAreOneHold) {
  struct Case {
    const char* what;
    BiosKey second;
    bool secondAlt;
    double secondAt;
    int pressesSeen;
    bool heldWithSecond;
  } cases[] = {
      {"ALT+O ALT+S", kAltS, true, 0.3, 1, true},
      {"ALT+O then S", kLetterS, false, 0.3, 1, false},
      {"ALT+O, a pause, ALT+S", kAltS, true, 0.3 + AltState::kHoldAcross, 2, true},
      {"ALT+O ALT+S in one read", kAltS, true, 0.0, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AltState alt(AltTier::Emulated);
    int presses = 0;
    bool was = false, held = false;
    // A polling program: asks for ALT, then for a key, every millisecond.
    auto poll = [&](double now) {
      held = alt.Held(now);
      if (held && !was) ++presses;
      was = held;
      return Read(alt, now);
    };
    alt.KeyArrived(kAltO, true, 0.0);
    double now = 0;
    std::optional<BiosKey> key;
    while (!(key = poll(now))) now += 0.001;
    EXPECT_EQ(*key, kAltO);
    for (now += 0.001; now < c.secondAt; now += 0.001) EXPECT_FALSE(poll(now));
    if (c.secondAt == 0.0) now = 0.0;
    alt.KeyArrived(c.second, c.secondAlt, now);
    while (!(key = poll(now))) now += 0.001;
    EXPECT_EQ(*key, c.second);
    EXPECT_EQ(held, c.heldWithSecond);
    for (int i = 0; i < 1000; ++i) poll(now += 0.001);
    EXPECT_FALSE(was) << "the hold ends";
    EXPECT_EQ(presses, c.pressesSeen);
  }
}

TEST(HostAltState, HoldAcrossKeysIsEmulatedOnly) {
  AltState alt(AltTier::Exact);
  alt.KeyArrived(kAltO, true, 0);
  EXPECT_TRUE(alt.Held(0));
  EXPECT_TRUE(Read(alt, 0));
  EXPECT_FALSE(alt.Held(0)) << "an exact tier knows that ALT is up";
}

TEST(HostAltState, F10PlaysALoneAltTapHeldUntilSeenAndTheHoldPassed) {
  AltState alt(AltTier::Emulated);
  alt.KeyArrived(kF10, false, 0);
  EXPECT_FALSE(Read(alt, 0)) << "F10 is the tap, not a key";
  EXPECT_EQ(alt.PendingKeys(), 0u);
  // Not seen for a long time: still held when first asked.
  EXPECT_TRUE(alt.Held(5.0));
  EXPECT_FALSE(alt.Held(5.0));

  alt.KeyArrived(kF10, false, 10.0);
  EXPECT_TRUE(alt.Held(10.0));
  EXPECT_TRUE(alt.Held(10.0 + AltState::kTapHold * 0.9));
  EXPECT_FALSE(alt.Held(10.0 + AltState::kTapHold));
}

// A menu loop asks for ALT, then for a key: the tap must go up right there, not after a hold.
TEST(HostAltState, F10TapGoesUpAtTheFirstKeyReadAfterTheFirstAltQuery) {
  AltState alt(AltTier::Emulated);
  alt.KeyArrived(kF10, false, 1.0);
  EXPECT_FALSE(Read(alt, 1.0)) << "a key read before any query leaves the tap held";
  EXPECT_TRUE(alt.Held(1.0));
  EXPECT_TRUE(alt.Held(1.0)) << "queries alone keep it held: the program may pass it on";
  EXPECT_FALSE(Read(alt, 1.0));
  EXPECT_FALSE(alt.Held(1.0)) << "released with no time passing";
  EXPECT_FALSE(alt.NextChange()) << "nothing left to wait for";
  // A key typed after F10 comes once the release has been seen.
  alt.KeyArrived(kF10, false, 2.0);
  alt.KeyArrived(kLetterA, false, 2.0);
  EXPECT_TRUE(alt.Held(2.0));
  EXPECT_FALSE(Read(alt, 2.0));
  EXPECT_FALSE(Read(alt, 2.0)) << "the release is seen first";
  EXPECT_FALSE(alt.Held(2.0));
  const auto key = Read(alt, 2.0);
  ASSERT_TRUE(key);
  EXPECT_EQ(*key, kLetterA);
}

TEST(HostAltState, AutoRepeatedF10IsOneTap) {
  AltState alt(AltTier::Emulated);
  for (double t : {0.0, 0.04, 0.08, 0.12, 0.16}) alt.KeyArrived(kF10, false, t);  // held down
  EXPECT_TRUE(alt.Held(0.2));
  EXPECT_FALSE(alt.Held(0.3));
  EXPECT_FALSE(alt.Held(0.4)) << "a repeat must not have queued a second tap";
  alt.KeyArrived(kF10, false, 1.0);  // pressed again
  EXPECT_TRUE(alt.Held(1.0));
}

TEST(HostAltState, KeysTypedAfterF10WaitForTheTapToEnd) {
  AltState alt(AltTier::Emulated);
  alt.KeyArrived(kF10, false, 0);
  alt.KeyArrived(kLetterA, false, 0.01);
  EXPECT_TRUE(alt.Held(0.02));
  EXPECT_FALSE(Read(alt, 0.05));
  EXPECT_FALSE(alt.Held(0.1));  // the tap ends, and this query sees it
  const auto key = Read(alt, 0.1);
  ASSERT_TRUE(key);
  EXPECT_EQ(*key, kLetterA);
  // When nobody asks for ALT, the unseen tap lets waiting keys through a little later.
  alt.KeyArrived(kF10, false, 1.0);
  alt.KeyArrived(kLetterA, false, 1.0);
  EXPECT_FALSE(Read(alt, 1.0));
  EXPECT_FALSE(Read(alt, 1.0 + AltState::kChordWait * 0.9));
  EXPECT_TRUE(Read(alt, 1.0 + AltState::kChordWait));
}

TEST(HostAltState, ExactTierFollowsTheReportedKeys) {
  AltState alt(AltTier::Exact);
  alt.SetPhysical(true, 0);
  EXPECT_TRUE(alt.Held(0));
  alt.KeyArrived(kAltO, true, 0.01);
  EXPECT_TRUE(alt.Held(0.01));
  EXPECT_TRUE(Read(alt, 0.01));
  EXPECT_TRUE(alt.Held(0.02)) << "still physically held after the key";
  EXPECT_TRUE(alt.Held(0.50));
  alt.SetPhysical(false, 0);
  EXPECT_FALSE(alt.Held(0.6));
  // A release without a press is harmless.
  alt.SetPhysical(false, 0);
  EXPECT_FALSE(alt.Held(0.7));
}

// A key typed after a release the program has not yet seen must not read as typed with ALT.
TEST(HostAltState, ExactReleaseIsSeenBeforeTheKeysBehindIt) {
  AltState alt(AltTier::Exact);
  alt.SetPhysical(true, 0);
  EXPECT_TRUE(alt.Held(0));
  alt.SetPhysical(false, 0.1);
  alt.KeyArrived(kLetterA, false, 0.1);
  EXPECT_FALSE(Read(alt, 0.1)) << "waits for the release to be seen";
  EXPECT_FALSE(alt.Held(0.1));
  EXPECT_TRUE(Read(alt, 0.1));
  // A routine that never asks for ALT gets the key a little later.
  alt.SetPhysical(true, 1);
  EXPECT_TRUE(alt.Held(1));
  alt.SetPhysical(false, 1.1);
  alt.KeyArrived(kLetterA, false, 1.1);
  EXPECT_FALSE(Read(alt, 1.1 + AltState::kChordWait * 0.9));
  EXPECT_TRUE(Read(alt, 1.1 + AltState::kChordWait));
}

TEST(HostAltState, ExactTapWithinOnePollIsStillSeenOnce) {
  AltState alt(AltTier::Exact);
  alt.SetPhysical(true, 0);
  alt.SetPhysical(false, 0);
  EXPECT_TRUE(alt.Held(0));
  EXPECT_FALSE(alt.Held(0));
}

TEST(HostAltState, NoneTierNeverHoldsAltButForF10) {
  AltState alt(AltTier::None);
  alt.KeyArrived(kAltO, true, 0);
  alt.SetPhysical(true, 0);
  alt.MouseAlt();
  EXPECT_FALSE(alt.Held(0));
  const auto key = Read(alt, 0);
  ASSERT_TRUE(key) << "ALT+O is an ordinary key then";
  EXPECT_EQ(*key, kAltO);
  alt.KeyArrived(kF10, false, 1);
  EXPECT_TRUE(alt.Held(1));
}

TEST(HostAltState, MouseReportAltBitReadsAsHeldOnce) {
  AltState alt(AltTier::Emulated);
  alt.MouseAlt();
  EXPECT_TRUE(alt.Held(0));
  EXPECT_FALSE(alt.Held(0));
}

TEST(HostAltState, NextChangeNamesTheTimeThatAloneChangesAnAnswer) {
  AltState alt(AltTier::Emulated);
  EXPECT_FALSE(alt.NextChange());
  alt.KeyArrived(kAltO, true, 1.0);
  EXPECT_FALSE(alt.NextChange()) << "not asked for yet";
  Read(alt, 1.5);
  ASSERT_TRUE(alt.NextChange());
  EXPECT_DOUBLE_EQ(*alt.NextChange(), 1.5 + AltState::kChordWait);
  alt.Held(1.5);
  EXPECT_FALSE(alt.NextChange()) << "seen: readable now, nothing waits for time";
  Read(alt, 1.5);
  alt.Held(1.5);
  alt.KeyArrived(kF10, false, 2.0);
  EXPECT_FALSE(alt.NextChange()) << "an unseen tap with nothing behind it waits for a query";
  alt.Held(2.0);
  ASSERT_TRUE(alt.NextChange());
  EXPECT_DOUBLE_EQ(*alt.NextChange(), 2.0 + AltState::kTapHold);
}

TEST(HostAltState, RepeatedQueriesWithNothingNewLeaveTheGenerationAlone) {
  AltState alt(AltTier::Exact);
  alt.SetPhysical(true, 0);
  alt.Held(0);
  const auto generation = alt.Generation();
  for (int i = 0; i < 5; ++i) alt.Held(0.1 * i);
  EXPECT_EQ(alt.Generation(), generation) << "an idle program would never be let sleep";
  alt.KeyArrived(kLetterA, false, 1);
  EXPECT_NE(alt.Generation(), generation);
}

BiosKey Letter(std::size_t i) { return BiosKey{static_cast<std::uint8_t>('a' + i % 26), 0}; }

// What the type-ahead gives now, in order.
std::vector<BiosKey> ReadAll(AltState& alt, double now) {
  std::vector<BiosKey> keys;
  while (const auto key = Read(alt, now)) keys.push_back(*key);
  return keys;
}

TEST(HostAltState, FullTypeAheadKeepsTheOldestKeysAndBeepsOncePerBurst) {
  AltState alt(AltTier::Emulated);
  EXPECT_FALSE(alt.TakeOverflowBeep());
  for (std::size_t i = 0; i < 40; ++i) alt.KeyArrived(Letter(i), false, 0);
  EXPECT_EQ(alt.PendingKeys(), AltState::kMaxKeys);
  EXPECT_TRUE(alt.TakeOverflowBeep());
  EXPECT_FALSE(alt.TakeOverflowBeep()) << "one beep for the whole burst";
  ASSERT_TRUE(Read(alt, 0));  // 'a' read: room for one more
  alt.KeyArrived(BiosKey{'!', 0}, false, 1);
  EXPECT_FALSE(alt.TakeOverflowBeep());
  alt.KeyArrived(BiosKey{'?', 0}, false, 1);
  EXPECT_TRUE(alt.TakeOverflowBeep()) << "a new burst";
  const auto keys = ReadAll(alt, 1);
  ASSERT_EQ(keys.size(), AltState::kMaxKeys);
  EXPECT_EQ(keys.front(), Letter(1));
  EXPECT_EQ(keys[13], Letter(14));
  EXPECT_EQ(keys.back(), (BiosKey{'!', 0}));
  // chords, taps and wheel keys are keys of the type-ahead too
  for (std::size_t i = 0; i < AltState::kMaxKeys; ++i) alt.PlainKeyArrived(Letter(i), 2);
  alt.KeyArrived(kAltO, true, 2);
  EXPECT_TRUE(alt.TakeOverflowBeep());
}

TEST(HostAltState, APasteIsItsOwnStreamReadInItsPlace) {
  AltState alt(AltTier::Emulated);
  alt.KeyArrived(BiosKey{'<', 0}, false, 0);
  for (std::size_t i = 0; i < 10000; ++i) alt.PastedKeyArrived(Letter(i), 0);
  // typed after the paste: after it, and bounded on their own
  for (std::size_t i = 0; i < 20; ++i) alt.KeyArrived(BiosKey{'>', 0}, false, 0);
  EXPECT_TRUE(alt.TakeOverflowBeep());
  EXPECT_EQ(alt.PendingKeys(), 10000 + AltState::kMaxKeys);
  const auto keys = ReadAll(alt, 0);
  ASSERT_EQ(keys.size(), 10000 + AltState::kMaxKeys);
  EXPECT_EQ(keys.front(), (BiosKey{'<', 0}));
  for (std::size_t i = 0; i < 10000; ++i) ASSERT_EQ(keys[i + 1], Letter(i)) << i;
  EXPECT_EQ(keys.back(), (BiosKey{'>', 0}));
  EXPECT_EQ(alt.PendingKeys(), 0u);
}

TEST(HostAltState, PastedKeysWaitBehindAChordUntilAltIsSeenUp) {
  AltState alt(AltTier::Emulated);
  alt.KeyArrived(kAltO, true, 0);
  alt.PastedKeyArrived(kLetterS, 0);
  EXPECT_TRUE(alt.Held(0));
  EXPECT_EQ(Read(alt, 0), kAltO);
  EXPECT_FALSE(Read(alt, 0)) << "the paste is plain text: ALT goes up first";
  EXPECT_FALSE(alt.Held(0));
  EXPECT_EQ(Read(alt, 0), kLetterS);
}

TEST(HostAltState, APasteStreamBeyondItsBoundIsCutWithABeep) {
  AltState alt(AltTier::Emulated);
  for (std::size_t i = 0; i < AltState::kMaxPastedKeys + 3; ++i) alt.PastedKeyArrived(Letter(i), 0);
  EXPECT_EQ(alt.PendingKeys(), AltState::kMaxPastedKeys);
  EXPECT_TRUE(alt.TakeOverflowBeep());
  EXPECT_FALSE(alt.TakeOverflowBeep());
}

}  // namespace
}  // namespace varquen::terminal
