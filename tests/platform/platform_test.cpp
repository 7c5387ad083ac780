// The CP437 table and the scripted host's own guarantees.
#include <gtest/gtest.h>

#include <set>

#include <varquen/platform/cp437.h>
#include <varquen/platform/mouse_driver.h>
#include <varquen/testing/scripted_host.h>

namespace varquen {
namespace {

TEST(Cp437, EveryCodeIsADistinctPrintableGlyphAndMapsBack) {
  std::set<char32_t> seen;
  // Code 0 is left out. Codes below 32 must have distinct glyphs too, but only those from 32 up
  // are required to map back.
  for (int code = 1; code < 256; ++code) {
    const char32_t u = Cp437ToUnicode(static_cast<std::uint8_t>(code));
    EXPECT_GE(u, 0x20u) << code;
    EXPECT_NE(u, 0x7Fu) << code;
    EXPECT_TRUE(seen.insert(u).second) << "duplicate glyph for " << code;
    if (code >= 32) {
      EXPECT_EQ(UnicodeToCp437(u), code) << code;
    }
  }
  EXPECT_EQ(Cp437ToUnicode(7), U'•');
  EXPECT_EQ(Cp437ToUnicode(196), U'─');
  EXPECT_EQ(Cp437ToUnicode(254), U'■');
  EXPECT_EQ(UnicodeToCp437(U'é'), 130);
  EXPECT_EQ(UnicodeToCp437(U'€'), -1);
  EXPECT_EQ(Cp437ToUtf8("\xC9\xCD\xBB"), "╔═╗");
}

TEST(Cp437, Utf8StringsBecomeCp437AndBack) {
  struct Case {
    std::string utf8, cp437;
  } cases[] = {
      {"Größe ─",
       "Gr\x94\xE1"
       "e \xC4"},
      {"plain\tkeys\r", "plain\tkeys\r"},     // controls stay controls
      {"€ and \xF0\x9F\x98\x80", "? and ?"},  // no glyph: one '?' per character
      {"\xC3", "?"},                          // cut short
      {"a\xFF"
       "b\xC3(",
       "a?b?("},  // a broken byte never eats the next
  };
  // A character without a glyph gives one '?', and so does a broken byte: in "b\xC3(" the lead
  // byte has no continuation, so it becomes '?' and the bracket is read afresh.
  for (const Case& c : cases) EXPECT_EQ(Cp437(c.utf8), c.cp437) << c.utf8;
  EXPECT_EQ(Cp437ToUtf8("Gr\x94\xE1"
                        "e \xC9\xCD\xBB"),
            "Größe ╔═╗");
  EXPECT_EQ(Cp437(Cp437ToUtf8("\xB0\xB1\xB2\xDB")), "\xB0\xB1\xB2\xDB");
}

TEST(ScriptedHost, HangGuardThrowsWithAScreenDump) {
  ScriptedHost host(Script().Idle(2), {.pollsAfterScript = 10});
  try {
    for (int i = 0; i < 100; ++i) host.Poll();
    FAIL() << "no throw";
  } catch (const ScriptExhausted& e) {
    EXPECT_NE(std::string(e.what()).find("cursor"), std::string::npos);
  }
  // Two idle polls and the ten allowed after the script pass; the thirteenth throws and is still
  // counted.
  EXPECT_EQ(host.Polls(), 13);
}

TEST(ScriptedHost, TimeIsVirtualAndTonesAreLogged) {
  ScriptedHost host;
  host.Tone(1000, 0.25);
  host.Pause(0.1);
  host.Tone(440, 18.2);
  ASSERT_EQ(host.Tones().size(), 2u);
  // Tone lengths are in ticks of 1/18.2 s and pauses in seconds: the first tone lasts about 0.0137
  // s, the second starts at about 0.1137 s and, being 18.2 ticks long, ends one second later.
  EXPECT_DOUBLE_EQ(host.Tones()[1].at, 0.25 / 18.2 + 0.1);
  EXPECT_DOUBLE_EQ(host.Clock(), 0.25 / 18.2 + 0.1 + 1.0);
}

TEST(ScriptedHost, WaitKeysReadHoldsTheScriptUntilTheKeyIsTaken) {
  // Braces make a two-character string, a zero and scan code 24; with parentheses the zero would
  // be a count and the string empty.
  ScriptedHost host(Script().AltChord(std::string{'\0', 24}));
  host.Poll();  // ALT down
  host.Poll();  // key typed
  host.Poll();
  host.Poll();
  EXPECT_EQ(host.ShiftFlags(), 8);
  BiosKey key;
  ASSERT_TRUE(host.NextKey(key));
  EXPECT_EQ(key.scan, 24);
  host.Poll();  // waiting step passes
  host.Poll();  // ALT up
  EXPECT_EQ(host.ShiftFlags(), 0);
}

}  // namespace
}  // namespace varquen

namespace varquen {
namespace {

// Reading the status or the release information counts as asking; a new press or release after
// that is unseen again until the next question.
TEST(MouseDriver, AButtonChangeCountsAsSeenOnlyOnceTheProgramAsks) {
  MouseDriver driver;
  driver.Reset();
  EXPECT_TRUE(driver.ChangeObserved());
  driver.MoveTo(100, 50);
  EXPECT_TRUE(driver.ChangeObserved());  // motion alone is not a change to hold back
  driver.ButtonDown(0);
  EXPECT_FALSE(driver.ChangeObserved());
  EXPECT_EQ(driver.Status().buttons, 1);
  EXPECT_TRUE(driver.ChangeObserved());
  driver.ButtonUp(0);
  EXPECT_FALSE(driver.ChangeObserved());
  EXPECT_EQ(driver.ReleaseInfo(0).count, 1);
  EXPECT_TRUE(driver.ChangeObserved());
}

}  // namespace
}  // namespace varquen
