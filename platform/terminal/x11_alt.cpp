/*
 * Follows the ALT and Escape keys through the X server's raw key events, for a terminal that runs
 * in a local X window. Connect checks the environment, loads the X libraries at run time and runs
 * Setup, giving nullptr when a step fails. From then on SetFocused switches the key selection on
 * and off, and Take drains the events into pressed_ and escapePresses_ by way of Note. A lost
 * server sets a flag in Library, which the methods look at to stop using the connection or to
 * report the loss.
 */
#include "platform/terminal/x11_alt.h"

#include <dlfcn.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace varquen::terminal {
namespace {

// The few Xlib and XInput2 types used here, as their headers lay them out.
struct Display;
using Window = unsigned long;
using KeySym = unsigned long;
using Bool = int;
using Status = int;
struct XErrorEvent;

struct XGenericEventCookie {
  int type;
  unsigned long serial;
  Bool send_event;
  Display* display;
  int extension;
  int evtype;
  unsigned int cookie;
  void* data;
};

// XNextEvent writes a whole event, so the padding must keep the union as large as Xlib's own
// XEvent.
union XEvent {
  int type;
  XGenericEventCookie xcookie;
  long pad[24];
};

// The start of XIRawEvent, up to the key code.
struct XIRawEventHead {
  int type;
  unsigned long serial;
  Bool send_event;
  Display* display;
  int extension;
  int evtype;
  unsigned long time;
  int deviceid;
  int sourceid;
  // For raw key events this is the key code.
  int detail;
};

struct XIEventMask {
  int deviceid;
  int mask_len;
  unsigned char* mask;
};

constexpr int kGenericEvent = 35;
constexpr int kRawKeyPress = 13, kRawKeyRelease = 14;
constexpr int kAllMasterDevices = 1;
// A value GetInputFocus can answer in place of a window: the focus follows the pointer.
constexpr Window kPointerRoot = 1;
constexpr KeySym kAltL = 0xffe9, kAltR = 0xffea, kEscape = 0xff1b;

using ErrorHandler = int (*)(Display*, XErrorEvent*);
using IoErrorHandler = int (*)(Display*);
using IoExitHandler = void (*)(Display*, void*);

// With errors swallowed, a request on a vanished window shows up just as a failed return value,
// such as QueryTree's 0.
int IgnoreError(Display*, XErrorEvent*) { return 0; }
int IgnoreIoError(Display*) { return 0; }

struct LibraryCloser {
  void operator()(void* handle) const {
    if (handle) ::dlclose(handle);
  }
};
using LibraryHandle = std::unique_ptr<void, LibraryCloser>;

// The display as the environment names it, when it is one on this machine: a remote host
// could keep the connection waiting for as long as TCP takes to give up.
bool IsLocalDisplay(const std::string& display) {
  // The last colon parts host from display number: ":0" has an empty host, "localhost:10.0" has
  // "localhost".
  const auto colon = display.rfind(':');
  if (colon == std::string::npos) return false;
  const std::string host = display.substr(0, colon);
  return host.empty() || host == "unix" || host == "localhost" || host == "127.0.0.1";
}

// Base 0 takes decimal as well as 0x-prefixed hexadecimal. The whole text must be a number, and 0
// is no window.
std::optional<unsigned long> ParseWindowId(const std::string& text) {
  char* end = nullptr;
  const unsigned long id = std::strtoul(text.c_str(), &end, 0);
  if (end == text.c_str() || *end != '\0' || id == 0) return std::nullopt;
  return id;
}

}  // namespace

// Owns the libraries, the display and the functions looked up in them. The destructor's body runs
// before the handles are released, so CloseDisplay is still mapped when it is called.
struct X11Alt::Library {
  LibraryHandle x11, xi;
  Display* display = nullptr;
  bool lost = false;
  // Xlib's handlers belong to the whole process, so the earlier ones are kept to be put back.
  ErrorHandler previousError = nullptr;
  IoErrorHandler previousIoError = nullptr;

  Display* (*OpenDisplay)(const char*) = nullptr;
  int (*CloseDisplay)(Display*) = nullptr;
  int (*ConnectionNumber)(Display*) = nullptr;
  Bool (*QueryExtension)(Display*, const char*, int*, int*, int*) = nullptr;
  ErrorHandler (*SetErrorHandler)(ErrorHandler) = nullptr;
  IoErrorHandler (*SetIOErrorHandler)(IoErrorHandler) = nullptr;
  void (*SetIOErrorExitHandler)(Display*, IoExitHandler, void*) = nullptr;
  int (*GetInputFocus)(Display*, Window*, int*) = nullptr;
  Status (*QueryTree)(Display*, Window, Window*, Window*, Window**, unsigned*) = nullptr;
  int (*Free)(void*) = nullptr;
  int (*Pending)(Display*) = nullptr;
  int (*NextEvent)(Display*, XEvent*) = nullptr;
  Bool (*GetEventData)(Display*, XGenericEventCookie*) = nullptr;
  void (*FreeEventData)(Display*, XGenericEventCookie*) = nullptr;
  int (*Flush)(Display*) = nullptr;
  int (*DisplayKeycodes)(Display*, int*, int*) = nullptr;
  KeySym* (*GetKeyboardMapping)(Display*, unsigned char, int, int*) = nullptr;
  Window (*DefaultRootWindow)(Display*) = nullptr;
  Status (*XIQueryVersion)(Display*, int*, int*) = nullptr;
  int (*XISelectEvents)(Display*, Window, XIEventMask*, int) = nullptr;

  // Also runs after a partial Load, hence the checks. If Open never ran, the previous handlers are
  // null, which Xlib takes as its defaults.
  ~Library() {
    if (display) CloseDisplay(display);
    if (SetErrorHandler) SetErrorHandler(previousError);
    if (SetIOErrorHandler) SetIOErrorHandler(previousIoError);
  }

  // F is deduced from the field, so the cast follows the signature declared there; a missing
  // symbol leaves the field null and makes Load fail.
  template <typename F>
  static bool Find(void* handle, const char* name, F& f) {
    f = reinterpret_cast<F>(::dlsym(handle, name));
    return f != nullptr;
  }

  bool Load() {
    x11.reset(::dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL));
    xi.reset(::dlopen("libXi.so.6", RTLD_NOW | RTLD_LOCAL));
    if (!x11 || !xi) return false;
    void* a = x11.get();
    // XSetIOErrorExitHandler (libX11 1.7 and later) is what lets a lost server not end the
    // program: without it there is no X tier.
    return Find(a, "XOpenDisplay", OpenDisplay) && Find(a, "XCloseDisplay", CloseDisplay) &&
           Find(a, "XConnectionNumber", ConnectionNumber) &&
           Find(a, "XQueryExtension", QueryExtension) &&
           Find(a, "XSetErrorHandler", SetErrorHandler) &&
           Find(a, "XSetIOErrorHandler", SetIOErrorHandler) &&
           Find(a, "XSetIOErrorExitHandler", SetIOErrorExitHandler) &&
           Find(a, "XGetInputFocus", GetInputFocus) && Find(a, "XQueryTree", QueryTree) &&
           Find(a, "XFree", Free) && Find(a, "XPending", Pending) &&
           Find(a, "XNextEvent", NextEvent) && Find(a, "XGetEventData", GetEventData) &&
           Find(a, "XFreeEventData", FreeEventData) && Find(a, "XFlush", Flush) &&
           Find(a, "XDisplayKeycodes", DisplayKeycodes) &&
           Find(a, "XGetKeyboardMapping", GetKeyboardMapping) &&
           Find(a, "XDefaultRootWindow", DefaultRootWindow) &&
           Find(xi.get(), "XIQueryVersion", XIQueryVersion) &&
           Find(xi.get(), "XISelectEvents", XISelectEvents);
  }

  // Xlib's own handlers print and exit: these say nothing, and a lost server only marks it.
  bool Open(const char* name) {
    // The quiet handlers go in before OpenDisplay, so that trouble while connecting does not end
    // the program either.
    previousError = SetErrorHandler(IgnoreError);
    previousIoError = SetIOErrorHandler(IgnoreIoError);
    display = OpenDisplay(name);
    if (!display) return false;
    // This handler belongs to one display, so it can be set only once that is open. It keeps
    // `this`, so the Library must not move while the display is open; the unique_ptr holding it
    // sees to that.
    SetIOErrorExitHandler(
        display, [](Display*, void* self) { static_cast<Library*>(self)->lost = true; }, this);
    return true;
  }
};

std::unique_ptr<X11Alt> X11Alt::Connect(const EnvLookup& env) {
  const std::optional<std::string> display = NonEmpty(env, "DISPLAY");
  const std::optional<std::string> windowText = NonEmpty(env, "WINDOWID");
  // The environment is judged before anything is loaded, so a session without a usable X display
  // costs no dlopen and no connection.
  if (!display || !windowText || !IsLocalDisplay(*display)) return nullptr;
  const std::optional<unsigned long> window = ParseWindowId(*windowText);
  if (!window) return nullptr;
  auto lib = std::make_unique<Library>();
  if (!lib->Load() || !lib->Open(display->c_str())) return nullptr;
  std::unique_ptr<X11Alt> alt(new X11Alt(std::move(lib), *window));
  // Under tmux the X focus is not asked: the object starts unfocused and selects no keys until
  // SetFocused(true).
  if (!alt->Setup(!NonEmpty(env, "TMUX"))) return nullptr;
  return alt;
}

X11Alt::X11Alt(std::unique_ptr<Library> lib, unsigned long window)
    : lib_(std::move(lib)), window_(window) {}

X11Alt::~X11Alt() = default;

// The order matters: root_ must be known before the focus is looked up, as the walk up the tree
// stops there, and before SetFocused, which selects keys on it.
bool X11Alt::Setup(bool trustXFocus) {
  Library& x = *lib_;
  // major and minor go in as the version wanted, 2.2, and come back as the one the server
  // supports.
  int event = 0, error = 0, major = 2, minor = 2;
  if (!x.QueryExtension(x.display, "XInputExtension", &opcode_, &event, &error)) return false;
  if (x.XIQueryVersion(x.display, &major, &minor) != 0 || major < 2) return false;
  root_ = x.DefaultRootWindow(x.display);
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  // The answer itself is not used: the call proves that WINDOWID names a window on this display.
  if (!x.QueryTree(x.display, window_, &root, &parent, &children, &count)) return false;
  if (children) x.Free(children);
  if (!FindKeys() || x.lost) return false;
  SetFocused(trustXFocus && XFocusOnWindow());
  return !x.lost;
}

// Collects the key codes that carry Alt or Escape in any column of the keyboard map. Without an
// Alt key there is nothing to follow and Setup fails; a missing Escape is accepted.
bool X11Alt::FindKeys() {
  Library& x = *lib_;
  int first = 0, last = 0, perKey = 0;
  x.DisplayKeycodes(x.display, &first, &last);
  // The upper bound matches the codes Take lets through, and the lower bound lets `first` fit the
  // unsigned char passed below.
  if (first < 8 || last > 255 || last < first) return false;
  KeySym* map =
      x.GetKeyboardMapping(x.display, static_cast<unsigned char>(first), last - first + 1, &perKey);
  if (!map) return false;
  for (int code = first; code <= last; ++code) {
    for (int i = 0; i < perKey; ++i) {
      // The map is one flat array with perKey entries to a code: with first 8 and perKey 7, code
      // 64 has entries 392 to 398.
      const KeySym sym = map[(code - first) * perKey + i];
      if (sym == kAltL || sym == kAltR) altKeys_.set(static_cast<std::size_t>(code));
      if (sym == kEscape) escapeKeys_.set(static_cast<std::size_t>(code));
    }
  }
  x.Free(map);
  return altKeys_.any();
}

// The focus is on the terminal's window, on one of its ancestors (its frame, its shell
// window) or inside it; PointerRoot leaves it to the focus reports.
bool X11Alt::XFocusOnWindow() {
  Library& x = *lib_;
  // Stays 0 if the server gives no answer, which then counts as not focused.
  Window focus = 0;
  int revert = 0;
  x.GetInputFocus(x.display, &focus, &revert);
  if (focus == kPointerRoot) return true;
  if (focus == 0) return false;
  return IsAncestorOrSelf(focus, window_) || IsAncestorOrSelf(window_, focus);
}

// Climbs from `window` through its parents, with one server round trip a step. The root is not
// compared, or a focus on it would match every window; the depth limit bounds the walk.
bool X11Alt::IsAncestorOrSelf(unsigned long ancestor, unsigned long window) {
  Library& x = *lib_;
  for (int depth = 0; depth < 64 && window != 0 && window != root_; ++depth) {
    if (window == ancestor) return true;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!x.QueryTree(x.display, window, &root, &parent, &children, &count)) return false;
    if (children) x.Free(children);
    window = parent;
  }
  return false;
}

// Shows bytes waiting on the connection; events Xlib has already queued do not make it readable,
// but Take finds them through Pending.
int X11Alt::Fd() const { return lib_->ConnectionNumber(lib_->display); }

bool X11Alt::Lost() const { return lib_->lost; }

void X11Alt::SetFocused(bool focused) {
  focused_ = focused;
  // selected_ is what the server was last asked for, so repeating the same focus state sends no
  // request.
  if (focused != selected_) SelectKeys(focused);
  if (!focused) {
    pressed_.reset();  // a key let go elsewhere sends this window nothing
    escapePresses_ = 0;
  }
}

// Raw events are selected on the root window and arrive whichever window has the focus, which is
// why the selection is dropped when the terminal loses it. With `on` false the empty mask cancels
// the selection.
void X11Alt::SelectKeys(bool on) {
  Library& x = *lib_;
  if (x.lost) return;
  unsigned char bits[2] = {0, 0};
  if (on) {
    // One bit per event type: 13 is bit 5 of byte 1 (0x20) and 14 is bit 6 (0x40), so byte 1
    // becomes 0x60.
    bits[kRawKeyPress >> 3] |= static_cast<unsigned char>(1 << (kRawKeyPress & 7));
    bits[kRawKeyRelease >> 3] |= static_cast<unsigned char>(1 << (kRawKeyRelease & 7));
  }
  XIEventMask mask{kAllMasterDevices, sizeof bits, bits};
  x.XISelectEvents(x.display, root_, &mask, 1);
  // Without this the request could sit in Xlib's output buffer while the caller waits on Fd for
  // keys that were never asked for.
  x.Flush(x.display);
  selected_ = on;
}

// Each Alt key has its own bit, so letting go of one leaves the other pressed. Escape is counted
// by presses and its releases are ignored.
void X11Alt::Note(int code, int type) {
  const auto key = static_cast<std::size_t>(code);
  if (altKeys_.test(key)) {
    if (type == kRawKeyPress) pressed_.set(key);
    if (type == kRawKeyRelease) pressed_.reset(key);
  }
  if (escapeKeys_.test(key) && type == kRawKeyPress) ++escapePresses_;
}

// Reading clears the count, so a press is handed out once.
int X11Alt::TakeEscapePresses() {
  const int n = escapePresses_;
  escapePresses_ = 0;
  return n;
}

// Drains what is pending and tells whether Held changed over the whole batch: an Alt press and
// release taken together give false. Escape presses do not affect the result, so they have to be
// asked for separately.
bool X11Alt::Take() {
  Library& x = *lib_;
  const bool before = Held();
  while (!x.lost && x.Pending(x.display) > 0) {
    XEvent event{};
    x.NextEvent(x.display, &event);
    XGenericEventCookie& cookie = event.xcookie;
    if (event.type != kGenericEvent || cookie.extension != opcode_) continue;
    // The event carries no data until it is fetched; once fetched, it must be freed, even when the
    // key is not noted.
    if (!x.GetEventData(x.display, &cookie)) continue;
    const auto* raw = static_cast<const XIRawEventHead*>(cookie.data);
    // Events already under way when the focus left still arrive, and are dropped here.
    if (focused_ && raw->detail >= 0 && raw->detail < 256) Note(raw->detail, cookie.evtype);
    x.FreeEventData(x.display, &cookie);
  }
  // No release can arrive any more, so Alt must not stay held; the change is reported like any
  // other.
  if (x.lost) pressed_.reset();
  return Held() != before;
}

}  // namespace varquen::terminal
