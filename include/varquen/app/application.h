// An application on the toolkit: a menu bar declared as data, each item bound to a command,
// help by command, a status line, a timer and a resize hook, and the loop that waits for
// the user between commands. The menus are the toolkit's own (MenuDriver over the menu
// tables), so they look and answer exactly as the routines' menus do.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <varquen/console/keyboard.h>
#include <varquen/export.h>
#include <varquen/menu/menu_set.h>

VARQUEN_PUBLIC_BEGIN
namespace varquen::app {

// One item of a pull-down. Texts are UTF-8.
struct MenuItem {
  // "&Open...": '&' comes before the hotkey letter ("&&" shows one '&'; without a '&' the
  // item has no hotkey); "-" is a separator. Brackets cannot be shown in a menu.
  std::string text{};
  // The command the item runs, by name: the action bound to it with Application::OnCommand,
  // else the command handler. It also names the item's help: the help file's section
  // "[command]", or the callback given with Application::OnHelp.
  std::string command{};
  std::string help{};              // the status line while the item is highlighted
  std::function<void()> action{};  // when given, runs in place of the command's action
  // Asked each time the menus open. None: always; false: dimmed, and choosing it beeps.
  std::function<bool()> enabled{};
  bool* toggle = nullptr;  // a toggle: a bullet while *toggle, flipped when chosen
};

struct Menu {
  std::string title{};  // "&File": the hotkey letter must be one of A to Z (ALT+letter)
  std::vector<MenuItem> items{};
};

// A separator line between items.
MenuItem Separator();

class Application {
 public:
  // The bar holds 1 to 8 menus, each of 1 to 22 items. Throws std::invalid_argument for a
  // bar the menus cannot show (too many menus or items, a title wider than its slot or
  // without an A-Z hotkey, a bracket in a text).
  explicit Application(std::vector<Menu> menus);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Binds a command's action; items naming it run it.
  void OnCommand(std::string_view command, std::function<void()> action);
  // Runs the commands that have no action of their own (none: such a choice beeps).
  void SetCommandHandler(std::function<void(std::string_view command)> handler);

  // F1 on a highlighted item (or the right button on it): the callback given for its command,
  // else the section "[command]" of the help file (the routines' helpFileName while Run()
  // runs), else the section "[menu/item]".
  void SetHelpFile(std::string path);
  void OnHelp(std::string_view command, std::function<void()> show);

  // The text on row 25 while the program waits ("" leaves the row blank).
  void SetStatus(std::string_view utf8);
  // Draws the desktop (rows 2 to 24) on a cleared screen: at the start, after each command
  // and after the terminal window changed size. Without one the desktop is blank at the
  // start and left to the commands afterwards.
  void SetDesktop(std::function<void()> paint);
  // Draws the whole screen again now (while Run() runs): desktop, bar and status line.
  void Redraw();
  // Calls `tick` every `seconds` while the program waits between commands (not inside a
  // dialog or the menus); 0 stops it. Without a timer the waiting program never wakes.
  void SetTimer(double seconds, std::function<void()> tick);
  // Called after the terminal window changed size, once the desktop has been drawn again.
  void OnResize(std::function<void()> resized);
  // Keys typed while the program waits (menus and ALT aside).
  void OnKey(std::function<void(const KeyCode&)> key);

  // Runs until a command calls Quit, then returns its exit code. Whatever way Run() is left
  // (an exception from a command too), the menu help, helpFileName, numMenus, maxItems and
  // the pointer are as they were before.
  int Run();
  void Quit(int exitCode = 0);

  // The menu tables as the menus show them (item states as of the last drawing).
  const MenuSet& Tables() const { return tables_; }

 private:
  struct Choice {
    int menu, item;
  };
  static void ShowHelpOfRunning(const int& menuNumber, const int& itemNumber);

  void Prepare();
  void UpdateStates();
  void RunMenus();
  void Dispatch(Choice choice);
  void RunCommand(const MenuItem& item);
  void ShowHelp(Choice choice);
  void CheckTimer();
  void CheckResize();
  const MenuItem* ItemAt(Choice choice) const;

  std::vector<Menu> menus_;
  MenuSet tables_;
  int numMenus_ = 0, maxItems_ = 0;
  std::map<std::string, std::function<void()>, std::less<>> commands_;
  std::map<std::string, std::function<void()>, std::less<>> helps_;
  std::function<void(std::string_view)> handler_;
  std::string helpFile_;
  std::string status_;
  std::function<void()> desktop_, resized_, tick_;
  std::function<void(const KeyCode&)> key_;
  double interval_ = 0;
  std::optional<double> due_;
  std::uint64_t resizesSeen_ = 0;
  int lastMenu_ = 1;
  std::optional<int> exitCode_;
};

}  // namespace varquen::app
VARQUEN_PUBLIC_END
