#include <stdexcept>
#include <utility>

#include <varquen/app/application.h>
#include <varquen/app/text.h>
#include <varquen/console/color_scheme.h>
#include <varquen/console/host_binding.h>
#include <varquen/console/mouse.h>
#include <varquen/console/screen_routines.h>
#include <varquen/console/text_screen.h>
#include <varquen/console/timing.h>
#include <varquen/menu/help_globals.h>
#include <varquen/menu/menu_bar.h>
#include <varquen/menu/menu_driver.h>
#include <varquen/menu/menu_globals.h>
#include <varquen/platform/host.h>
#include <varquen/viewers/help_viewer.h>

#include "app/menu_tables.h"

namespace varquen::app {
namespace {

// The application whose Run() is running: the menus' help hook is a plain function, so it
// finds the commands through this.
Application* running = nullptr;

// Stands in for a help file while only callbacks give help: the menus offer help only
// while helpFileName names something, and no file of this name is ever opened.
constexpr char kCallbacksOnly[] = "\x01(help callbacks)";

constexpr int kPullDownSavePage = 1;  // the pull-down's copy of the bar while help shows
constexpr int kHelpPage = 3;          // the help viewer's own page, free while a callback runs

// What Run() changes in the routines' globals, put back whichever way it ends.
class RunState {
 public:
  explicit RunState(Application& app)
      : numMenus_(numMenus), maxItems_(maxItems), helpFile_(helpFileName) {
    running = &app;
  }
  ~RunState() {
    running = nullptr;
    SetMenuHelp(HelpViewer);  // the toolkit's own help, as SetUpToolkit installs it
    numMenus = numMenus_;
    maxItems = maxItems_;
    helpFileName = helpFile_;
    if (pointerShown_) MouseHide();
    SetColor(deskFore, deskBack);
  }
  RunState(const RunState&) = delete;
  RunState& operator=(const RunState&) = delete;

  void ShowPointer() {
    if (!mousePresent) return;
    MouseShow();
    pointerShown_ = true;
  }

 private:
  int numMenus_, maxItems_;
  std::string helpFile_;
  bool pointerShown_ = false;
};

}  // namespace

Application::Application(std::vector<Menu> menus) : menus_(std::move(menus)) {
  // Checked now, so that a bar the menus cannot show fails where it is declared; the
  // globals are the routines' and are set again by Run().
  const int menusBefore = numMenus, itemsBefore = maxItems;
  try {
    FillMenuTables(menus_, tables_);
  } catch (...) {
    numMenus = menusBefore, maxItems = itemsBefore;
    throw;
  }
  numMenus_ = numMenus, maxItems_ = maxItems;
  numMenus = menusBefore, maxItems = itemsBefore;
}

Application::~Application() = default;

void Application::OnCommand(std::string_view command, std::function<void()> action) {
  commands_[std::string(command)] = std::move(action);
}

void Application::SetCommandHandler(std::function<void(std::string_view)> handler) {
  handler_ = std::move(handler);
}

void Application::SetHelpFile(std::string path) { helpFile_ = std::move(path); }

void Application::OnHelp(std::string_view command, std::function<void()> show) {
  helps_[std::string(command)] = std::move(show);
}

void Application::SetStatus(std::string_view utf8) {
  status_ = std::string(utf8);
  if (running == this) StatusLine(status_.empty() ? "-" : ScreenText(status_));
}

void Application::SetDesktop(std::function<void()> paint) { desktop_ = std::move(paint); }

void Application::SetTimer(double seconds, std::function<void()> tick) {
  interval_ = seconds > 0 ? seconds : 0;
  tick_ = std::move(tick);
  due_.reset();
  if (interval_ > 0 && tick_ && running == this) due_ = Clock() + interval_;
  if (!due_) ActiveHost().WakeAt(std::nullopt);
}

void Application::OnResize(std::function<void()> resized) { resized_ = std::move(resized); }

void Application::OnKey(std::function<void(const KeyCode&)> key) { key_ = std::move(key); }

void Application::Quit(int exitCode) { exitCode_ = exitCode; }

int Application::Run() {
  if (running) throw std::logic_error("an Application is running already");
  RunState state(*this);
  Prepare();
  Redraw();
  state.ShowPointer();
  exitCode_.reset();
  if (interval_ > 0 && tick_) due_ = Clock() + interval_;
  while (!exitCode_) {
    if (mousePresent) {
      MousePoll();
      if (leftButton == 1 && mouseRow == 1) {
        RunMenus();
        continue;
      }
    }
    // ALT is asked for just before the key is read, so an ALT+letter that comes with ALT
    // held is the menus' and never taken for a key at the desktop.
    if (AltKeyDown()) {
      RunMenus();
      continue;
    }
    if (const KeyCode key = ReadKey(); !key.empty() && key_) {
      const auto handle = key_;  // a copy: the handler may set another
      handle(key);
    }
    CheckTimer();
    CheckResize();
  }
  ActiveHost().WakeAt(std::nullopt);
  return *exitCode_;
}

void Application::Prepare() {
  numMenus = numMenus_;
  maxItems = maxItems_;
  helpFileName = !helpFile_.empty() ? helpFile_ : helps_.empty() ? "" : kCallbacksOnly;
  SetMenuHelp(&Application::ShowHelpOfRunning);
  resizesSeen_ = ActiveHost().Resizes();
}

void Application::Redraw() {
  if (running != this) return;  // the bar needs the tables Run() sets up
  SetColor(deskFore, deskBack);
  ClearScreen();
  if (desktop_) desktop_();
  DrawMenuBar(tables_.menuText, 0);
  StatusLine(status_.empty() ? "-" : ScreenText(status_));
  SetColor(deskFore, deskBack);
}

void Application::RunMenus() {
  UpdateItemStates(menus_, tables_);
  int selMenu = lastMenu_, selItem = 0;
  MenuDriver(tables_.menuText, tables_.helpText, tables_.itemCount, tables_.itemState, selMenu,
             selItem);
  if (mousePresent) MouseShow();  // the driver leaves the pointer one level more hidden
  lastMenu_ = selMenu;
  if (selItem > 0) Dispatch({selMenu, selItem});
}

const MenuItem* Application::ItemAt(Choice choice) const {
  if (choice.menu < 1 || choice.menu > static_cast<int>(menus_.size())) return nullptr;
  const auto& items = menus_[static_cast<std::size_t>(choice.menu - 1)].items;
  if (choice.item < 1 || choice.item > static_cast<int>(items.size())) return nullptr;
  return &items[static_cast<std::size_t>(choice.item - 1)];
}

void Application::Dispatch(Choice choice) {
  const MenuItem* item = ItemAt(choice);
  if (!item) return;
  if (item->toggle) *item->toggle = !*item->toggle;
  RunCommand(*item);
  if (exitCode_) return;
  if (desktop_) {
    Redraw();
    return;
  }
  DrawMenuBar(tables_.menuText, 0);
  StatusLine(status_.empty() ? "-" : ScreenText(status_));
}

void Application::RunCommand(const MenuItem& item) {
  if (item.action) {
    item.action();
  } else if (const auto bound = commands_.find(item.command);
             bound != commands_.end() && bound->second) {
    const auto action = bound->second;  // a copy: the command may bind another action
    action();
  } else if (handler_ && !item.command.empty()) {
    const auto handler = handler_;
    handler(item.command);
  } else if (!item.toggle) {
    ErrorBeep();  // a command nothing runs
  }
}

void Application::ShowHelpOfRunning(const int& menuNumber, const int& itemNumber) {
  if (running) running->ShowHelp({menuNumber, itemNumber});
}

void Application::ShowHelp(Choice choice) {
  const MenuItem* item = ItemAt(choice);
  const std::string command = item ? item->command : std::string();
  if (const auto callback = helps_.find(command); callback != helps_.end() && callback->second) {
    // A callback may open dialogs, which save the screen in the page where the open
    // pull-down keeps the bar: that copy waits in the help viewer's page meanwhile.
    CopyScreenPage(kPullDownSavePage, kHelpPage);
    const auto show = callback->second;
    show();
    CopyScreenPage(kHelpPage, kPullDownSavePage);
    return;
  }
  if (helpFile_.empty()) return;
  if (command.empty()) {
    HelpViewer(choice.menu, choice.item);
  } else {
    HelpTopicViewer(command);
  }
}

void Application::CheckTimer() {
  if (!due_) return;
  const double now = Clock();
  if (now >= *due_) {
    const double beat = *due_;
    const auto tick = tick_;  // a copy: the tick may set another timer
    tick();
    // The next tick on the same beat; one missed while busy is not made up.
    if (due_ && *due_ == beat)
      while (*due_ <= now) *due_ += interval_;
  }
  if (due_) ActiveHost().WakeAt(due_);
}

void Application::CheckResize() {
  const std::uint64_t resizes = ActiveHost().Resizes();
  if (resizes == resizesSeen_) return;
  resizesSeen_ = resizes;
  Redraw();
  if (resized_) resized_();
}

}  // namespace varquen::app
