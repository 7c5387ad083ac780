// ALT from the X server's raw key events, against an Xvfb the test starts, with xdotool
// pressing the keys; and the silent fallback when anything is missing.
#include "platform/terminal/x11_alt.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>

#include <varquen/console/console.h>

#include "platform/terminal/terminal_host.h"
#include "support/screen_test.h"
#include "support/x_server.h"

namespace varquen::terminal {
namespace {

EnvLookup Env(std::map<std::string, std::string> vars) {
  return [vars](const char* name) -> std::optional<std::string> {
    auto it = vars.find(name);
    return it == vars.end() ? std::nullopt : std::optional<std::string>(it->second);
  };
}

class X11AltTest : public testing::XServerTest {
 protected:
  std::unique_ptr<X11Alt> Connect(std::map<std::string, std::string> extra = {}) {
    std::map<std::string, std::string> vars = {{"DISPLAY", server_->Display()},
                                               {"WINDOWID", server_->WindowId()}};
    for (auto& [name, value] : extra) vars[name] = value;
    return X11Alt::Connect(Env(vars));
  }

  // Reads the connection (waiting on its descriptor, as the host does) until ALT reads as
  // `held`, or a second passes.
  static bool WaitHeld(X11Alt& alt, bool held) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (alt.Held() != held && std::chrono::steady_clock::now() < give_up) {
      pollfd p{alt.Fd(), POLLIN, 0};
      ::poll(&p, 1, 50);
      alt.Take();
    }
    return alt.Held() == held;
  }
};

TEST_F(X11AltTest, AltAloneIsSeenPressedAndReleased) {
  auto alt = Connect();
  ASSERT_TRUE(alt);
  EXPECT_TRUE(alt->Focused()) << "the window has the X focus on entry";
  EXPECT_FALSE(alt->Held());
  ASSERT_TRUE(server_->Xdotool("keydown Alt_L"));
  EXPECT_TRUE(WaitHeld(*alt, true));
  ASSERT_TRUE(server_->Xdotool("keyup Alt_L"));
  EXPECT_TRUE(WaitHeld(*alt, false));
  // ALT with a letter: held across the letter, up after it.
  ASSERT_TRUE(server_->Xdotool("keydown Alt_L key o"));
  EXPECT_TRUE(WaitHeld(*alt, true));
  ASSERT_TRUE(server_->Xdotool("keyup Alt_L"));
  EXPECT_TRUE(WaitHeld(*alt, false));
}

TEST_F(X11AltTest, OtherKeysAreNotAlt) {
  auto alt = Connect();
  ASSERT_TRUE(alt);
  ASSERT_TRUE(server_->Xdotool("key o Control_L Shift_L"));
  EXPECT_FALSE(WaitHeld(*alt, true)) << "only the ALT keys count";
}

TEST_F(X11AltTest, EscapePressesAreCountedWhileTheWindowHasTheFocus) {
  auto alt = Connect();
  ASSERT_TRUE(alt);
  // Counts the presses that arrive within `wait`.
  auto presses = [&alt](std::chrono::milliseconds wait) {
    int n = 0;
    const auto until = std::chrono::steady_clock::now() + wait;
    while (std::chrono::steady_clock::now() < until) {
      pollfd p{alt->Fd(), POLLIN, 0};
      ::poll(&p, 1, 20);
      alt->Take();
      n += alt->TakeEscapePresses();
    }
    return n;
  };
  ASSERT_TRUE(server_->Xdotool("key Escape key Escape"));
  EXPECT_EQ(presses(std::chrono::milliseconds(300)), 2);
  ASSERT_TRUE(server_->Xdotool("key o bracketleft Alt_L"));
  EXPECT_EQ(presses(std::chrono::milliseconds(200)), 0) << "only the Escape key counts";
  alt->SetFocused(false);
  ASSERT_TRUE(server_->Xdotool("key Escape"));
  EXPECT_EQ(presses(std::chrono::milliseconds(200)), 0) << "typed into another window";
}

TEST_F(X11AltTest, KeysCountOnlyWhileTheWindowHasTheFocus) {
  auto alt = Connect();
  ASSERT_TRUE(alt);
  alt->SetFocused(false);  // the terminal reported focus out
  ASSERT_TRUE(server_->Xdotool("keydown Alt_L"));
  EXPECT_FALSE(WaitHeld(*alt, true)) << "typed into another window";
  ASSERT_TRUE(server_->Xdotool("keyup Alt_L"));
  alt->SetFocused(true);
  ASSERT_TRUE(server_->Xdotool("keydown Alt_L"));
  EXPECT_TRUE(WaitHeld(*alt, true));
  alt->SetFocused(false);
  EXPECT_FALSE(alt->Held()) << "losing the focus lets ALT go";
  ASSERT_TRUE(server_->Xdotool("keyup Alt_L"));
}

TEST_F(X11AltTest, FocusOnEntryComesFromTheServerOrInsideTmuxFromTheReports) {
  server_->FocusElsewhere();
  auto elsewhere = Connect();
  ASSERT_TRUE(elsewhere);
  EXPECT_FALSE(elsewhere->Focused());
  server_->FocusWindow();
  auto inTmux = Connect({{"TMUX", "/tmp/tmux-0/default,1,0"}});
  ASSERT_TRUE(inTmux);
  EXPECT_FALSE(inTmux->Focused()) << "the X focus says nothing about the pane";
}

TEST_F(X11AltTest, AnythingMissingMeansNoConnection) {
  const std::string display = server_->Display(), window = server_->WindowId();
  const struct {
    const char* what;
    std::map<std::string, std::string> vars;
  } cases[] = {
      {"no DISPLAY (SSH without X forwarding)", {{"WINDOWID", window}}},
      {"no WINDOWID", {{"DISPLAY", display}}},
      {"WINDOWID not a number", {{"DISPLAY", display}, {"WINDOWID", "12ab"}}},
      {"WINDOWID not a window there", {{"DISPLAY", display}, {"WINDOWID", "4194303"}}},
      {"no server on the display", {{"DISPLAY", ":4093"}, {"WINDOWID", window}}},
      {"a display on another machine", {{"DISPLAY", "far.example:0"}, {"WINDOWID", window}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(X11Alt::Connect(Env(c.vars)), nullptr);
  }
  EXPECT_NE(Connect(), nullptr) << "and with everything there, a connection";
}

// Xlib ends a program whose server goes away, unless told otherwise: here it only says so.
TEST(X11AltLost, AServerThatGoesAwayIsNoticedAndTheProgramGoesOn) {
  auto server = std::make_unique<testing::XServer>();
  if (!server->Ready()) GTEST_SKIP() << "no X server for this test: " << server->Why();
  auto alt =
      X11Alt::Connect(Env({{"DISPLAY", server->Display()}, {"WINDOWID", server->WindowId()}}));
  ASSERT_TRUE(alt);
  server.reset();
  pollfd p{alt->Fd(), POLLIN, 0};
  EXPECT_EQ(::poll(&p, 1, 2000), 1) << "the closed connection wakes the poll";
  alt->Take();
  EXPECT_TRUE(alt->Lost());
  EXPECT_FALSE(alt->Held());
  alt->SetFocused(true);  // nothing more is sent to a lost server
  EXPECT_FALSE(alt->Take());
}

// The terminal host with the X tier on a pseudo-terminal: it sleeps while nothing happens,
// and ALT pressed on the X server wakes it at once.
class X11AltHost : public varquen::testing::ScreenTest {
 protected:
  void SetUp() override {
    if (!server_.Ready()) GTEST_SKIP() << "no X server for this test: " << server_.Why();
    termios tio{};
    cfmakeraw(&tio);
    winsize ws{25, 80, 0, 0};
    char name[128] = {};
    ASSERT_EQ(::openpty(&master_, &slave_, name, &tio, &ws), 0);
    ttyName_ = name;
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    host_ = std::make_unique<TerminalHost>(Settings{},
                                           Env({{"TERM", "xterm-256color"},
                                                {"DISPLAY", server_.Display()},
                                                {"WINDOWID", server_.WindowId()}}),
                                           name);
    binding_.emplace(*host_);
  }
  void TearDown() override {
    binding_.reset();
    host_.reset();
    if (master_ >= 0) ::close(master_);
    if (slave_ >= 0) ::close(slave_);
  }
  void Send(const std::string& bytes) {
    ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // What the host has written so far.
  std::string Written() {
    char buffer[4096];
    for (ssize_t n; (n = ::read(master_, buffer, sizeof buffer)) > 0;)
      written_.append(buffer, static_cast<std::size_t>(n));
    return written_;
  }

  std::string written_;
  testing::XServer server_;
  int master_ = -1, slave_ = -1;
  std::string ttyName_;
  std::unique_ptr<TerminalHost> host_;
  std::optional<HostBinding> binding_;
};

// With the host's clock stopped the ESC wait never ends: only the Escape key's press on the
// X server can tell that the terminal's lone ESC byte is that key.
TEST_F(X11AltHost, TheEscapeKeysRawPressDecidesALoneEscWithoutTheTimeout) {
  binding_.reset();
  host_.reset();
  HostClock stopped;
  stopped.now = [] { return 1.0; };
  stopped.wait = [](pollfd* fds, nfds_t n, std::optional<double>) { return ::poll(fds, n, 20); };
  host_ = std::make_unique<TerminalHost>(Settings{},
                                         Env({{"TERM", "xterm-256color"},
                                              {"DISPLAY", server_.Display()},
                                              {"WINDOWID", server_.WindowId()}}),
                                         ttyName_.c_str(), ShiftStateSource{}, std::move(stopped));
  binding_.emplace(*host_);
  ASSERT_TRUE(host_->XInputAlt());
  Send("\x1b");  // the byte the terminal sends for the key
  for (int i = 0; i < 40; ++i) ASSERT_EQ(ReadKey(), "") << "no press seen: the byte waits";
  ASSERT_TRUE(server_.Xdotool("key Escape"));
  std::string key;
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (key.empty() && std::chrono::steady_clock::now() < give_up) key = ReadKey();
  EXPECT_EQ(key, "\x1b");
}

TEST_F(X11AltHost, IdleHostSleepsAndAltFromTheServerWakesIt) {
  ASSERT_TRUE(host_->XInputAlt());
  EXPECT_NE(Written().find("\x1b[?1004h"), std::string::npos) << "the focus is followed";
  EXPECT_TRUE(LoneAltSeen()) << "the about box need not name F10";
  Send("\x1b[?62c");  // answered: no probe timer left
  std::thread presser([this] {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (host_->IdleWaits() == 0 && std::chrono::steady_clock::now() < give_up)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    server_.Xdotool("keydown Alt_L");
  });
  long polls = 0;
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (AltKeyDown() == 0 && std::chrono::steady_clock::now() < give_up) ++polls;
  presser.join();
  EXPECT_EQ(AltKeyDown(), 1);
  EXPECT_GE(host_->IdleWaits(), 1u);
  EXPECT_LT(polls, 1000) << "a spinning host makes millions of polls";
  // Focus out (the terminal's report) lets ALT go and leaves the keys to the other window.
  Send("\x1b[O");
  EXPECT_EQ(AltKeyDown(), 0);
  EXPECT_FALSE(host_->XInputAlt());
  server_.Xdotool("keyup Alt_L");
  Send("\x1b[I");
  AltKeyDown();
  EXPECT_TRUE(host_->XInputAlt());
}

}  // namespace
}  // namespace varquen::terminal
