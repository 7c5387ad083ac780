// The real varquen-demo in a pseudo-terminal: its start screen, a menu choice by ALT and by
// the mouse with the toggle it switches, the exit confirmation, its exit status and the
// terminal it leaves behind.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <memory>
#include <string>

#include "pty_harness.h"

namespace varquen::e2e {
namespace {

constexpr char kF8[] = "\x1b[19~", kAltO[] = "\x1bo";
constexpr int kVgaBlue = 0x0000AA, kVgaWhite = 0xFFFFFF, kVgaGrey = 0xAAAAAA, kVgaBlack = 0x000000,
              kVgaCyan = 0x00AAAA;

// The desktop rows as the start screen shows them, first row 1.
const char* const kStartRows[] = {
    "   File     Edit      View     Search     Run      Debug     Calls     Options  ",
    "┌──────────────────────────── DEMONSTRATION.BAS ───────────────────────────────┐",
    "│                          Varquen II Demo Program                             ↑",
    "│                                                                              ▓",
    "│Welcome to Varquen, a Text Mode GUI (Graphical User Interface) for            ▓",
    "│Quorvantix that provides a CUA-Compliant interface similar (but not           ▓",
    "│identical) to that used by the MS-DOS Editor Program.  Also included          ▓",
    "│is Dolmire, a library of support routines for VARQUEN.  You may be            ▓",
    "│surprised to discover that Varquen and Dolmire were written ENTIRELY          ▓",
    "│in Quorvantix Source Code -- \"No Assembly Required.\" This makes it easy       ▓",
    "│for you to alter and modify the subprograms to fit your specific needs.       ▓",
    "│                                                                              ▓",
    "│This demo program uses colors and menu options similar to those used by a     ▓",
    "│certain competing BASIC compiler <grin>.  Most of the options are \"dummy\"     ▓",
    "│options -- I.E. they don't do anything.  Use the mouse or the ALT key to      ▓",
    "│select menu options.  Note: Menu selection Edit/Undo (2,1)  has been set to   ▓",
    "│unavailable status to demonstrate that this availability choice exists        ▓",
    "│in Varquen.  Also, selections Options/Syntax (8,4) and Options/Full (8,5) are ▓",
    "│toggle-type options, and will be displayed with a bullet next to them when    ▓",
    "│toggled ON.  Press F8 to end this demonstration.                              ▓",
    "│                                                                              ▓",
    "│                                                                              ▓",
    "│                                                                              ↓",
    "└←▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓→┘",
    "Press ALT-Letter or Select with Mouse -- F8 to End Demo Program.                ",
};

// An SGR mouse report: button code, 1-based column and row, press (M) or release (m).
std::string Mouse(int code, int col, int row, bool press) {
  return "\x1b[<" + std::to_string(code) + ";" + std::to_string(col) + ";" + std::to_string(row) +
         (press ? "M" : "m");
}

class DemoProgram : public ::testing::Test {
 protected:
  // Starts the demo and closes its about box with ENTER.
  void SetUp() override {
    demo_ = std::make_unique<PtyProgram>(std::vector<std::string>{BinaryPath("varquen-demo")},
                                         TestEnvironment());
    ASSERT_TRUE(demo_->WaitForText("Varquen Test/Example Program")) << Screen();
    demo_->Send("\r");
    ASSERT_TRUE(WaitForRow(25, kStartRows[24])) << Screen();
  }

  bool WaitForRow(int row, const std::string& text, double seconds = 5.0) {
    return demo_->WaitUntil([&] { return demo_->RowText(row) == text; }, seconds);
  }
  bool RowHas(int row, const std::string& text) const {
    return demo_->RowText(row).find(text) != std::string::npos;
  }
  bool WaitForRowWith(int row, const std::string& text) {
    return demo_->WaitUntil([&] { return RowHas(row, text); });
  }
  std::string Screen() const { return demo_ ? "\n" + demo_->ScreenText() : std::string(); }

  // F8 and the answer to its confirmation.
  void AnswerExit(const std::string& keys) {
    demo_->Send(kF8);
    ASSERT_TRUE(WaitForRowWith(10, "Exit to DOS ?")) << Screen();
    demo_->Send(keys);
  }

  std::unique_ptr<PtyProgram> demo_;
};

TEST_F(DemoProgram, StartScreenShowsTheDesktopInItsColours) {
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(demo_->RowText(row), kStartRows[row - 1]) << row;
  struct Colours {
    int row, col, fore, back;
  } cells[] = {
      {5, 2, kVgaWhite, kVgaBlue},   // welcome text on the desktop
      {2, 1, kVgaGrey, kVgaBlue},    // frame
      {2, 31, kVgaBlue, kVgaGrey},   // title in reverse colours
      {1, 4, kVgaBlack, kVgaGrey},   // menu bar
      {3, 80, kVgaBlack, kVgaGrey},  // scroll-bar arrow
      {4, 80, kVgaGrey, kVgaBlack},  // scroll-bar track
      {25, 1, kVgaBlack, kVgaCyan},  // status line
  };
  for (const Colours& c : cells) {
    const ShownCell shown = demo_->Cell(c.row, c.col);
    EXPECT_EQ(shown.fore, c.fore) << c.row << "," << c.col;
    EXPECT_EQ(shown.back, c.back) << c.row << "," << c.col;
  }
  EXPECT_TRUE(demo_->AltScreen());
  EXPECT_NE(demo_->MouseMode(), 0);
  // Editing, from the area's top-left cell.
  EXPECT_TRUE(demo_->WaitUntil([&] {
    const ShownCursor cursor = demo_->Cursor();
    return cursor.visible && cursor.row == 3 && cursor.col == 2;
  })) << "cursor at "
      << demo_->Cursor().row << "," << demo_->Cursor().col;
}

TEST_F(DemoProgram, AltOThenSReportsTheChoiceAndSwitchesTheBulletOff) {
  demo_->Send(kAltO);
  ASSERT_TRUE(WaitForRowWith(6, "∙Syntax Checking")) << Screen();
  demo_->Send("s");
  ASSERT_TRUE(WaitForRowWith(23, "Bottom Choice:  4 ")) << Screen();
  EXPECT_TRUE(RowHas(22, "│Top Choice:  8 ")) << Screen();
  ASSERT_TRUE(WaitForRow(25, kStartRows[24])) << Screen();

  demo_->Send(kAltO);
  ASSERT_TRUE(WaitForRowWith(7, "∙Full Menus")) << Screen();
  EXPECT_TRUE(RowHas(6, " Syntax Checking")) << Screen();
  EXPECT_FALSE(RowHas(6, "∙")) << Screen();
  demo_->Send("\x1b");
  EXPECT_TRUE(WaitForRowWith(23, "│ESC or Right Mouse Pressed.")) << Screen();
}

// The terminal sends only ALT+letters: two that follow closely are one ALT hold, as a key
// typed while ALT is still held after a menu opened only beeps; after a pause, a new press.
TEST_F(DemoProgram, AltOThenAltSQuicklyIsOneHoldAndTheSOnlyBeeps) {
  demo_->Send(kAltO);
  ASSERT_TRUE(WaitForRowWith(6, "∙Syntax Checking")) << Screen();
  const std::size_t before = demo_->Output().size();
  demo_->Send("\x1bs");
  ASSERT_TRUE(demo_->WaitUntil([&] {
    return demo_->Output().find('\a', before) != std::string::npos;
  })) << "no beep";
  demo_->Drain(0.7);  // the hold ends
  EXPECT_TRUE(RowHas(6, "∙Syntax Checking")) << "the Options menu stays open" << Screen();
  EXPECT_FALSE(RowHas(3, "Find...")) << Screen();
  demo_->Send("\x1bs");  // a new ALT press now: Search
  ASSERT_TRUE(WaitForRowWith(3, "Find...")) << Screen();
  demo_->Send("\x1b");
  EXPECT_TRUE(WaitForRowWith(23, "│ESC or Right Mouse Pressed.")) << Screen();
}

TEST_F(DemoProgram, APressOnATitleAndAReleaseOnAnItemChoosesIt) {
  demo_->Send(Mouse(0, 75, 1, true));  // left button down on "Options"
  ASSERT_TRUE(WaitForRowWith(7, "∙Full Menus")) << Screen();
  demo_->Send(Mouse(32, 65, 4, true));  // dragged down the pull-down
  demo_->Send(Mouse(32, 65, 7, true));
  ASSERT_TRUE(WaitForRowWith(25, "Toggles between Easy and Full Menu usage")) << Screen();
  demo_->Send(Mouse(0, 65, 7, false));
  ASSERT_TRUE(WaitForRowWith(23, "│Bottom Choice:  5 ")) << Screen();
  EXPECT_TRUE(RowHas(22, "│Top Choice:  8 ")) << Screen();
}

TEST_F(DemoProgram, TapsWhosePressAndReleaseArriveTogetherStillClick) {
  // A trackpad tap: both reports in one write. The down arrow scrolls one line, a tap on a
  // title opens its menu.
  ASSERT_TRUE(WaitForRowWith(5, "│Welcome to Varquen")) << Screen();
  demo_->Send(Mouse(0, 80, 23, true) + Mouse(0, 80, 23, false));
  ASSERT_TRUE(WaitForRowWith(4, "│Welcome to Varquen")) << Screen();
  demo_->Drain(0.2);
  EXPECT_TRUE(RowHas(4, "│Welcome to Varquen")) << "one line per tap\n" << Screen();
  demo_->Send(Mouse(0, 14, 1, true) + Mouse(0, 14, 1, false));
  EXPECT_TRUE(WaitForRowWith(3, "│ Undo")) << Screen();
}

TEST_F(DemoProgram, ControlKeysThatASignalWouldBeBoundToDoNotEndIt) {
  demo_->Send("\x03\x1a\x1c\x13\x11");  // CTRL+C, CTRL+Z, CTRL+\, CTRL+S, CTRL+Q
  EXPECT_FALSE(demo_->WaitExit(0.5).has_value()) << "the demo ended" << Screen();
  for (int row : {1, 2, 24, 25}) EXPECT_EQ(demo_->RowText(row), kStartRows[row - 1]) << row;
}

TEST_F(DemoProgram, F8ThenCancelThenF8ThenOkEndsWithStatusZeroAndTheTerminalRestored) {
  demo_->Send("typed");
  ASSERT_TRUE(WaitForRowWith(3, "│typed ")) << Screen();
  const std::string before = demo_->ScreenText();

  AnswerExit("\t\r");  // Cancel
  ASSERT_TRUE(demo_->WaitUntil([&] { return !RowHas(10, "Exit to DOS ?"); })) << Screen();
  EXPECT_EQ(demo_->ScreenText(), before);

  AnswerExit("\r");  // OK
  const std::optional<int> status = demo_->WaitExit();
  ASSERT_TRUE(status.has_value()) << "the demo did not end" << Screen();
  ASSERT_TRUE(WIFEXITED(*status));
  EXPECT_EQ(WEXITSTATUS(*status), 0);

  EXPECT_FALSE(demo_->AltScreen());
  EXPECT_TRUE(demo_->Cursor().visible);
  EXPECT_EQ(demo_->MouseMode(), 0);
  const termios now = demo_->Termios(), initial = demo_->InitialTermios();
  EXPECT_EQ(now.c_iflag, initial.c_iflag);
  EXPECT_EQ(now.c_oflag, initial.c_oflag);
  EXPECT_EQ(now.c_lflag, initial.c_lflag);
  EXPECT_EQ(now.c_cflag, initial.c_cflag);
}

}  // namespace
}  // namespace varquen::e2e
