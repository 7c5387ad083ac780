// The demo's sound through wav:FILE: the menu driver's refusal beep, as samples.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "pty_harness.h"
#include "support/tone_analysis.h"

namespace varquen::e2e {
namespace {

TEST(DemoSound, TheMenuDriversErrorBeepIsAThousandHertzForAQuarterTick) {
  char path[] = "/tmp/varquen-beep-XXXXXX";
  // Replaces the X's in path with a unique name and creates the file, so path is final before it
  // goes into the environment.
  const int fd = ::mkstemp(path);
  ASSERT_GE(fd, 0);
  ::close(fd);
  PtyProgram demo({BinaryPath("varquen-demo")},
                  TestEnvironment({std::string("VARQUEN_SOUND=wav:") + path}));
  ASSERT_TRUE(demo.WaitForText("Varquen Test/Example Program")) << demo.ScreenText();
  demo.Send("\r");
  ASSERT_TRUE(demo.WaitForText("F8 to End Demo")) << demo.ScreenText();
  // The literal is split because "\x1be" would be read as one hex escape that takes in the e.
  demo.Send(
      "\x1b"
      "e");  // ALT+E: the Edit menu, its first item Undo unavailable
  ASSERT_TRUE(demo.WaitForText("Undo")) << demo.ScreenText();
  demo.Send("\r");  // refused with the beep
  demo.Drain(0.2);
  demo.Send("\x1b");
  // The pause keeps the lone ESC apart from the one that begins the F8 sequence.
  demo.Drain(0.2);
  demo.Send("\x1b[19~");  // F8, then OK
  ASSERT_TRUE(demo.WaitForText("Exit to DOS ?")) << demo.ScreenText();
  demo.Send("\r");
  // The samples are read only after the program has ended.
  const std::optional<int> status = demo.WaitExit();
  ASSERT_TRUE(status && WIFEXITED(*status)) << demo.ScreenText();

  std::string why;
  const auto wav = testing::ReadWav(path, &why);
  ::unlink(path);
  ASSERT_TRUE(wav) << why;
  const std::vector<testing::ToneSpec> beep = {{1000, 0.25}};
  const std::span<const std::int16_t> samples(wav->data);
  // At 48000 samples and 18.2 ticks a second, 0.25 ticks make 0.25 * 48000 / 18.2, about 659
  // samples.
  EXPECT_EQ(samples.size(), 659u) << "0.25 ticks at " << wav->rate << " samples a second";
  EXPECT_EQ(testing::CompareWithTones(samples, wav->rate, beep), "");
  EXPECT_NEAR(testing::MeasuredFrequency(samples, wav->rate, 0, samples.size()), 1000, 10);
}

}  // namespace
}  // namespace varquen::e2e
