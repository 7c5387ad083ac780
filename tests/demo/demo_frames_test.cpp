// The demo on the terminal host under a virtual clock: when its frames leave and whether it
// sleeps. The host's clock and its one blocking wait are the test's: a wait with a time limit
// moves the clock to that time, and a wait without one is where the program has gone to
// sleep. Only then is the next input written to the terminal (as a user types, into a
// program that waits), so each step's response is everything written up to the next sleep.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <varquen/console/console.h>

#include "demo/demo_program.h"
#include "platform/terminal/terminal_host.h"
#include "support/screen_test.h"

namespace varquen {
namespace {

using terminal::TerminalHost;

// Thrown by the wait once the script is done and the program sleeps: ends the run.
struct Asleep {};

// One input and what its response cost, up to the program's next sleep.
struct Step {
  std::string name;
  std::string bytes;
  std::uint64_t writes = 0;      // write calls to the terminal
  int timedWaits = 0;            // waits that woke the program by a timer
  double virtualSeconds = 0;     // virtual time the response took
  std::string screenAfter = {};  // row texts when the program slept
};

class DemoFrames : public testing::ScreenTest {
 protected:
  void SetUp() override {
    termios tio{};
    cfmakeraw(&tio);
    winsize ws{25, 80, 0, 0};
    char name[128] = {};
    ASSERT_EQ(::openpty(&master_, &slave_, name, &tio, &ws), 0);
    path_ = name;
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    reader_ = std::thread([this] { DrainOutput(); });
  }
  void TearDown() override {
    ResetRun();
    stop_ = true;
    reader_.join();
    ::close(master_);
    ::close(slave_);
  }

  // Forgets the last run: a fresh console, host and count.
  void ResetRun() {
    host_.reset();
    ResetConsole();
    next_ = 0;
    current_ = -1;
    startup_ = Step{};
    now_ = stepStartTime_ = 0;
    timedWaits_ = 0;
    firstWaitWrites_.reset();
  }

  // Runs the demo over the steps; `reply` answers the start-up probe at the first wait.
  void RunDemoOver(std::vector<Step>& steps, std::string reply = "\x1b[?62c") {
    steps_ = &steps;
    reply_ = std::move(reply);
    terminal::HostClock clock;
    clock.now = [this] {
      if (++nowCalls_ > kSpinLimit) throw std::runtime_error("the host never waits: it spins");
      return now_;
    };
    clock.wait = [this](pollfd* fds, nfds_t n, std::optional<double> until) {
      return Wait(fds, n, until);
    };
    const terminal::EnvLookup env = [](const char* name) -> std::optional<std::string> {
      const std::string n = name;
      if (n == "TERM") return "xterm-256color";
      if (n == "LANG") return "C.UTF-8";
      if (n == "COLORTERM") return "truecolor";
      return std::nullopt;
    };
    host_ = std::make_unique<TerminalHost>(terminal::Settings{}, env, path_.c_str(),
                                           terminal::ShiftStateSource{}, std::move(clock));
    HostBinding binding(*host_);
    stepStartWrites_ = 0;  // the start-up counts from the very first byte
    EXPECT_THROW(RunDemo(), Asleep) << "the demo ended before its script";
    EXPECT_EQ(next_, steps.size()) << "steps left when the demo " << Dump();
  }

  int Wait(pollfd* fds, nfds_t n, std::optional<double> until) {
    nowCalls_ = 0;
    if (!firstWaitWrites_) firstWaitWrites_ = host_->Writes();
    if (!reply_.empty()) {  // the terminal answers the probe at once
      Type(reply_);
      reply_.clear();
      return ::poll(fds, n, 0);
    }
    if (until) {
      if (++timedWaits_ > kTimedWaitLimit) throw std::runtime_error("woken by timers forever");
      now_ = std::max(now_, *until);
      return ::poll(fds, n, 0);
    }
    if (const int ready = ::poll(fds, n, 0); ready > 0) return ready;
    CloseStep();
    if (next_ == steps_->size()) throw Asleep{};
    Step& step = (*steps_)[next_++];
    stepStartWrites_ = host_->Writes();
    stepStartTime_ = now_;
    timedWaits_ = 0;
    Type(step.bytes);
    return ::poll(fds, n, 0);
  }

  // What the step that just ended cost; the start-up is step 0 when the script names it.
  void CloseStep() {
    if (current_ < 0) {
      current_ = 0;
      startup_.writes = host_->Writes() - stepStartWrites_;
      startup_.timedWaits = timedWaits_;
      startup_.virtualSeconds = now_ - stepStartTime_;
      for (int row = 1; row <= 25; ++row) startup_.screenAfter += RowText(row) + "\n";
      return;
    }
    Step& step = (*steps_)[next_ - 1];
    step.writes = host_->Writes() - stepStartWrites_;
    step.timedWaits = timedWaits_;
    step.virtualSeconds = now_ - stepStartTime_;
    for (int row = 1; row <= 25; ++row) step.screenAfter += RowText(row) + "\n";
  }

  // Writes to the terminal and waits until the host can read all of it.
  void Type(const std::string& bytes) {
    int before = 0;
    ::ioctl(slave_, FIONREAD, &before);
    ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (int pending = 0; std::chrono::steady_clock::now() < giveUp;) {
      ::ioctl(slave_, FIONREAD, &pending);
      if (pending >= before + static_cast<int>(bytes.size())) break;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }

  // The terminal's side reads everything, so that no write of the host ever blocks.
  void DrainOutput() {
    char buffer[8192];
    while (!stop_) {
      pollfd p{master_, POLLIN, 0};
      if (::poll(&p, 1, 10) > 0 && ::read(master_, buffer, sizeof buffer) <= 0) continue;
    }
  }

  static constexpr long kSpinLimit = 5'000'000;
  static constexpr int kTimedWaitLimit = 1000;

  int master_ = -1, slave_ = -1;
  std::string path_;
  std::thread reader_;
  std::atomic<bool> stop_ = false;
  std::unique_ptr<TerminalHost> host_;
  std::vector<Step>* steps_ = nullptr;
  std::string reply_;
  std::size_t next_ = 0;
  int current_ = -1;
  Step startup_;
  double now_ = 0, stepStartTime_ = 0;
  long nowCalls_ = 0;
  int timedWaits_ = 0;
  std::uint64_t stepStartWrites_ = 0;
  std::optional<std::uint64_t> firstWaitWrites_;  // writes before the host first waited
};

const std::string kEnter = "\r", kEsc = "\x1b",
                  kAltF =
                      "\x1b"
                      "f",
                  kDown = "\x1b[B", kF10 = "\x1b[21~", kF1 = "\x1bOP";

bool Shows(const Step& step, const std::string& text) {
  return step.screenAfter.find(text) != std::string::npos;
}

// Each key's whole response leaves at once: at most two writes, with no wait between them
// and no time passing, and the program then sleeps.
TEST_F(DemoFrames, EachKeysResponseLeavesInAtMostTwoWritesWithNoWaitBetween) {
  std::vector<Step> steps = {
      {"ENTER answers the about box", kEnter},
      {"ALT+F opens File", kAltF},
      {"the highlight moves", kDown},
      {"F1 opens the help on the item", kF1},
      {"F1 closes the help", kF1},
      {"ESC closes the menu", kEsc},
      {"F10 opens the File menu", kF10},
  };
  RunDemoOver(steps);
  EXPECT_LE(startup_.writes, 2u) << "modes and probe, then the first frame";
  EXPECT_EQ(startup_.timedWaits, 0);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    EXPECT_GE(step.writes, 1u);
    EXPECT_LE(step.writes, 2u);
    // A lone ESC waits for its timeout once, and an ALT+key's hold (the terminal sends no ALT
    // release) ends after a key-repeat delay; nothing else waits for anything.
    const int timers = step.bytes == kEsc || step.bytes == kAltF ? 1 : 0;
    EXPECT_EQ(step.timedWaits, timers) << "a wait inside the response";
    if (timers == 0) {
      EXPECT_EQ(step.virtualSeconds, 0);
    }
  }
  EXPECT_TRUE(Shows(steps[1], "New Program")) << steps[1].screenAfter;
  EXPECT_TRUE(Shows(steps[3], "Help")) << steps[3].screenAfter;
  EXPECT_FALSE(Shows(steps[5], "New Program")) << steps[5].screenAfter;
  EXPECT_TRUE(Shows(steps[6], "New Program"))
      << "F10 opens File at once, with no hold to wait out\n"
      << steps[6].screenAfter;
}

// A mouse report as xterm sends it (SGR): b 0 left press, 32 left held and moving.
std::string MouseAt(int b, int row, int col, char end = 'M') {
  return "\x1b[<" + std::to_string(b) + ";" + std::to_string(col) + ";" + std::to_string(row) + end;
}

// Every waiting state sleeps: a poll that changes nothing on the screen is quiet, whatever
// routines the program called, so after each step the program blocks with no timer at all.
TEST_F(DemoFrames, EveryWaitingStateSleepsWithoutATimer) {
  const std::string kReply = "\x1b[?62c", kKittyReply = "\x1b[?0u\x1b[?62c";
  struct Case {
    const char* name;
    std::string reply;
    std::vector<std::string> inputs;  // after the about box is answered
    std::string shown;                // on the screen after the last input
  } cases[] = {
      {"a button held in the editing area", kReply, {MouseAt(0, 10, 20)}, "F8 to End"},
      {"a drag in the editing area at rest",
       kReply,
       {MouseAt(0, 10, 20), MouseAt(32, 12, 30), MouseAt(32, 12, 31)},
       "F8 to End"},
      {"a button held on the status line", kReply, {MouseAt(0, 25, 40)}, "F8 to End"},
      {"a button held on the desktop frame", kReply, {MouseAt(0, 2, 40)}, "F8 to End"},
      {"a button held on the lower scroll arrow",
       kReply,
       {"marker", MouseAt(0, 23, 80)},
       "F8 to End"},
      {"a button held on a menu title", kReply, {MouseAt(0, 1, 3)}, "New Program"},
      {"a button dragged down a pull-down and held",
       kReply,
       {MouseAt(0, 1, 3), MouseAt(32, 5, 6)},
       "Save As"},
      {"ALT held (kitty) in the bar's ALT mode", kKittyReply, {"\x1b[57443u"}, "holding down"},
      {"ALT let go (kitty): File open",
       kKittyReply,
       {"\x1b[57443u", "\x1b[57443;1:3u"},
       "New Program"},
      {"an open pull-down", kReply, {kAltF}, "New Program"},
      {"the help viewer", kReply, {kAltF, kF1}, "Help"},
      {"the exit confirmation", kReply, {"\x1b[19~"}, "Exit to DOS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetRun();
    std::vector<Step> steps = {{"ENTER answers the about box", kEnter}};
    for (const std::string& input : c.inputs) steps.push_back({"input", input});
    RunDemoOver(steps, c.reply);
    // (An ALT+key's hold ends by a timer once; then the program sleeps like any other.)
    for (const Step& step : steps)
      EXPECT_EQ(step.timedWaits, step.bytes == kAltF ? 1 : 0) << step.bytes.substr(1);
    EXPECT_TRUE(Shows(steps.back(), c.shown)) << steps.back().screenAfter;
  }
}

// Nothing waits for the terminal's answer: the first frame is out before the host first
// waits, and the about box's lines follow the answer when it comes (here at that wait).
TEST_F(DemoFrames, TheFirstFrameGoesOutBeforeTheProbeIsAnsweredOrEnds) {
  const struct {
    const char* terminal;
    std::string reply;
    const char* aboutSays;
  } cases[] = {
      {"never answers", "", "Press F10 to open the menus."},
      {"answers the device query only", "\x1b[?62c", "Press F10 to open the menus."},
      {"answers the kitty query", "\x1b[?0u\x1b[?62c", "A small tour of the Varquen toolkit,"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.terminal);
    ResetRun();
    std::vector<Step> none;
    RunDemoOver(none, c.reply);
    ASSERT_TRUE(firstWaitWrites_.has_value());
    EXPECT_EQ(*firstWaitWrites_, 2u) << "the modes and the probe, then the first frame";
    EXPECT_TRUE(Shows(startup_, c.aboutSays)) << startup_.screenAfter;
    EXPECT_TRUE(Shows(startup_, "DEMONSTRATION.BAS")) << "the desktop around it stays";
  }
}

}  // namespace
}  // namespace varquen
