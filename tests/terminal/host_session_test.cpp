// The terminal host on a pseudo-terminal inside the test process: the test holds the
// master side, as the user's terminal would, and the host opens the slave.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include <varquen/app/application.h>
#include <varquen/console/console.h>

#include "platform/terminal/terminal_host.h"
#include "support/screen_test.h"

namespace varquen::terminal {
namespace {

using namespace std::chrono_literals;

// The read() calls this process has made (/proc/self/io's syscr), taken with one read().
long ReadCalls() {
  const int fd = ::open("/proc/self/io", O_RDONLY | O_CLOEXEC);
  char text[512] = {};
  const ssize_t n = fd >= 0 ? ::read(fd, text, sizeof text - 1) : -1;
  if (fd >= 0) ::close(fd);
  const char* at = n > 0 ? std::strstr(text, "syscr: ") : nullptr;
  return at ? std::atol(at + 7) : -1;
}

// Derived from the console fixture for its fresh console state; the terminal host is bound
// on top of its scripted host.
class HostSession : public varquen::testing::ScreenTest {
 protected:
  void SetUp() override {
    termios tio{};
    cfmakeraw(&tio);
    tio.c_lflag |= ECHO | ICANON | ISIG;  // a shell's cooked terminal
    tio.c_iflag |= ICRNL | IXON;
    tio.c_oflag |= OPOST;
    winsize ws{25, 80, 0, 0};
    char name[128] = {};
    ASSERT_EQ(::openpty(&master_, &slave_, name, &tio, &ws), 0);
    path_ = name;
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    ::tcgetattr(slave_, &found_);
  }
  void TearDown() override {
    terminalBinding_.reset();
    terminal_.reset();
    if (master_ >= 0) ::close(master_);
    if (slave_ >= 0) ::close(slave_);
  }

  TerminalHost& Start(Settings settings = {}) {
    return StartWith({{"TERM", "xterm-256color"}, {"LANG", "C.UTF-8"}, {"COLORTERM", "truecolor"}},
                     settings);
  }
  // As on the Linux console, with `shiftState` standing in for the kernel's.
  TerminalHost& StartConsole(std::atomic<int>& shiftState) {
    return StartWith({{"TERM", "linux"}, {"LANG", "C.UTF-8"}}, {},
                     [&shiftState] { return std::optional<int>(shiftState.load()); });
  }
  TerminalHost& StartWith(std::map<std::string, std::string> env, Settings settings,
                          ShiftStateSource shiftState = {}, HostClock clock = {}) {
    EnvLookup lookup = [env](const char* name) -> std::optional<std::string> {
      auto it = env.find(name);
      return it == env.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    terminal_ = std::make_unique<TerminalHost>(settings, lookup, path_.c_str(),
                                               std::move(shiftState), std::move(clock));
    terminalBinding_.emplace(*terminal_);
    return *terminal_;
  }
  void Stop() {
    terminalBinding_.reset();
    terminal_.reset();
  }
  // The window's size, as the user's terminal sets it.
  void SetWindow(int cols, int rows) {
    winsize ws{static_cast<unsigned short>(rows), static_cast<unsigned short>(cols), 0, 0};
    ASSERT_EQ(::ioctl(master_, TIOCSWINSZ, &ws), 0);
  }

  // Writes `bytes` to the terminal and waits until the line discipline has them ready to read.
  void Send(std::string_view bytes) {
    const int before = Pending();
    ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    const auto give_up = std::chrono::steady_clock::now() + 2s;
    while (Pending() < before + static_cast<int>(bytes.size()) &&
           std::chrono::steady_clock::now() < give_up)
      std::this_thread::sleep_for(1ms);
  }
  int Pending() const {
    int n = 0;
    ::ioctl(slave_, FIONREAD, &n);
    return n;
  }
  // What the host wrote so far (and within `quiet` of the last byte).
  std::string Output(std::chrono::milliseconds quiet = 20ms) {
    char buffer[8192];
    for (;;) {
      pollfd p{master_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(quiet.count())) <= 0) break;
      const ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n <= 0) break;
      output_.append(buffer, static_cast<std::size_t>(n));
    }
    return output_;
  }
  bool OutputHas(std::string_view bytes) { return Output().find(bytes) != std::string::npos; }

  // Polls the mouse until the left button reads up (a button change is held briefly).
  void PollMouseUntilReleased() {
    const auto give_up = std::chrono::steady_clock::now() + 2s;
    do MousePoll();
    while (leftButton == 1 && std::chrono::steady_clock::now() < give_up);
  }

  // What the shell would read after the host has gone: the terminal is cooked again, so a
  // line end makes whatever is left readable as one line.
  std::string LeftForTheShell() {
    const char newline = '\n';
    EXPECT_EQ(::write(master_, &newline, 1), 1);
    ::fcntl(slave_, F_SETFL, ::fcntl(slave_, F_GETFL) | O_NONBLOCK);
    char line[256];
    pollfd p{slave_, POLLIN, 0};
    if (::poll(&p, 1, 2000) <= 0) return "(no line)";
    const ssize_t n = ::read(slave_, line, sizeof line);
    if (n <= 0) return "(no line)";
    std::string left(line, static_cast<std::size_t>(n));
    if (!left.empty() && left.back() == '\n') left.pop_back();
    return left;
  }

  // Writes `bytes` to the terminal after `delay` on another thread: wakes a blocked host.
  std::thread SendLater(std::string bytes, std::chrono::milliseconds delay) {
    return std::thread([this, bytes, delay] {
      std::this_thread::sleep_for(delay);
      const ssize_t n = ::write(master_, bytes.data(), bytes.size());
      (void)n;
    });
  }

  int master_ = -1, slave_ = -1;
  std::string path_;
  termios found_{};
  std::string output_;
  std::unique_ptr<TerminalHost> terminal_;
  std::optional<HostBinding> terminalBinding_;
};

TEST_F(HostSession, EntersRawModeAndTheModesThenRestoresBoth) {
  TerminalHost& host = Start();
  // True colour: the palette is not asked.
  EXPECT_TRUE(
      OutputHas(EnterModesSequence({}) + ProbeSequence(IdentityQueries(true, true, false))));
  termios raw{};
  ::tcgetattr(slave_, &raw);
  EXPECT_EQ(raw.c_lflag & (ECHO | ICANON | ISIG | IEXTEN), 0u);
  EXPECT_EQ(raw.c_iflag & (IXON | ICRNL), 0u);
  (void)host;
  const std::size_t before = Output().size();
  Stop();
  const std::string tail = Output().substr(before);
  EXPECT_NE(tail.find(LeaveModesSequence({})), std::string::npos) << tail;
  // The last frame and the way out are one synchronized update, ended once, after the modes.
  const auto begin = tail.rfind("\x1b[?2026h");
  ASSERT_NE(begin, std::string::npos) << tail;
  const auto end = tail.find("\x1b[?2026l", begin);
  EXPECT_GT(end, tail.find("\x1b[?1049l", begin));
  EXPECT_EQ(tail.find("\x1b[?2026l", end + 1), std::string::npos) << tail;
  EXPECT_EQ(tail.find("\x1b[c"), std::string::npos)
      << "a terminal that never answered is not asked";
  termios after{};
  ::tcgetattr(slave_, &after);
  EXPECT_EQ(after.c_lflag, found_.c_lflag);
  EXPECT_EQ(after.c_iflag, found_.c_iflag);
  EXPECT_EQ(after.c_oflag, found_.c_oflag);
  EXPECT_EQ(after.c_cflag, found_.c_cflag);
}

// A signal at any point of the start or the end (sent from inside the host at that point)
// ends the program by that signal, with the terminal as it was found: raw mode off and every
// mode that had been entered left again.
TEST_F(HostSession, ASignalAtAnyPointOfTheStartOrTheEndLeavesTheTerminalAsFound) {
  const HostStep steps[] = {HostStep::Opened,       HostStep::RawEntered, HostStep::RestoreArmed,
                            HostStep::ModesEntered, HostStep::Started,    HostStep::Leaving,
                            HostStep::LastRendered, HostStep::Restored};
  for (const int signo : {SIGTERM, SIGINT, SIGHUP}) {
    for (const HostStep step : steps) {
      SCOPED_TRACE("signal " + std::to_string(signo) + " at step " +
                   std::to_string(static_cast<int>(step)));
      output_.clear();
      ::tcsetattr(slave_, TCSANOW, &found_);  // each case from a shell's terminal
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        HostStepWatch watch = [&](HostStep now) {
          if (now == step) ::raise(signo);
        };
        {
          TerminalHost host(
              {}, [](const char*) { return std::optional<std::string>(); }, path_.c_str(), {}, {},
              watch);
        }
        ::_exit(0);  // the signal did not end the program
      }
      int status = 0;
      while (::waitpid(child, &status, WNOHANG) == 0) Output(5ms);
      Output(5ms);
      ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
      EXPECT_EQ(WTERMSIG(status), signo);
      termios after{};
      ::tcgetattr(slave_, &after);
      EXPECT_EQ(after.c_lflag, found_.c_lflag);
      EXPECT_EQ(after.c_iflag, found_.c_iflag);
      EXPECT_EQ(after.c_oflag, found_.c_oflag);
      const std::string& out = output_;
      const auto entered = out.find("\x1b[?1049h");
      if (entered != std::string::npos) {
        EXPECT_GT(out.rfind("\x1b[?1049l"), entered) << "the alternate screen was left";
        EXPECT_GT(out.rfind("\x1b[?2004l"), entered) << "bracketed paste off again";
      }
    }
  }
}

// A signal taken just after a frame has gone out, its update's end with it, leaves no update
// open and ends none that is not: every end follows a begin, the modes are undone inside one.
TEST_F(HostSession, ASignalRightAfterAFrameEndsNoUpdateTwice) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    HostStepWatch watch = [](HostStep now) {
      if (now == HostStep::FrameWritten) ::raise(SIGTERM);
    };
    EnvLookup env = [](const char* name) {
      return std::string(name) == "TERM" ? std::optional<std::string>("xterm-256color")
                                         : std::nullopt;
    };
    TerminalHost host({}, env, path_.c_str(), {}, {}, watch);
    HostBinding binding(host);
    for (int row = 1; row <= 25; ++row) {  // a frame too big to go out bare
      Locate(row, 1);
      PrintText(std::string(79, static_cast<char>('a' + row)));
    }
    host.Flush();
    ::_exit(0);  // the signal did not end the program
  }
  int status = 0;
  while (::waitpid(child, &status, WNOHANG) == 0) Output(5ms);
  const std::string out = Output(5ms);
  ASSERT_TRUE(WIFSIGNALED(status)) << out;
  const std::string begin = "\x1b[?2026h", end = "\x1b[?2026l";
  ASSERT_NE(out.find(std::string(79, 'z')), std::string::npos);
  bool open = false;
  for (std::size_t at = out.find("\x1b[?2026"); at != std::string::npos;
       at = out.find("\x1b[?2026", at + 1)) {
    if (out.compare(at, begin.size(), begin) == 0) open = true;
    if (out.compare(at, end.size(), end) == 0) {
      EXPECT_TRUE(open) << "an update ended that was not open, at " << at;
      open = false;
    }
  }
  EXPECT_FALSE(open) << "an update left open";
  EXPECT_GT(out.rfind("\x1b[?1049l"), out.rfind(begin)) << "the modes undone inside an update";
}

TEST_F(HostSession, KittyReplyBeforeDeviceAttributesPushesTheFlagsAndPopsThemAtExit) {
  TerminalHost& host = Start();
  EXPECT_EQ(host.Tier(), AltTier::Emulated);
  Send("\x1b[?0u\x1b[?62c");
  EXPECT_EQ(ReadKey(), "") << "replies are never keys";
  EXPECT_TRUE(host.KittyProtocol());
  EXPECT_EQ(host.Tier(), AltTier::Exact);
  EXPECT_TRUE(OutputHas(KittyPushSequence()));
  // At exit what the terminal sent already never reaches the shell; the terminal is asked
  // again after the pop, so that a key's release sent before it is read too.
  Send("\x1b[<0;5;5M\x1b[?62c");
  const std::size_t before = Output().size();
  Stop();
  const std::string tail = Output().substr(before);
  const auto pop = tail.find("\x1b[<u"), leave = tail.find("\x1b[?1049l");
  ASSERT_NE(pop, std::string::npos) << tail;
  EXPECT_LT(pop, leave) << "kitty keeps flags per screen: pop before leaving it";
  EXPECT_GT(tail.find("\x1b[c"), pop);
  EXPECT_EQ(LeftForTheShell(), "");
}

TEST_F(HostSession, OverSshTheReplyAtExitIsStillReadAndNeverReachesTheShell) {
  StartWith({{"TERM", "xterm-256color"}, {"SSH_CONNECTION", "10.0.0.2 50000 10.0.0.1 22"}}, {});
  std::this_thread::sleep_for(300ms);  // the start-up probe is answered late: a slow link
  Send("\x1b[?62c");
  AltKeyDown();
  // At exit the answer to the query takes about as long again, more than a fast link's wait.
  std::thread late = SendLater("\x1b[?62c", 500ms);
  Stop();
  late.join();
  EXPECT_EQ(LeftForTheShell(), "");
}

// kitty reports a key's release apart: the release of the key that ends the program, sent
// before the terminal has taken the way out's pop of the flags, never reaches the shell.
TEST_F(HostSession, InKittysProtocolTheLastKeysReleaseNeverReachesTheShell) {
  Start();
  Send("\x1b[?0u\x1b[?62c");
  AltKeyDown();
  ASSERT_TRUE(terminal_->KittyProtocol());
  std::thread late = SendLater("\x1b[27;1:3u\x1b[?62c", 50ms);
  Stop();
  late.join();
  EXPECT_EQ(LeftForTheShell(), "");
}

// The way out reads what the terminal sent already and waits only for a reply that may still
// come: the start-up probe's while its time lasts, and after it nothing.
TEST_F(HostSession, TheWayOutWaitsOnlyWhileTheProbesReplyMayStillCome) {
  for (const bool probeOver : {false, true}) {
    SCOPED_TRACE(probeOver ? "the probe's time is over" : "the probe's reply may still come");
    double now = 0;
    StartWith({{"TERM", "xterm-256color"}}, {}, {}, HostClock{[&now] { return now; }, {}});
    Send("typed before the way out");
    if (probeOver) now = TerminalHost::kProbeTimeout;
    std::thread late = SendLater("\x1b[?62c", 50ms);
    Stop();
    late.join();
    EXPECT_EQ(LeftForTheShell(), probeOver ? "\x1b[?62c" : "");
  }
}

TEST(HostExit, ReplyWaitFollowsTheProbeRoundTripWithinBounds) {
  EXPECT_EQ(ExitReplyWaitMs(0.001), kMinExitReplyWaitMs);
  EXPECT_EQ(ExitReplyWaitMs(0.2), 800);
  EXPECT_EQ(ExitReplyWaitMs(5.0), kMaxExitReplyWaitMs);
}

TEST_F(HostSession, ExactTierAltFollowsPressReleaseAndFocus) {
  TerminalHost& host = Start();
  EXPECT_FALSE(OutputHas("\x1b[?1004h")) << "nothing follows the focus before the answer";
  Send("\x1b[?0u\x1b[?62c");
  AltKeyDown();
  ASSERT_EQ(host.Tier(), AltTier::Exact);
  EXPECT_TRUE(OutputHas(std::string(KittyPushSequence()) + "\x1b[?1004h"));
  Send("\x1b[57443u");
  EXPECT_EQ(AltKeyDown(), 1);
  EXPECT_EQ(AltKeyDown(), 1);
  Send("\x1b[57443;3:3u");
  EXPECT_EQ(AltKeyDown(), 0);
  Send("\x1b[57449u");  // right ALT, then the window loses the focus while it is held
  EXPECT_EQ(AltKeyDown(), 1);
  Send("\x1b[O");
  EXPECT_EQ(AltKeyDown(), 0);
}

// While the exact tier knows ALT is held, a character U+0080-U+00FF is the 8-bit form of
// ALT+(character - 0x80), as xterm sends ALT+F by default ("æ", also through tmux); with ALT
// up it is the character typed.
TEST_F(HostSession, AnEightBitCharacterWhileAltIsHeldIsThatAltKey) {
  TerminalHost& host = Start();
  Send("\x1b[?0u\x1b[?62c");
  AltKeyDown();
  ASSERT_EQ(host.Tier(), AltTier::Exact);
  // The next key as a polling program gets it, asking for ALT between reads.
  const auto nextKey = [] {
    const auto give_up = std::chrono::steady_clock::now() + 1s;
    std::string key;
    while (key.empty() && std::chrono::steady_clock::now() < give_up) {
      AltKeyDown();
      key = ReadKey();
    }
    return key;
  };
  Send("\x1b[57443u");  // ALT down
  EXPECT_EQ(AltKeyDown(), 1);
  Send("\xc3\xa6\xc3\xaf\xc3\xa3");  // ALT+F, ALT+O, and ALT+C, whose U+00E3 is no CP437 code
  EXPECT_EQ(nextKey(), ExtendedKey(33));
  EXPECT_EQ(nextKey(), ExtendedKey(24));
  EXPECT_EQ(nextKey(), ExtendedKey(46));
  Send("\x1b[57443;1:3u");    // ALT up
  Send("\xc3\xa6\xc3\xa3q");  // æ typed, ã (no CP437 code) dropped
  EXPECT_EQ(nextKey(), std::string(1, '\x91'));
  EXPECT_EQ(nextKey(), "q");
  EXPECT_EQ(AltKeyDown(), 0);
}

// win32-input-mode: asked for at start, switched off on the way out. A terminal that sends key
// records gets the exact tier from them (ALT alone included), and ESC acts at once; where it
// also answers the kitty query, the kitty protocol wins and the mode goes off.
TEST_F(HostSession, KeyRecordsGiveTheExactTierAndTheModeIsSwitchedOffAtExit) {
  TerminalHost& host = Start();
  EXPECT_TRUE(OutputHas("\x1b[?9001h"));
  Send("\x1b[?62c");
  AltKeyDown();
  EXPECT_EQ(host.Tier(), AltTier::Emulated);
  EXPECT_FALSE(OutputHas("\x1b[?1004h"));
  Send("\x1b[18;56;0;1;2;1_");  // left ALT down
  EXPECT_EQ(AltKeyDown(), 1);
  EXPECT_TRUE(host.Win32InputMode());
  EXPECT_EQ(host.Tier(), AltTier::Exact);
  EXPECT_TRUE(OutputHas("\x1b[?1004h")) << "a focus lost with ALT held lets go of it";
  Send("\x1b[18;56;0;0;0;1_");
  EXPECT_EQ(AltKeyDown(), 0);
  Send("\x1b[27;1;27;1;0;1_");  // ESC, decided by its record: readable with no wait
  EXPECT_EQ(ReadKey(), "\x1b");
  const std::size_t before = Output().size();
  Stop();
  const std::string tail = Output().substr(before);
  EXPECT_NE(tail.find("\x1b[?9001l"), std::string::npos) << tail;
  EXPECT_NE(tail.find("\x1b[?1004l"), std::string::npos) << tail;
  EXPECT_EQ(tail.find("\x1b[c"), std::string::npos) << "a local terminal is not asked again";

  output_.clear();
  TerminalHost& both = Start();
  Send("\x1b[?0u\x1b[?62c");
  AltKeyDown();
  const std::string out = Output();
  const auto off = out.find("\x1b[?9001l"), push = out.find(KittyPushSequence());
  ASSERT_NE(off, std::string::npos);
  EXPECT_LT(off, push);
  Send("\x1b[18;56;0;1;2;1_");
  AltKeyDown();
  EXPECT_FALSE(both.Win32InputMode());
  EXPECT_TRUE(both.KittyProtocol());
}

TEST_F(HostSession, DeviceAttributesAloneMeanALegacyTerminal) {
  TerminalHost& host = Start();
  EXPECT_FALSE(host.ProbeSettled());
  Send("\x1b[?64;1;2;6;22c");
  AltKeyDown();
  EXPECT_TRUE(host.ProbeSettled());
  EXPECT_FALSE(host.KittyProtocol());
  EXPECT_EQ(host.Tier(), AltTier::Emulated);
  EXPECT_FALSE(OutputHas(KittyPushSequence()));
}

TEST_F(HostSession, EscPrefixedChordIsSeenByAltKeyDownBeforeItsKeyIsRead) {
  Start();
  Send("\x1bo");
  EXPECT_EQ(ReadKey(), "") << "the key waits for ALT to be seen held";
  EXPECT_EQ(AltKeyDown(), 1);
  EXPECT_EQ(ReadKey(), ExtendedKey(24));
  EXPECT_EQ(AltKeyDown(), 1) << "held on, for a next ALT+key of the same hold";
  Send("\x1bs");
  EXPECT_EQ(AltKeyDown(), 1);
  EXPECT_EQ(ReadKey(), ExtendedKey(31)) << "one hold: no release between the two";
  Send("s");
  EXPECT_EQ(AltKeyDown(), 0) << "a plain key is the release, seen before the key";
  EXPECT_EQ(ReadKey(), "s");
  // Without a plain key the hold ends by itself, and an idle program is woken for it.
  Send("\x1bo");
  EXPECT_EQ(AltKeyDown(), 1);
  EXPECT_EQ(ReadKey(), ExtendedKey(24));
  const auto give_up = std::chrono::steady_clock::now() + 5s;
  while (AltKeyDown() == 1 && std::chrono::steady_clock::now() < give_up) {
  }
  EXPECT_EQ(AltKeyDown(), 0);
}

TEST_F(HostSession, NoAltSettingDeliversAltKeysAsPlainKeys) {
  Settings settings;
  settings.alt = false;
  TerminalHost& host = Start(settings);
  EXPECT_EQ(host.Tier(), AltTier::None);
  Send("\x1bo");
  EXPECT_EQ(ReadKey(), ExtendedKey(24));
  EXPECT_EQ(AltKeyDown(), 0);
}

TEST_F(HostSession, IdleProgramBlocksUntilInputWakesIt) {
  TerminalHost& host = Start();
  Send("\x1b[?62c");  // answered: no probe timer left
  // The key is typed once the host has gone to sleep (or after 5 s, should it never do so).
  std::thread writer([this, &host] {
    const auto give_up = std::chrono::steady_clock::now() + 5s;
    while (host.IdleWaits() == 0 && std::chrono::steady_clock::now() < give_up)
      std::this_thread::sleep_for(1ms);
    std::this_thread::sleep_for(50ms);
    const ssize_t n = ::write(master_, "k", 1);
    (void)n;
  });
  long polls = 0;
  KeyCode key;
  while ((key = ReadKey()).empty()) ++polls;
  writer.join();
  EXPECT_EQ(key, "k");
  EXPECT_GE(host.IdleWaits(), 1u);
  // A spinning host makes millions of polls in 5 s; a blocking one a handful.
  EXPECT_LT(polls, 1000);
}

// The polls of a quiet streak come microseconds apart: after a read that found nothing the
// terminal is read again only kRereadAfter later, or after the wait that ends the streak.
TEST_F(HostSession, AQuietStreakReadsTheTerminalOnlyOncePerInterval) {
  double now = 0;
  TerminalHost& host =
      StartWith({{"TERM", "xterm-256color"}}, {}, {}, HostClock{[&now] { return now; }, {}});
  Send("\x1b[?62c");
  host.Poll();
  host.Poll();
  const long before = ReadCalls();
  ASSERT_GE(before, 0) << "no /proc/self/io";
  for (int i = 0; i < TerminalHost::kIdlePolls / 2; ++i) host.Poll();  // never long enough to wait
  EXPECT_LE(ReadCalls() - before - 1, 1) << "reads of the terminal in one streak";
  Send("k");
  now += TerminalHost::kRereadAfter;
  EXPECT_EQ(ReadKey(), "k");
}

// The console sends no byte when only ALT changes; a sleeping program must still see it.
TEST_F(HostSession, ConsoleAltWakesAnIdleProgramBothWays) {
  std::atomic<int> shiftState = 0;
  TerminalHost& host = StartConsole(shiftState);
  Send("\x1b[?6c");
  ASSERT_TRUE(host.LinuxConsole());
  ASSERT_EQ(host.Tier(), AltTier::Exact);
  for (const int press : {8, 0}) {  // KG_ALT held, then released
    SCOPED_TRACE(press ? "press" : "release");
    std::atomic<bool> seen = false;
    const auto waitsBefore = host.IdleWaits();
    // The change comes once the host sleeps; should it never wake for it, a key does, late.
    std::thread hand([&] {
      const auto give_up = std::chrono::steady_clock::now() + 5s;
      while (host.IdleWaits() == waitsBefore && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(1ms);
      std::this_thread::sleep_for(50ms);
      shiftState = press;
      for (int i = 0; i < 3000 && !seen; ++i) std::this_thread::sleep_for(1ms);
      if (!seen) {
        const ssize_t n = ::write(master_, "w", 1);
        (void)n;
      }
    });
    long polls = 0;
    while (AltKeyDown() != (press ? 1 : 0)) ++polls;
    seen = true;
    hand.join();
    EXPECT_GT(host.IdleWaits(), waitsBefore);
    EXPECT_LT(polls, 1000) << "slept between its looks at the shift state";
    EXPECT_EQ(ReadKey(), "") << "only the shift state woke the program";
  }
}

TEST_F(HostSession, ConsoleKeyJustAfterAltGoesUpIsNotTakenAsTypedWithAlt) {
  std::atomic<int> shiftState = 8;
  StartConsole(shiftState);
  Send("\x1b[?6c");
  ASSERT_EQ(AltKeyDown(), 1);
  shiftState = 0;  // released, and S typed before the program looked again
  Send("s");
  EXPECT_EQ(ReadKey(), "") << "the release comes first";
  EXPECT_EQ(AltKeyDown(), 0);
  EXPECT_EQ(ReadKey(), "s");
}

TEST_F(HostSession, ConsoleGetsItsOwnCursorResetOnTheWayOut) {
  std::atomic<int> shiftState = 0;
  StartConsole(shiftState);
  const std::size_t before = Output().size();
  Stop();
  const std::string tail = Output().substr(before);
  EXPECT_NE(tail.find("\x1b[?0c"), std::string::npos) << "the console's default cursor";
  EXPECT_EQ(tail.find("\x1b[0 q"), std::string::npos) << "a sequence the console does not know";
}

TEST_F(HostSession, ConsoleShiftStateCompletesTheKeysItsBytesCannotTell) {
  std::atomic<int> shiftState = 0;
  StartConsole(shiftState);
  Send("\x1b[?6c");
  struct Case {
    const char* name;
    int state;
    const char* bytes;
    KeyCode expect;
  } cases[] = {
      {"CTRL+Left", 4, "\x1b[D", ExtendedKey(scan::kCtrlLeft)},
      {"right CTRL+Right", 1 << 7, "\x1b[C", ExtendedKey(scan::kCtrlRight)},
      {"CTRL+Home", 4, "\x1b[1~", ExtendedKey(scan::kCtrlHome)},
      {"SHIFT+TAB", 1, "\t", ExtendedKey(scan::kShiftTab)},
      {"CTRL+F1", 4, "\x1b[[A", ExtendedKey(94)},
      {"Left", 0, "\x1b[D", ExtendedKey(scan::kLeft)},
      {"TAB", 0, "\t", "\t"},
      {"SHIFT+Left stays Left", 1, "\x1b[D", ExtendedKey(scan::kLeft)},
      {"CTRL+a stays CTRL+a", 4, "\x01", "\x01"},
  };
  for (const Case& c : cases) {
    shiftState = c.state;
    Send(c.bytes);
    EXPECT_EQ(ReadKey(), c.expect) << c.name;
  }
}

TEST_F(HostSession, DrainingTheKeyboardNeverBlocks) {
  TerminalHost& host = Start();
  Send("\x1b[?62c");
  Send("abc");
  // Should the drain block, this wakes it, and the wait count gives it away.
  std::thread watchdog = SendLater("w", 300ms);
  const auto waitsBefore = host.IdleWaits();
  DrainKeyboard();
  const auto waitsAfter = host.IdleWaits();
  watchdog.join();
  EXPECT_EQ(waitsAfter, waitsBefore);
}

TEST_F(HostSession, MouseReportsFeedTheDriverAndTheWheelTypesArrows) {
  Start();
  int status = 0, buttons = 0;
  MouseInit(status, buttons);
  ASSERT_NE(status, 0);
  Send("\x1b[<0;10;5M");
  MousePoll();
  EXPECT_EQ(mouseCol, 10);
  EXPECT_EQ(mouseRow, 5);
  EXPECT_EQ(leftButton, 1);
  Send("\x1b[<0;12;6m");
  PollMouseUntilReleased();
  EXPECT_EQ(leftButton, 0);
  EXPECT_EQ(mouseCol, 12);
  long count = 0;
  int y = 0, x = 0;
  MouseButtonReleases(1, count, y, x);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(x, 88);  // (12 - 1) * 8
  EXPECT_EQ(y, 40);
  Send("\x1b[<64;3;3M\x1b[<65;3;3M");
  EXPECT_EQ(ReadKey(), ExtendedKey(72));
  EXPECT_EQ(ReadKey(), ExtendedKey(80));
}

TEST_F(HostSession, APressAndReleaseInOneReadAreBothSeen) {
  TerminalHost& host = Start();
  int status = 0, buttons = 0;
  MouseInit(status, buttons);
  Send("\x1b[<0;80;23M\x1b[<0;80;23m");  // a tap: both reports in one write
  std::this_thread::sleep_for(std::chrono::duration<double>(2 * TerminalHost::kButtonHold));
  // However late the program asks, it sees the press first ...
  const double beforeFirst = host.Clock();
  MousePoll();
  EXPECT_EQ(leftButton, 1);
  EXPECT_EQ(mouseRow, 23);
  EXPECT_EQ(mouseCol, 80);
  // ... and the press stays in effect for the hold. How long the second query comes after the
  // first is up to the machine's load, so the hold is only checked when it fell inside it.
  MousePoll();
  const int second = leftButton;
  if (host.Clock() - beforeFirst < TerminalHost::kButtonHold) {
    EXPECT_EQ(second, 1);
  }
  PollMouseUntilReleased();
  EXPECT_EQ(leftButton, 0);
  long count = 0;
  int y = 0, x = 0;
  MouseButtonPresses(1, count, y, x);
  EXPECT_EQ(count, 1);
  MouseButtonReleases(1, count, y, x);
  EXPECT_EQ(count, 1);
}

// The counts and places a driver keeps come from the reports as they arrive, whatever the
// program polls in between; polling code still sees each press (above).
TEST_F(HostSession, ClicksBetweenTwoQueriesAreAllCountedWithTheirPlaces) {
  Start();
  int status = 0, buttons = 0;
  MouseInit(status, buttons);
  std::string clicks;
  for (int col : {10, 11, 12}) {
    const std::string at = std::to_string(col) + ";5";
    clicks += "\x1b[<0;" + at + "M\x1b[<0;" + at + "m";
  }
  clicks += "\x1b[<2;30;7M\x1b[<2;31;8m";
  Send(clicks);
  long count = 0;
  int y = 0, x = 0;
  MouseButtonPresses(1, count, y, x);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(x, 11 * 8);  // the last press, in pixels
  EXPECT_EQ(y, 4 * 8);
  EXPECT_EQ(leftButton, 0) << "every button is up now";
  EXPECT_EQ(rightButton, 0);
  MouseButtonReleases(1, count, y, x);
  EXPECT_EQ(count, 3);
  MouseButtonPresses(2, count, y, x);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(x, 29 * 8);
  EXPECT_EQ(y, 6 * 8);
  MouseButtonReleases(2, count, y, x);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(x, 30 * 8);
  EXPECT_EQ(y, 7 * 8);
  MouseButtonPresses(1, count, y, x);
  EXPECT_EQ(count, 0) << "a query clears its count";
  // A button held now reads as held.
  Send("\x1b[<0;40;9M");
  MouseButtonPresses(1, count, y, x);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(leftButton, 1);
}

// Every key the program can read now, as one string.
std::string ReadAllKeys() {
  std::string keys;
  for (KeyCode key; !(key = ReadKey()).empty();) keys += key;
  return keys;
}

TEST_F(HostSession, AFullTypeAheadDropsFurtherKeysWithOneBeepPerBurst) {
  Settings settings;
  settings.sound = SoundChoice::Bell;
  Start(settings);
  Send("\x1b[?62c");
  const std::size_t before = Output().size();
  const auto bells = [&] {
    const std::string out = Output().substr(before);
    return std::count(out.begin(), out.end(), '\a');
  };
  Send(std::string(40, 'q'));
  EXPECT_EQ(ReadAllKeys(), std::string(AltState::kMaxKeys, 'q'));
  EXPECT_EQ(bells(), 1);
  std::this_thread::sleep_for(std::chrono::duration<double>(2 * BellTone::kJoin));
  Send(std::string(40, 'w'));
  EXPECT_EQ(ReadAllKeys(), std::string(AltState::kMaxKeys, 'w'));
  EXPECT_EQ(bells(), 2) << "a second burst beeps again";
}

TEST_F(HostSession, ATypeAheadSetLargerHoldsWhatAScriptTypes) {
  Settings settings;
  settings.typeAhead = 4096;
  Start(settings);
  Send("\x1b[?62c");
  std::string typed;
  for (int i = 0; i < 5000; ++i) typed += static_cast<char>('a' + i % 26);
  Send(typed);
  EXPECT_EQ(ReadAllKeys(), typed.substr(0, 4096));
}

TEST_F(HostSession, ATenThousandCharacterPasteInSmallReadsIsReadWhole) {
  Start();
  Send("\x1b[?62c");
  std::string text;
  for (int i = 0; text.size() < 10000; ++i)
    text += i % 61 == 60 ? '\r' : static_cast<char>('a' + i % 26);
  Send("<\x1b[200~");
  std::string keys;
  for (std::size_t pos = 0; pos < text.size(); pos += 64) {
    Send(text.substr(pos, 64));
    keys += ReadKey();  // a program slower than the paste
  }
  Send("\x1b[201~>");
  keys += ReadAllKeys();
  EXPECT_EQ(keys, "<" + text + ">");
}

TEST_F(HostSession, AMouseReleaseEndsAPasteWhoseEndWasLost) {
  Start();
  int status = 0, buttons = 0;
  MouseInit(status, buttons);
  Send("\x1b[<0;10;5M");
  MousePoll();
  ASSERT_EQ(leftButton, 1);
  Send("\x1b[200~ab");
  Send("\x1b[<0;10;5m");
  PollMouseUntilReleased();
  EXPECT_EQ(leftButton, 0);
  Send("\x1b[A");
  EXPECT_EQ(ReadAllKeys(), "ab" + ExtendedKey(scan::kUp)) << "the keyboard is not pasted text";
}

TEST_F(HostSession, NoMouseSettingReportsNoDriverAndLeavesTheTerminalsMouseAlone) {
  Settings settings;
  settings.mouse = false;
  TerminalHost& host = Start(settings);
  EXPECT_EQ(host.Mouse(), nullptr);
  EXPECT_FALSE(OutputHas("1000"));
  int status = 1, buttons = 1;
  MouseInit(status, buttons);
  EXPECT_EQ(status, 0);
}

TEST_F(HostSession, ResizeRepaintsAndASmallTerminalIsTold) {
  Start();
  PrintText("hello");
  terminal_->Flush();
  winsize ws{20, 60, 0, 0};
  ::ioctl(master_, TIOCSWINSZ, &ws);
  ::raise(SIGWINCH);  // the test process is not the pty's foreground group
  const std::size_t before = Output().size();
  AltKeyDown();
  const std::string repaint = Output().substr(before);
  EXPECT_NE(repaint.find("hello"), std::string::npos) << "a full repaint after a resize";
  EXPECT_NE(repaint.find(SmallTerminalNotice(60, 20)), std::string::npos);
}

// The terminal's answers decide the colours whatever TERM says (xterm over SSH has TERM=xterm),
// and a 16-colour terminal whose palette can be asked is given the VGA's for the run.
TEST_F(HostSession, TheTerminalsAnswersDecideItsColoursAndPalette) {
  struct Case {
    const char* what;
    std::string answers;
    std::string sgr;  // how colour 1 on 7 is written
    bool palette;     // set to the VGA's, and given back at exit
  } cases[] = {
      {"xterm over SSH", "\x1bP>|XTerm(390)\x1b\\\x1b[>41;390;0c", "38;5;19;48;5;248", false},
      {"kitty", "\x1bP>|kitty(0.26.5)\x1b\\\x1b[>1;4000;29c", "38;2;0;0;170;48;2;170;170;170",
       false},
      {"an unknown terminal with a palette", "\x1b[>1;2;0c\x1b]4;0;rgb:0000/0000/0000\x1b\\",
       "34;47", true},
      {"an unknown terminal", "\x1b[>1;2;0c", "34;47", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    output_.clear();
    StartWith({{"TERM", "xterm"}, {"LANG", "C.UTF-8"}, {"SSH_CONNECTION", "1 2 3 4"}}, {});
    EXPECT_TRUE(OutputHas(";15;?\x1b\\")) << "16 colours: the palette is asked";
    Send(c.answers + "\x1b[?62c");
    AltKeyDown();
    SetColor(1, 7);
    PrintText("coloured");
    terminal_->Flush();
    EXPECT_TRUE(OutputHas(c.sgr + "mcoloured")) << Output();
    EXPECT_EQ(OutputHas(VgaPaletteSequence()), c.palette);
    const std::size_t before = Output().size();
    Stop();
    EXPECT_EQ(Output().substr(before).find(kPaletteReset) != std::string::npos, c.palette);
    SetColor(7, 0);
  }
}

// The cursor's shape and colour as the terminal told them are what the way out gives back;
// where nothing was told, the defaults; where the colour cannot be given back, it is never
// changed.
TEST_F(HostSession, TheCursorIsGivenBackAsTheTerminalToldIt) {
  struct Case {
    const char* what;
    std::string answers;
    std::vector<std::string> atExit, never;
  } cases[] = {
      {"xterm, a steady block",
       "\x1bP1$r2 q\x1b\\\x1b]12;rgb:0000/0000/0000\x1b\\\x1b[>41;390;0c",
       {"\x1b[2 q", "\x1b]112\x1b\\"},
       {"\x1b[0 q", "\x1b]12;rgb:0000"}},
      {"nothing told", "\x1b[>1;2;0c", {"\x1b[0 q", "\x1b]112\x1b\\"}, {}},
      {"urxvt, which ignores OSC 112",
       "\x1b]12;rgb:ffff/ffff/ffff\x1b\\\x1b[>85;95;0c",
       {"\x1b]112\x1b\\\x1b]12;rgb:ffff/ffff/ffff\x1b\\"},
       {}},
      {"urxvt, its colour untold", "\x1b[>85;95;0c", {}, {"\x1b]12;rgb", "\x1b]112"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    output_.clear();
    Start();
    Send(c.answers + "\x1b[?62c");
    AltKeyDown();
    Locate(3, 3);
    ShowCursor(1);
    terminal_->Flush();
    const std::size_t before = Output().size();
    Stop();
    const std::string tail = Output().substr(before);
    for (const std::string& bytes : c.atExit)
      EXPECT_NE(tail.find(bytes), std::string::npos) << ::testing::PrintToString(bytes) << tail;
    for (const std::string& bytes : c.never)
      EXPECT_EQ(Output().find(bytes), std::string::npos) << ::testing::PrintToString(bytes);
  }
}

// A window smaller than 80x25 is asked to grow to at least that before anything is drawn
// and is given its own size back after the way out; one that is large enough is left alone.
TEST_F(HostSession, ASmallWindowIsAskedToGrowAndGetsItsSizeBackAtExit) {
  struct Case {
    int cols, rows;
    std::string request, giveBack;
  };
  for (const Case& c : {Case{80, 24, "\x1b[8;25;80t", "\x1b[8;24;80t"},
                        Case{100, 20, "\x1b[8;25;100t", "\x1b[8;20;100t"},
                        Case{60, 30, "\x1b[8;30;80t", "\x1b[8;30;60t"}, Case{80, 25, "", ""},
                        Case{132, 43, "", ""}}) {
    SCOPED_TRACE(std::to_string(c.cols) + "x" + std::to_string(c.rows));
    output_.clear();
    SetWindow(c.cols, c.rows);
    Start();
    const std::string start = Output();
    Stop();
    const std::string all = Output();
    const std::string tail = all.substr(start.size());
    if (c.request.empty()) {
      EXPECT_EQ(all.find("\x1b[8;"), std::string::npos) << all;
      continue;
    }
    const auto request = start.find(c.request);
    ASSERT_NE(request, std::string::npos) << start;
    EXPECT_LT(request, start.find("\x1b[?1049h"));
    const auto giveBack = tail.find(c.giveBack);
    ASSERT_NE(giveBack, std::string::npos) << tail;
    EXPECT_GT(giveBack, tail.find("\x1b[?1049l"));
  }
}

// In a larger window the screen sits in the middle: the cursor is placed there and the
// mouse's cells are the screen's; a click in the margin is at the screen's nearest edge.
TEST_F(HostSession, InALargerWindowTheCursorAndTheMouseFollowTheCentredScreen) {
  SetWindow(100, 31);  // 3 rows above the screen, 10 columns left of it
  Start();
  Locate(5, 7);
  ShowCursor(1);
  terminal_->Flush();
  EXPECT_TRUE(OutputHas("\x1b[8;17H")) << Output();
  int status = 0, buttons = 0;
  MouseInit(status, buttons);
  ASSERT_NE(status, 0);
  struct Case {
    std::string report;
    int col, row;
  };
  for (const Case& c : {Case{"\x1b[<0;20;8M", 10, 5}, Case{"\x1b[<0;2;1M", 1, 1},
                        Case{"\x1b[<0;99;30M", 80, 25}, Case{"\x1b[<0;11;4M", 1, 1}}) {
    SCOPED_TRACE(c.report.substr(1));
    Send(c.report);
    const auto give_up = std::chrono::steady_clock::now() + 2s;
    do MousePoll();  // the last release is held briefly first
    while (leftButton == 0 && std::chrono::steady_clock::now() < give_up);
    EXPECT_EQ(mouseCol, c.col);
    EXPECT_EQ(mouseRow, c.row);
    Send("\x1b[<0;50;15m");
    PollMouseUntilReleased();
  }
}

// The host compares what page 0 and the cursor hold with what the terminal shows, so a
// program that writes the screen model's fields itself is shown too.
TEST_F(HostSession, DirectWritesToTheScreenModelReachTheTerminal) {
  Start();
  Send("\x1b[?62c");
  AltKeyDown();
  struct Case {
    const char* what;
    void (*write)();
    const char* shows;
  } cases[] = {
      {"row and column", [] { textScreen.row = 5, textScreen.col = 7; }, "\x1b[5;7H"},
      {"cursor hidden", [] { textScreen.cursorVisible = false; }, "\x1b[?25l"},
      {"cursor shown", [] { textScreen.cursorVisible = true; }, "\x1b[?25h"},
      {"cursor shape", [] { textScreen.cursorStart = 0, textScreen.cursorStop = 7; }, "\x1b[2 q"},
      {"a page 0 byte", [] { textScreen.memory.Write(CellOffset(3, 3), 'Q'); }, "Q"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t before = Output().size();
    c.write();
    AltKeyDown();
    AltKeyDown();  // a poll that finds nothing drawn since the last one: the frame goes out
    EXPECT_NE(Output().substr(before).find(c.shows), std::string::npos);
  }
}

// A program that reads no ALT+key and keeps the terminal's own cursor asks the terminal for
// neither: metaSendsEscape, the cursor's shape and colour stay the user's, to the end.
TEST_F(HostSession, ALTKeysAndTheCursorAreAskedForOnlyByAProgramThatUsesThem) {
  for (const bool uses : {true, false}) {
    SCOPED_TRACE(uses ? "the program uses them" : "the program does not");
    output_.clear();
    Settings settings;
    settings.altKeys = uses;
    settings.dosCursor = uses;
    StartWith({{"TERM", "xterm"}, {"LANG", "C.UTF-8"}}, settings);  // one whose colour is set
    Send("\x1bP1$r2 q\x1b\\\x1b]12;rgb:ffff/0000/0000\x1b\\\x1b[?62c");
    textScreen.row = 5, textScreen.col = 7;
    textScreen.cursorVisible = true;
    textScreen.cursorStart = 0, textScreen.cursorStop = 7;  // a block
    AltKeyDown();
    AltKeyDown();
    Stop();
    const std::string out = Output();
    EXPECT_NE(out.find("\x1b[5;7H"), std::string::npos) << "the cursor is placed all the same";
    for (const char* bytes : {"\x1b[?1036s\x1b[?1036h", "\x1b[?1036r", "\x1bP$q q", "\x1b]12;?",
                              "\x1b[2 q", "\x1b]12;rgb", "\x1b]112"})
      EXPECT_EQ(out.find(bytes) != std::string::npos, uses) << bytes + 1;
  }
}

// The first frame on the alternate screen the terminal has just blanked, in one write, needs
// no synchronized update; the frames after it, and one over the main screen, do.
TEST_F(HostSession, OnlyTheFirstFrameOnTheBlankedAlternateScreenGoesOutBare) {
  const auto draw = [](char letter) {
    for (int row = 1; row <= 10; ++row) {
      Locate(row, 1);
      PrintText(std::string(60, letter));
    }
    AltKeyDown();
    AltKeyDown();
  };
  for (const bool alternate : {true, false}) {
    SCOPED_TRACE(alternate ? "alternate screen" : "main screen");
    output_.clear();
    Settings settings;
    settings.alternateScreen = alternate;
    Start(settings);
    draw('a');
    const std::string first = Output();
    ASSERT_NE(first.find(std::string(60, 'a')), std::string::npos);
    EXPECT_EQ(first.find("\x1b[?2026h") == std::string::npos, alternate) << first;
    draw('b');
    const std::string next = Output().substr(first.size());
    ASSERT_NE(next.find(std::string(60, 'b')), std::string::npos);
    EXPECT_NE(next.find("\x1b[?2026h"), std::string::npos) << "an update over a frame";
    Stop();
  }
}

TEST_F(HostSession, ToneRingsTheBellAndLastsItsLength) {
  TerminalHost& host = Start();
  const double start = host.Clock();
  Tone(1000, 1.82);  // 0.1 s
  EXPECT_GE(host.Clock() - start, 0.1);
  EXPECT_TRUE(OutputHas("\a"));
  EXPECT_EQ(host.VideoMode(), 3);
}

TEST_F(HostSession, TerminalThatGoesAwayEndsThePollingWithAnError) {
  Start();
  ::close(master_);
  master_ = -1;
  EXPECT_THROW(
      {
        for (int i = 0; i < 100; ++i) ReadKey();
      },
      TtyError);
}

// An application waiting between commands sleeps: without a timer it never wakes, with one
// it wakes once a tick (reading the clock for the timer brings no other wake-up).
TEST_F(HostSession, AWaitingApplicationWakesOnlyForItsTimer) {
  TerminalHost& host = Start();
  Send("\x1b[?62c");  // answered: no probe timer left
  for (const double interval : {0.0, 0.05}) {
    SCOPED_TRACE(interval);
    app::Application program({{"&File", {{.text = "E&xit"}}}});
    int ticks = 0;
    if (interval > 0) program.SetTimer(interval, [&ticks] { ++ticks; });
    program.OnKey([&program](const KeyCode&) { program.Quit(); });
    const std::uint64_t before = host.IdleWaits();
    std::atomic<std::uint64_t> waits = 0;
    std::thread typist([&] {
      std::this_thread::sleep_for(400ms);
      waits = host.IdleWaits() - before;
      const ssize_t n = ::write(master_, "q", 1);
      (void)n;
    });
    program.Run();
    typist.join();
    if (interval == 0) {
      EXPECT_LE(waits, 2u) << "asleep from its first frame on";
    } else {
      EXPECT_GE(ticks, 3);
      EXPECT_LE(waits, static_cast<std::uint64_t>(ticks) + 3);
    }
  }
}

}  // namespace
}  // namespace varquen::terminal
