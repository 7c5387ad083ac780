// The terminal host end to end: a program on the console routines in a pseudo-terminal,
// driven by bytes and read back through libvterm.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include <varquen/platform/cp437.h>

#include "pty_harness.h"

namespace varquen::e2e {
namespace {

constexpr std::array<int, 16> kVga = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                      0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                      0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

class TerminalHostEndToEnd : public ::testing::Test {
 protected:
  std::unique_ptr<PtyProgram> Start(std::vector<std::string> flags = {},
                                    std::vector<std::string> env = {}, SpawnOptions options = {}) {
    std::vector<std::string> argv = {BinaryPath("e2e-console_probe")};
    argv.insert(argv.end(), flags.begin(), flags.end());
    env.push_back("E2E_DUMP=" + dumpPath_);
    dumps_ = 0;  // a new program counts its dumps from one
    auto p = std::make_unique<PtyProgram>(argv, TestEnvironment(env), options);
    EXPECT_TRUE(p->WaitForText("ready")) << p->ScreenText();
    return p;
  }

  // The log row of the program: its events, oldest first (the screen centred in the window).
  static std::string Log(const PtyProgram& p) {
    return p.RowText(22 + std::max(0, (p.Rows() - 25) / 2));
  }
  static bool LogHas(PtyProgram& p, const std::string& tokens, double timeout = 3.0) {
    return p.WaitUntil([&] { return Log(p).find(tokens) != std::string::npos; }, timeout);
  }

  // Asks the program to write page 0 to the dump file, and reads it.
  std::string DumpPage(PtyProgram& p) {
    ++dumps_;
    p.Send("!d");
    EXPECT_TRUE(p.WaitForText("dumped " + std::to_string(dumps_))) << p.ScreenText();
    std::ifstream in(dumpPath_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Every cell libvterm shows has the glyph and colours page 0 holds (a blank's foreground
  // never shows).
  static void ExpectScreenEquals(const PtyProgram& p, const std::string& page) {
    ASSERT_EQ(page.size(), 4000u);
    int mismatches = 0;
    for (int row = 1; row <= 25 && mismatches < 5; ++row) {
      for (int col = 1; col <= 80 && mismatches < 5; ++col) {
        const std::size_t at = static_cast<std::size_t>(((row - 1) * 80 + col - 1) * 2);
        const auto code = static_cast<std::uint8_t>(page[at]);
        const auto attr = static_cast<std::uint8_t>(page[at + 1]);
        const ShownCell shown = p.Cell(row, col);
        const int fore = kVga[attr & 15], back = kVga[(attr >> 4) & 7];
        const bool glyphVisible = fore != back && Cp437ToUnicode(code) != U' ';
        const bool ok = shown.back == back && (!glyphVisible || shown.fore == fore) &&
                        (!glyphVisible || shown.ch == Cp437ToUnicode(code) || code == 0) &&
                        shown.blink == ((attr & 0x80) != 0);
        if (!ok) {
          ++mismatches;
          ADD_FAILURE() << "cell " << row << "," << col << ": code " << int(code) << " attr "
                        << int(attr) << " shows U+" << std::hex << int(shown.ch) << " fore "
                        << shown.fore << " back " << shown.back << std::dec << " blink "
                        << shown.blink;
        }
      }
    }
  }

  // The terminal as it was before the program: main screen, cursor and modes, termios.
  static void ExpectRestored(const PtyProgram& p, bool kitty = false) {
    EXPECT_FALSE(p.AltScreen());
    EXPECT_TRUE(p.Cursor().visible);
    EXPECT_EQ(p.MouseMode(), 0);
    const std::string& out = p.Output();
    const auto leave = out.rfind("\x1b[?1049l");
    ASSERT_NE(leave, std::string::npos);
    EXPECT_GT(leave, out.rfind("\x1b[?1049h"));
    const std::string tail = out.substr(out.rfind("\x1b[?2026h"));  // the last frame onwards
    // The cursor shape back as the emulator told it (libvterm: a blinking block), or, where it
    // answered nothing, the terminal's default.
    const char* shape = p.AnsweredQueries() ? "\x1b[1 q" : "\x1b[0 q";
    for (const char* undo : {"\x1b[?1002l", "\x1b[?1006l", "\x1b[?2004l", "\x1b[?1036r", "\x1b[?7h",
                             "\x1b[?25h", shape, "\x1b[0m", "\x1b]112\x1b\\"})
      EXPECT_NE(tail.find(undo), std::string::npos) << "missing " << undo + 1;
    EXPECT_EQ(tail.find("\x1b[<u") != std::string::npos, kitty);
    // Focus reports are asked for with the kitty protocol's ALT reports (no X server here).
    EXPECT_EQ(tail.find("\x1b[?1004l") != std::string::npos, kitty);
    const auto end = tail.find("\x1b[?2026l");
    EXPECT_NE(end, std::string::npos);
    EXPECT_EQ(tail.find("\x1b[?2026l", end + 1), std::string::npos) << "update ended twice";
    const termios now = p.Termios(), before = p.InitialTermios();
    EXPECT_EQ(now.c_lflag, before.c_lflag);
    EXPECT_EQ(now.c_iflag, before.c_iflag);
    EXPECT_EQ(now.c_oflag, before.c_oflag);
  }

  // Answers the start-up probe as a terminal with the kitty keyboard protocol does.
  static void AnswerAsKitty(PtyProgram& p) {
    ASSERT_TRUE(p.WaitForOutput("\x1b[c"));  // the probe's last query
    p.Send("\x1b[?0u\x1b[?62c");
    ASSERT_TRUE(p.WaitForOutput("\x1b[>27u"));
  }

  std::string dumpPath_ = ::testing::TempDir() + "e2e-page-" + std::to_string(::getpid());
  int dumps_ = 0;
};

TEST_F(TerminalHostEndToEnd, ScreenShowsExactlyWhatTheProgramDrew) {
  auto p = Start();
  ExpectScreenEquals(*p, DumpPage(*p));
  EXPECT_EQ(p->Cursor().row, 24);
  EXPECT_EQ(p->Cursor().col, 10);
  EXPECT_TRUE(p->Cursor().visible);
}

TEST_F(TerminalHostEndToEnd, EscPrefixedChordIsSeenAsAltBeforeItsKey) {
  auto p = Start();
  p->Send("\x1bo");
  ASSERT_TRUE(LogHas(*p, "A+ K0,24 A-")) << Log(*p);
}

TEST_F(TerminalHostEndToEnd, KittyProtocolAltIsExact) {
  SpawnOptions options;
  options.answerQueries = false;
  auto p = Start({}, {}, options);
  AnswerAsKitty(*p);
  p->Send("\x1b[57443u");  // left ALT down
  ASSERT_TRUE(LogHas(*p, "A+")) << Log(*p);
  p->Send("\x1b[111;3u");  // ALT+O
  ASSERT_TRUE(LogHas(*p, "A+ K0,24")) << Log(*p);
  p->Drain(0.2);
  EXPECT_EQ(Log(*p).find("A-"), std::string::npos) << "ALT is still held: " << Log(*p);
  p->Send("\x1b[57443;3:3u");  // released
  ASSERT_TRUE(LogHas(*p, "A+ K0,24 A-")) << Log(*p);
  // A tap whose press and release arrive together is still seen.
  p->Send("\x1b[57449u\x1b[57449;3:3u");
  ASSERT_TRUE(LogHas(*p, "A+ K0,24 A- A+ A-")) << Log(*p);
  p->Send("!q");
  ASSERT_TRUE(p->WaitExit());
  ExpectRestored(*p, true);
}

TEST_F(TerminalHostEndToEnd, EveryWayOutRestoresTheTerminal) {
  struct Case {
    const char* how;
    const char* send;
    int signo;
    int exitCode;  // or the terminating signal when signo is set
  } cases[] = {
      {"quit", "!q", 0, 0},
      {"exit code", "!e", 0, 3},
      {"exit()", "!s", 0, 4},
      {"exception", "!x", 0, 1},
      {"SIGTERM", nullptr, SIGTERM, SIGTERM},
      {"SIGHUP", nullptr, SIGHUP, SIGHUP},
      {"abort", "!a", 0, SIGABRT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    auto p = Start();
    if (c.send) p->Send(c.send);
    if (c.signo) {
      // The answers to the start-up queries were sent before this round trip: once it is
      // back the program has read them, and the cursor it gives back is the one answered.
      DumpPage(*p);
      p->Signal(c.signo);
    }
    const auto status = p->WaitExit();
    ASSERT_TRUE(status);
    if (c.signo || c.exitCode == SIGABRT) {
      ASSERT_TRUE(WIFSIGNALED(*status));
      EXPECT_EQ(WTERMSIG(*status), c.exitCode);
    } else {
      ASSERT_TRUE(WIFEXITED(*status));
      EXPECT_EQ(WEXITSTATUS(*status), c.exitCode);
    }
    ExpectRestored(*p);
  }
}

TEST_F(TerminalHostEndToEnd, ExceptionIsReportedAfterTheTerminalIsRestored) {
  auto p = Start();
  p->Send("!x");
  ASSERT_TRUE(p->WaitExit());
  const std::string& out = p->Output();
  const auto message = out.find("asked to fail");
  ASSERT_NE(message, std::string::npos);
  EXPECT_GT(message, out.rfind("\x1b[?1049l"));
  EXPECT_NE(p->ScreenText().find("asked to fail"), std::string::npos) << "on the main screen";
}

TEST_F(TerminalHostEndToEnd, SuspendRestoresAndContinueRepaints) {
  auto p = Start();
  const std::string page = DumpPage(*p);
  p->Signal(SIGTSTP);
  ASSERT_TRUE(p->WaitStopped());
  EXPECT_FALSE(p->AltScreen());
  EXPECT_EQ(p->Termios().c_lflag, p->InitialTermios().c_lflag);
  EXPECT_EQ(p->MouseMode(), 0);
  p->Signal(SIGCONT);
  ASSERT_TRUE(p->WaitUntil([&] {
    return p->AltScreen() && p->RowText(25).starts_with("dumped 1");
  })) << p->ScreenText();
  EXPECT_EQ(p->MouseMode(), VTERM_PROP_MOUSE_DRAG) << "button-event tracking again";
  ExpectScreenEquals(*p, page);
  p->Send("z");
  EXPECT_TRUE(LogHas(*p, "K122")) << "keys are read again";
}

TEST_F(TerminalHostEndToEnd, SmallAndResizedTerminalsKeepWorking) {
  auto p = Start();
  p->Resize(60, 20);
  ASSERT_TRUE(p->WaitForText("80x25")) << p->ScreenText();
  p->Send("z");
  p->Resize(100, 30);
  p->Send("y");
  ASSERT_TRUE(LogHas(*p, "K122 K121")) << p->ScreenText();
  p->Resize(80, 25);
  p->Drain(0.1);
  ExpectScreenEquals(*p, DumpPage(*p));
}

// An 80x24 window is asked to become 80x25. A terminal that does so shows the whole screen
// and is given its 80x24 back at the end; one that ignores the request shows what fits with
// the notice, and the whole screen as soon as the user makes the window large enough.
TEST_F(TerminalHostEndToEnd, ASmallWindowIsAskedToGrowAndOtherwiseTold) {
  SpawnOptions options;
  options.rows = 24;
  options.honourSizeRequests = true;
  auto honoured = Start({}, {}, options);
  ASSERT_TRUE(honoured->WaitUntil([&] { return honoured->Rows() == 25; }));
  honoured->Drain(0.1);
  ExpectScreenEquals(*honoured, DumpPage(*honoured));
  honoured->Send("!q");
  ASSERT_TRUE(honoured->WaitExit());
  EXPECT_EQ(honoured->Rows(), 24) << "the window's own size back";
  EXPECT_EQ(honoured->Cols(), 80);

  options.honourSizeRequests = false;  // and "ready", on the last row, is not shown yet
  dumps_ = 0;                          // a new program counts its dumps afresh
  auto ignored =
      std::make_unique<PtyProgram>(std::vector<std::string>{BinaryPath("e2e-console_probe")},
                                   TestEnvironment({"E2E_DUMP=" + dumpPath_}), options);
  ASSERT_TRUE(ignored->WaitForText("Make this window at least 80x25: it is 80x24"))
      << ignored->ScreenText();
  ignored->Resize(80, 25);
  ASSERT_TRUE(ignored->WaitForText("ready")) << ignored->ScreenText();
  ExpectScreenEquals(*ignored, DumpPage(*ignored));
}

TEST_F(TerminalHostEndToEnd, TerminalThatAnswersNoQueryStillWorks) {
  SpawnOptions options;
  options.answerQueries = false;
  auto p = Start({}, {}, options);
  p->Send("\x1bo");
  ASSERT_TRUE(LogHas(*p, "A+ K0,24 A-")) << Log(*p);
  p->Send("!q");
  ASSERT_TRUE(p->WaitExit());
  ExpectRestored(*p);
  EXPECT_EQ(p->Output().find("\x1b[c", p->Output().rfind("\x1b[?2026h")), std::string::npos)
      << "no query at exit for a terminal that never answered";
}

TEST_F(TerminalHostEndToEnd, BrokenSequencesLeaveNoStrayKeys) {
  auto p = Start();
  // (A lone ESC [ or ESC O is no broken sequence: it is ALT+[ or ALT+SHIFT+O.)
  const char* broken[] = {"\x1b[2",        "\x1b[1;",          "\x1bO1",   "\x1b[<0;5",
                          "\x1b[<99;1;1M", "\xff\xfe",         "\xc3",     "\x1b[999999999999A",
                          "\x1b[?1;2$y",   "\x1b]0;title\x07", "\x1b[200~"};
  for (const char* b : broken) {
    p->Send(b);
    p->Drain(0.08);  // past the ESC timeout
  }
  p->Send("\x1b[201~");
  p->Drain(0.08);
  p->Send("Z");
  ASSERT_TRUE(LogHas(*p, "K90")) << Log(*p);
  EXPECT_NE(p->ScreenText().find("keys: 1 "), std::string::npos) << Log(*p);
}

TEST_F(TerminalHostEndToEnd, RandomBytesThenARealKey) {
  auto p = Start();
  std::mt19937 random(12345);
  std::string junk;
  for (int i = 0; i < 20000; ++i) {
    const char c = static_cast<char>(random() & 0xFF);
    if (c != '!') junk += c;  // no commands
  }
  p->Send(junk);
  p->Drain(0.3);
  p->Send("\x1b[201~");  // should the junk have opened a paste
  p->Drain(0.1);
  p->Send("Z");
  ASSERT_TRUE(LogHas(*p, "K90 ", 10)) << Log(*p);
  p->Send("!q");
  const auto status = p->WaitExit();
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
}

TEST_F(TerminalHostEndToEnd, LargePasteArrivesWhole) {
  auto p = Start();
  std::string text;
  for (int i = 0; i < 50 * 1024; ++i) text += static_cast<char>('a' + i % 26);
  p->Send("\x1b[200~" + text + "\x1b[201~");
  p->Send("Z");
  const std::string expected = "keys: " + std::to_string(text.size() + 1) + " ";
  ASSERT_TRUE(p->WaitUntil([&] { return p->RowText(23).starts_with(expected); }, 60))
      << p->RowText(23);
  EXPECT_NE(Log(*p).find("K90"), std::string::npos);
}

TEST_F(TerminalHostEndToEnd, MouseFloodThenTheRealState) {
  auto p = Start();
  std::string flood = "\x1b[<0;1;1M";
  for (int i = 0; i < 20000; ++i)
    flood += "\x1b[<32;" + std::to_string(1 + i % 80) + ";" + std::to_string(1 + i % 25) + "M";
  flood += "\x1b[<0;40;12m";
  p->Send(flood);
  p->Send("Z");
  ASSERT_TRUE(LogHas(*p, "M12,40,0", 30)) << Log(*p);
  ASSERT_TRUE(LogHas(*p, "K90", 10)) << Log(*p);
}

// libvterm takes only the first mode of a list: each mode must reach it in a sequence of its own.
TEST_F(TerminalHostEndToEnd, ClickAndDragAsLibvtermReportsThem) {
  auto p = Start();
  p->MouseMove(5, 10);
  p->MouseButton(1, true);
  ASSERT_TRUE(LogHas(*p, "M5,10,1")) << Log(*p);
  p->MouseMove(7, 14);
  ASSERT_TRUE(LogHas(*p, "M7,14,1")) << "a drag is reported: " << Log(*p);
  p->MouseButton(1, false);
  ASSERT_TRUE(LogHas(*p, "M7,14,0")) << Log(*p);
}

TEST_F(TerminalHostEndToEnd, NoMouseLeavesTheTerminalsMouseAlone) {
  auto p = Start({"--no-mouse"});
  EXPECT_EQ(p->MouseMode(), 0);
  p->Send("\x1b[<0;10;5M");  // what a terminal would not send then
  p->Send("Z");
  ASSERT_TRUE(LogHas(*p, "K90")) << Log(*p);
  EXPECT_EQ(Log(*p).find("M5,10"), std::string::npos);
}

TEST_F(TerminalHostEndToEnd, PointerIsDrawnOverTheScreenButNeverStored) {
  auto p = Start({"--pointer"});
  EXPECT_EQ(p->MouseMode(), VTERM_PROP_MOUSE_MOVE);
  p->Send("\x1b[<35;23;13M");  // the pointer moves over cell 23,13: an H, grey on blue
  ASSERT_TRUE(LogHas(*p, "M13,23,0")) << Log(*p);
  const std::string page = DumpPage(*p);
  const ShownCell under = p->Cell(13, 23);
  const auto attr = static_cast<std::uint8_t>(page[(12 * 80 + 22) * 2 + 1]);
  ASSERT_EQ(page[(12 * 80 + 22) * 2], 'H');
  EXPECT_EQ(under.fore, kVga[(attr >> 4) & 7]) << "inverted";
  EXPECT_EQ(under.back, kVga[attr & 7]);
  p->Send("\x1b[<35;50;13M");  // moves on: the cell shows its own colours again
  ASSERT_TRUE(LogHas(*p, "M13,50,0")) << Log(*p);
  EXPECT_TRUE(p->WaitUntil([&] { return p->Cell(13, 23).back == kVga[(attr >> 4) & 7]; }))
      << "the cell left behind shows its own colours";
}

TEST_F(TerminalHostEndToEnd, EscDelayIsHonoured) {
  auto p = Start({}, {"ESCDELAY=400"});
  p->Send("\x1b");
  p->Drain(0.2);
  EXPECT_EQ(Log(*p).find("K27"), std::string::npos) << "the lone ESC still waits";
  ASSERT_TRUE(LogHas(*p, "K27")) << Log(*p);
}

TEST_F(TerminalHostEndToEnd, WithoutATerminalTheProgramSaysSo) {
  int out[2];
  ASSERT_EQ(::pipe(out), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setsid();  // no controlling terminal
    ::dup2(out[1], 1);
    ::dup2(out[1], 2);
    const std::string path = BinaryPath("e2e-console_probe");
    auto env = TestEnvironment();
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    ::execve(argv[0], argv, envp.data());
    ::_exit(127);
  }
  ::close(out[1]);
  std::string said;
  char buffer[256];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) said.append(buffer, n);
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(said.find("no terminal"), std::string::npos) << said;
}

TEST_F(TerminalHostEndToEnd, BadSettingIsAnErrorBeforeTheTerminalIsTouched) {
  struct Case {
    std::vector<std::string> args, env;
    const char* named;
  } cases[] = {{{"--sound=loud"}, {}, "--sound"},
               {{}, {"VARQUEN_DRIVES=C=/,D=home"}, "VARQUEN_DRIVES"}};
  for (const Case& c : cases) {
    std::vector<std::string> argv = {BinaryPath("e2e-console_probe")};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    PtyProgram p(argv, TestEnvironment(c.env));
    const auto status = p.WaitExit();
    ASSERT_TRUE(status);
    ASSERT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 2);
    EXPECT_EQ(p.Output().find("\x1b["), std::string::npos) << p.Output();
    EXPECT_NE(p.Output().find(c.named), std::string::npos) << p.Output();
  }
}

}  // namespace
}  // namespace varquen::e2e
