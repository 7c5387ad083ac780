// Before a host is bound, a routine that waits for input or shows the screen stops the program
// with one message instead of polling nothing for ever.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <varquen/console/keyboard.h>
#include <varquen/console/mouse.h>
#include <varquen/console/text_screen.h>
#include <varquen/console/timing.h>
#include <varquen/dialogs/dialog_lines.h>
#include <varquen/dialogs/input_box.h>
#include <varquen/dialogs/message_box.h>

namespace varquen {
namespace {

TEST(NoHost, AWaitingRoutineStopsWithOneMessage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const struct {
    const char* name;
    std::function<void()> call;
  } routines[] = {
      {"ReadKey", [] { ReadKey(); }},
      {"AltKeyDown", [] { AltKeyDown(); }},
      {"MousePoll", [] { MousePoll(); }},
      {"Pause", [] { Pause(1); }},
      {"Tone", [] { Tone(440, 1); }},
      {"MessageBox", [] { MessageBox(DialogLines(1, {"hello"})); }},
      {"InputBox",
       [] {
         std::string text;
         InputBox("Name:", text, 10, 32, 126);
       }},
  };
  for (const auto& routine : routines)
    EXPECT_EXIT(routine.call(), testing::ExitedWithCode(1),
                "^varquen: the keyboard, the mouse or the screen was used before a host was set "
                "up; run the program's body through RunTerminalProgram[^\n]*\n$")
        << routine.name;
}

TEST(NoHost, DrawingIntoScreenMemoryNeedsNoHost) {
  Locate(1, 1);
  PrintText("drawn");
  EXPECT_EQ(ScreenCharAt(1, 1), 'd');
}

}  // namespace
}  // namespace varquen
