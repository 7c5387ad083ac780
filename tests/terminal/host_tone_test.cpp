// Tones on the terminal: back-to-back scheduling, the bell and silence.
#include <gtest/gtest.h>

#include <string>

#include "platform/terminal/tone_output.h"

namespace varquen::terminal {
namespace {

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
  EXPECT_DOUBLE_EQ(tone.Play(440, 0.1, 1.0), 1.1);
  EXPECT_DOUBLE_EQ(tone.Play(440, 0.1, 2.0), 2.1);
  // Asked for before the previous one ended: it follows it.
  EXPECT_DOUBLE_EQ(tone.Play(440, 0.1, 2.05), 2.2);
}

TEST(HostTone, BellRingsOncePerRunOfTones) {
  std::string written;
  BellTone bell([&written](std::string_view bytes) { written += bytes; });
  double now = 0;
  for (int i = 0; i < 20; ++i) now = bell.Play(800 + 10 * i, 0.01, now);  // a sound effect
  EXPECT_EQ(written, "\a");
  bell.Play(1000, 0.0137, now + 0.5);  // the next beep, half a second later
  EXPECT_EQ(written, "\a\a");
}

TEST(HostTone, SettingsChooseARealisationWithFallbacks) {
  struct Case {
    SoundChoice choice;
    std::string_view name;
  } cases[] = {
      {SoundChoice::Auto, "bell"}, {SoundChoice::Bell, "bell"},    {SoundChoice::Pulse, "bell"},
      {SoundChoice::Alsa, "bell"}, {SoundChoice::Console, "bell"}, {SoundChoice::Off, "off"},
      {SoundChoice::Wav, "off"},
  };
  for (const Case& c : cases) {
    std::string written;
    auto tone = MakeToneOutput(c.choice, [&written](std::string_view b) { written += b; });
    EXPECT_EQ(tone->Name(), c.name) << SoundName(c.choice);
    tone->Play(1000, 0.1, 0);
    EXPECT_EQ(written, c.name == "bell" ? "\a" : "") << SoundName(c.choice);
  }
}

}  // namespace
}  // namespace varquen::terminal
