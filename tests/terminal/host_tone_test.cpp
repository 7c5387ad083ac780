// Tones on the terminal: back-to-back scheduling, the bell and silence.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/terminal/tone_output.h"

namespace varquen::terminal {
namespace {

// Each tone must start at the end of the previous one, not at the slightly later time of the call.
// Starting from `now` would add 0.4 ms at each of the 70 joins, 28 ms in all, far outside the
// tolerance, which only allows for rounding.
TEST(HostTone, BackToBackTonesKeepTheirExactCumulativeLength) {
  SilentTone tone;
  double now = 10.0;
  double end = 0;
  for (int i = 0; i < 71; ++i) {
    end = tone.Play(1000, 0.00275, now);
    now = end + 0.0004;  // each call comes back a little late
  }
  EXPECT_NEAR(end, 10.0 + 71 * 0.00275, 1e-9);
}

TEST(HostTone, AToneAfterAPauseStartsWhenAskedFor) {
  SilentTone tone;
  // The first tone ends at 1.1 and the next is asked for at 2.0. A gap of 0.9 s is a real pause,
  // unlike the 0.4 ms above, so the tone ends at 2.0 + 0.1.
  EXPECT_DOUBLE_EQ(tone.Play(440, 0.1, 1.0), 1.1);
  EXPECT_DOUBLE_EQ(tone.Play(440, 0.1, 2.0), 2.1);
  // Asked for before the previous one ended: it follows it.
  EXPECT_DOUBLE_EQ(tone.Play(440, 0.1, 2.05), 2.2);
}

TEST(HostTone, BellRingsOncePerRunOfTones) {
  // The bell's sink refers to this string, so it is declared first and outlives the bell.
  std::string written;
  BellTone bell([&written](std::string_view bytes) { written += bytes; });
  double now = 0;
  // Each tone is asked for exactly when the previous one ends, so all 20 form one run and ring
  // once.
  for (int i = 0; i < 20; ++i) now = bell.Play(800 + 10 * i, 0.01, now);  // a sound effect
  EXPECT_EQ(written, "\a");
  bell.Play(1000, 0.0137, now + 0.5);  // the next beep, half a second later
  EXPECT_EQ(written, "\a\a");
}

// A set SSH_CONNECTION leaves only the bell, but a PULSE_SERVER beside it brings back the full
// local order.
TEST(HostTone, AutoTriesRealAudioFirstButOverSshOnlyTheBell) {
  using C = SoundChoice;
  const std::vector<C> local = {C::Pulse, C::Alsa, C::Console, C::Bell};
  struct Case {
    std::map<std::string, std::string> env;
    std::vector<C> order;
  } cases[] = {
      {{}, local},
      {{{"SSH_CONNECTION", "10.0.0.1 5000 10.0.0.2 22"}}, {C::Bell}},
      {{{"SSH_CONNECTION", "10.0.0.1 5000 10.0.0.2 22"}, {"PULSE_SERVER", "tcp:localhost:4713"}},
       local},
      {{{"SSH_CONNECTION", ""}}, local},  // set but empty does not count
  };
  for (const Case& c : cases) {
    const EnvLookup env = [&c](const char* name) -> std::optional<std::string> {
      const auto it = c.env.find(name);
      if (it == c.env.end()) return std::nullopt;
      return it->second;
    };
    EXPECT_EQ(AutoOrder(env), c.order) << c.env.size();
  }
}

TEST(HostTone, ANamedRealisationThatCannotSoundIsSilence) {
  struct Case {
    SoundChoice choice;
    std::string_view name, bytes, described;
  } cases[] = {
      {SoundChoice::Bell, "bell", "\a", "bell"},
      {SoundChoice::Off, "off", "", "off"},
      {SoundChoice::Console, "off", "", "off (console cannot sound)"},  // no VT here
  };
  for (const Case& c : cases) {
    std::string written;
    // The lookup finds no variables, so the environment of the test machine does not affect the
    // result. The sink collects what this case writes, in a string that is new for each row.
    const ToneContext context{[](const char*) { return std::optional<std::string>(); }, -1,
                              [&written](std::string_view b) { written += b; }};
    auto tone = MakeToneOutput(c.choice, "", context);
    EXPECT_EQ(tone->Name(), c.name) << SoundName(c.choice);
    // The description takes both the choice asked for and the output obtained. That is how a
    // console that fell back to silence differs from a plain "off", although both outputs have the
    // same name.
    EXPECT_EQ(DescribeToneOutput(c.choice, *tone), c.described);
    EXPECT_DOUBLE_EQ(tone->Play(1000, 0.1, 5.0), 5.1) << "silence keeps the tone's length";
    EXPECT_EQ(written, c.bytes) << SoundName(c.choice);
  }
}

}  // namespace
}  // namespace varquen::terminal
