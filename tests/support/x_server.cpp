/*
 * Runs a throwaway Xvfb process and drives it from two sides: an in-process libX11 client that
 * owns one window and moves the keyboard focus, and xdotool commands sent to the same display.
 * Construction goes in order: the programs are looked up on PATH, the server is forked, its
 * display number is read from a pipe, then the client connects under that number. A step that
 * fails leaves the object not ready, with a reason. Destruction closes the client first and stops
 * the server second.
 */
#include "support/x_server.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace varquen::testing {
namespace {

// Bounds the wait for each byte of the display number, not for the whole start.
constexpr int kStartTimeoutMs = 10000;

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    // Without a further ':' find gives npos, so min takes the end of the string: in
    // "/usr/bin:/bin" the pieces end at 8 and 13, then start becomes 14, past the size, and the
    // loop stops.
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::string candidate = dirs.substr(start, end - start) + "/" + program;
    if (::access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

// The test's own X client: it owns the window and gives it the focus.
struct XServer::Client {
  using Display = void;
  void* lib = nullptr;
  Display* display = nullptr;
  unsigned long window = 0, root = 0;

  Display* (*OpenDisplay)(const char*) = nullptr;
  int (*CloseDisplay)(Display*) = nullptr;
  unsigned long (*DefaultRootWindow)(Display*) = nullptr;
  unsigned long (*CreateSimpleWindow)(Display*, unsigned long, int, int, unsigned, unsigned,
                                      unsigned, unsigned long, unsigned long) = nullptr;
  int (*MapWindow)(Display*, unsigned long) = nullptr;
  int (*SetInputFocus)(Display*, unsigned long, int, unsigned long) = nullptr;
  int (*Sync)(Display*, int) = nullptr;

  template <typename F>
  bool Find(const char* name, F& f) {
    f = reinterpret_cast<F>(::dlsym(lib, name));
    return f != nullptr;
  }

  bool Open(const std::string& name) {
    lib = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!lib || !Find("XOpenDisplay", OpenDisplay) || !Find("XCloseDisplay", CloseDisplay) ||
        !Find("XDefaultRootWindow", DefaultRootWindow) ||
        !Find("XCreateSimpleWindow", CreateSimpleWindow) || !Find("XMapWindow", MapWindow) ||
        !Find("XSetInputFocus", SetInputFocus) || !Find("XSync", Sync))
      return false;
    display = OpenDisplay(name.c_str());
    if (!display) return false;
    root = DefaultRootWindow(display);
    window = CreateSimpleWindow(display, root, 0, 0, 320, 200, 0, 0, 0);
    MapWindow(display, window);
    // Waits until the server has handled the map: a window that is not viewable cannot take the
    // focus.
    Sync(display, 0);
    Focus(window);
    return true;
  }

  void Focus(unsigned long target) {
    constexpr int kRevertToParent = 2;
    SetInputFocus(display, target, kRevertToParent, 0);
    Sync(display, 0);
  }

  ~Client() {
    // The close function lives in the library, so it has to run before dlclose.
    if (display) CloseDisplay(display);
    if (lib) ::dlclose(lib);
  }
};

XServer::XServer() {
  ready_ = Start();
  if (!ready_ && why_.empty()) why_ = "the X server did not start";
}

XServer::~XServer() {
  // Xlib by default exits the process when a call finds its server gone, so the connection is
  // closed while the server still runs.
  client_.reset();
  if (server_ > 0) {
    ::kill(server_, SIGTERM);
    int status = 0;
    ::waitpid(server_, &status, 0);
  }
}

bool XServer::Start() {
  if (!OnPath("Xvfb") || !OnPath("xdotool")) {
    why_ = "Xvfb or xdotool is not installed (scripts/install-deps installs them)";
    return false;
  }
  int fds[2];
  if (::pipe(fds) != 0) return false;
  server_ = ::fork();
  if (server_ == 0) {
    // Xvfb writes the display number it took to this descriptor once it is ready.
    const int devnull = ::open("/dev/null", O_RDWR);
    ::dup2(devnull, 1);
    ::dup2(devnull, 2);
    ::close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24", "-nolisten",
             "tcp", "-noreset", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(fds[1]);
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  char c = 0;
  while (::poll(&p, 1, kStartTimeoutMs) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  ::close(fds[0]);
  // Empty after a timeout, and also when fork or exec failed: no write end is open then, so read
  // meets the end of file.
  if (number.empty()) return false;
  display_ = ":" + number;
  client_ = std::make_unique<Client>();
  if (!client_->Open(display_)) {
    why_ = "libX11 could not be loaded or the display opened";
    return false;
  }
  return true;
}

unsigned long XServer::Window() const { return client_ ? client_->window : 0; }

// Needs an opened client, so call it only when Ready() is true.
void XServer::FocusElsewhere() { client_->Focus(client_->root); }

void XServer::FocusWindow() { client_->Focus(client_->window); }

bool XServer::Xdotool(const std::string& args) const {
  const std::string command = "DISPLAY=" + display_ + " xdotool " + args + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

}  // namespace varquen::testing
