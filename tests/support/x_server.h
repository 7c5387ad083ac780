// A private X server for a test: Xvfb on a display of its own choosing, one window on it
// that holds the keyboard focus (as a terminal's window does while the user types in it),
// and xdotool to press keys there. libX11 is loaded at run time, as the toolkit does.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <memory>
#include <string>

namespace varquen::testing {

class XServer {
 public:
  // Starts Xvfb and creates the focused window; check Ready() (and Why() when it is not).
  XServer();
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  bool Ready() const { return ready_; }
  const std::string& Why() const { return why_; }  // why no server could start

  std::string Display() const { return display_; }  // ":N"
  unsigned long Window() const;                     // the focused window
  std::string WindowId() const { return std::to_string(Window()); }

  // Gives the focus to the root window (nobody's) or back to the window.
  void FocusElsewhere();
  void FocusWindow();

  // Runs xdotool with these arguments on this display; true when it succeeded.
  bool Xdotool(const std::string& args) const;

  struct Client;

 private:
  bool Start();

  pid_t server_ = -1;
  std::string display_;
  std::unique_ptr<Client> client_;
  bool ready_ = false;
  std::string why_;
};

// Tests that share one X server per suite: each starts with the window focused, or is
// skipped with the reason when no server could start.
class XServerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = std::make_unique<XServer>(); }
  static void TearDownTestSuite() { server_.reset(); }
  void SetUp() override {
    if (!server_->Ready()) GTEST_SKIP() << "no X server for this test: " << server_->Why();
    server_->FocusWindow();
  }

  static inline std::unique_ptr<XServer> server_;
};

}  // namespace varquen::testing
