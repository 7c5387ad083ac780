// The modern layer's application loop on the scripted host: commands from the menus, disabled
// and toggle items, help by command, the status line, the timer on the virtual clock, the
// resize hook, and what Run() gives back on its way out.
#include <stdexcept>
#include <string>
#include <vector>

#include <varquen/app/application.h>
#include <varquen/app/dialogs.h>
#include <varquen/menu/help_globals.h>
#include <varquen/menu/menu_globals.h>

#include "files/files_fixture.h"

namespace varquen {
namespace {

using app::Application;
using app::Menu;
using app::MenuItem;

const KeyCode kF1 = ExtendedKey(scan::kF1);
constexpr char kEsc[] = "\x1b";

// File: Open, Save (by name, for the handler), a separator, Exit. Options: a toggle and an
// item enabled while `editable` holds.
struct Program {
  bool wrap = false, editable = false;
  std::vector<std::string> ran;
  // The menus hold &wrap and a lambda over this, so the Program must stay where it is for as long
  // as an Application built from them runs.
  std::vector<Menu> Menus() {
    return {
        {"&File",
         {{.text = "&Open...", .command = "open", .help = "Öffnet eine Datei"},
          {.text = "&Save", .command = "save"},
          app::Separator(),
          {.text = "E&xit", .command = "quit"}}},
        {"&Options",
         {{.text = "&Wrap lines", .command = "wrap", .toggle = &wrap},
          {.text = "&Edit", .command = "edit", .enabled = [this] { return editable; }}}},
    };
  }
  // Binds open, wrap, edit and quit; save goes to the handler.
  void Bind(Application& a) {
    for (const char* name : {"open", "wrap", "edit"})
      a.OnCommand(name, [this, name] { ran.push_back(name); });
    // 3 differs from the 0 of a plain Quit(), so a run that returns 3 is known to have ended
    // through this command.
    a.OnCommand("quit", [&a] { a.Quit(3); });
    a.SetCommandHandler([this](std::string_view c) { ran.push_back("handler:" + std::string(c)); });
  }
};

class AppLoop : public testing::FilesTest {
 protected:
  // Run() changes these globals while it lasts, so each test starts from zero, and the destructor
  // clears what a test such as EveryWayOutPutsTheGlobalsBack sets by hand.
  AppLoop() { numMenus = maxItems = 0; }
  ~AppLoop() override {
    numMenus = maxItems = 0;
    helpFileName.clear();
  }

  // The keys, then File / Exit.
  static Script Then(Script s) {
    // The tail that ends the loop: ALT-F opens File and x picks Exit, whose quit command calls
    // Quit(3). A script must have closed its own menus and dialogs by here, or these keys go to
    // them.
    s.Idle(5).AltKey('F').Idle(3).Key("x");
    return s;
  }
  // Runs the program over the script and gives Run()'s exit code.
  int RunOver(Script script) {
    // This Run is the fixture's and takes the script; a.Run() below plays it. The Application is
    // new in each call but program_ is not, so ran, wrap and editable carry over from one call to
    // the next.
    Run(Then(std::move(script)));
    Application a(program_.Menus());
    program_.Bind(a);
    return a.Run();
  }
  bool Shows(const std::string& utf8) {
    for (int row = 1; row <= 25; ++row)
      if (RowText(row).find(utf8) != std::string::npos) return true;
    return false;
  }
  std::function<void()> Snap(std::string& screen) {
    // The lambda runs later, while the script plays, and writes through the reference: the string
    // must outlive the run. Clearing first means a second call replaces the picture.
    return [this, &screen] {
      screen.clear();
      for (int row = 1; row <= 25; ++row) screen += RowText(row) + "\n";
    };
  }
  int Beeps() const {
    int n = 0;
    // Adds 1 for each tone of exactly 1000 Hz; tones of other frequencies are not counted.
    for (const ToneRecord& t : host_->Tones()) n += t.frequency == 1000;
    return n;
  }
  Program program_;
};

// The letters' case does not matter: ALT-F with o and ALT-f with S both find their items. Save has
// no OnCommand binding, so its name reaches the general handler instead.
TEST_F(AppLoop, MenuChoicesRunTheirCommands) {
  using Ran = std::vector<std::string>;
  struct Case {
    const char* what;
    Script script;
    Ran ran;
  } cases[] = {
      {"a bound command", Script().AltKey('F').Idle(3).Key("o"), Ran{"open"}},
      {"by name to the handler", Script().AltKey('f').Idle(3).Key("S"), Ran{"handler:save"}},
      {"ESC chooses nothing", Script().AltKey('F').Idle(3).Key(kEsc), Ran{}},
      {"two in a row", Script().AltKey('F').Idle(3).Key("o").Idle(5).AltKey('O').Idle(3).Key("w"),
       Ran{"open", "wrap"}},
  };
  for (Case& c : cases) {
    // All cases share program_, and ran would still hold the commands of the case before.
    program_.ran.clear();
    EXPECT_EQ(RunOver(c.script), 3) << c.what << "\n" << Dump();
    EXPECT_EQ(program_.ran, c.ran) << c.what;
    EXPECT_TRUE(host_->ScriptDone()) << c.what;
  }
}

TEST_F(AppLoop, ADisabledItemIsRefusedUntilItsStateAllowsIt) {
  EXPECT_EQ(RunOver(Script().AltKey('O').Idle(3).Key("e")), 3) << Dump();
  EXPECT_TRUE(program_.ran.empty());
  EXPECT_EQ(Beeps(), 1);
  program_.editable = true;
  EXPECT_EQ(RunOver(Script().AltKey('O').Idle(3).Key("e")), 3) << Dump();
  EXPECT_EQ(program_.ran, std::vector<std::string>{"edit"});
  // Zero although the first run beeped once: this counts on the second run starting with an empty
  // list of tones.
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(AppLoop, AToggleFlipsItsStateAndShowsIt) {
  std::string before, after;
  Script s;
  // Choosing Wrap closes the menu, so the bullet can only be seen by opening Options a second
  // time. That picture is taken before ESC closes it again.
  s.AltKey('O').Idle(3).Call(Snap(before)).Key("w").Idle(5);
  s.AltKey('O').Idle(3).Call(Snap(after)).Key(kEsc);
  EXPECT_EQ(RunOver(s), 3) << Dump();
  EXPECT_TRUE(program_.wrap);
  EXPECT_EQ(before.find("∙Wrap lines"), std::string::npos) << before;
  EXPECT_NE(after.find("∙Wrap lines"), std::string::npos) << after;
}

TEST_F(AppLoop, HelpByCommandFromACallbackOrTheFileSection) {
  std::string fromFile, fromCallback;
  Script s;
  // In File the first ESC closes the help and the second the menu. In Options, ENTER closes the
  // callback's message and the last ESC the menu, so that the closing ALT-F finds the bar free.
  s.AltKey('F').Idle(3).Key(kF1).Idle(5).Call(Snap(fromFile)).Key(kEsc).Idle(5).Key(kEsc);
  s.Idle(5).AltKey('O').Idle(3).Key(kF1).Idle(5).Call(Snap(fromCallback)).Key("\r").Idle(5);
  s.Key(kEsc);
  RunOnDisk(
      "C=/",
      [](MemoryFileSystem& disk) {
        // Open is the first item of the first menu, so [1/1] would fit it as well. The checks
        // below want the section named after the command to win.
        disk.AddFile("/notes.hlp", "[1/1]\nby number\n~~~\n[open]\nOpening: by name\n~~~\n");
      },
      Then(s));
  Application a(program_.Menus());
  program_.Bind(a);
  a.SetHelpFile("/notes.hlp");
  a.OnHelp("wrap", [] { app::ShowMessage({"Wrap help"}); });
  EXPECT_EQ(a.Run(), 3) << Dump();
  EXPECT_NE(fromFile.find("Opening: by name"), std::string::npos) << fromFile;
  EXPECT_EQ(fromFile.find("by number"), std::string::npos) << fromFile;
  EXPECT_NE(fromCallback.find("Wrap help"), std::string::npos) << fromCallback;
  // The message over the open pull-down has not spoiled the menu's copy of the bar.
  EXPECT_NE(RowText(1).find("File"), std::string::npos) << Dump();
  // F1 asks for help on the highlighted item without choosing it, so neither open nor wrap has
  // run.
  EXPECT_TRUE(program_.ran.empty());
}

TEST_F(AppLoop, HelpCallbacksWorkWithoutAHelpFile) {
  bool shown = false;
  Run(Then(Script().AltKey('O').Idle(3).Key(kF1).Idle(5).Key(kEsc)));
  Application a(program_.Menus());
  program_.Bind(a);
  a.OnHelp("wrap", [&shown] { shown = true; });
  EXPECT_EQ(a.Run(), 3);
  EXPECT_TRUE(shown);
  EXPECT_EQ(Beeps(), 0);
  EXPECT_EQ(helpFileName, "");
}

TEST_F(AppLoop, TheBarTheStatusAndTheHelpLineShowUtf8) {
  std::string open;
  Run(Then(Script().AltKey('F').Idle(3).Call(Snap(open)).Key(kEsc)));
  Application a(program_.Menus());
  program_.Bind(a);
  a.SetStatus("Bereit ─ F10 für das Menü");
  a.SetDesktop([] {
    Locate(12, 30);
    PrintText("desk");
  });
  a.Run();
  EXPECT_NE(open.find("F1=Help │ Öffnet eine Datei"), std::string::npos) << open;
  // substr counts bytes, which equal screen columns here because the first 20 characters of the
  // bar are ASCII.
  EXPECT_EQ(RowText(1).substr(0, 20), "   File     Options ");
  EXPECT_NE(RowText(25).find("Bereit ─ F10 für das Menü"), std::string::npos) << Dump();
  EXPECT_EQ(Text(12, 30, 33), "desk");
}

TEST_F(AppLoop, TheTimerTicksOnTheVirtualClockAndAnIdleProgramAsksNoWakeUp) {
  {
    EXPECT_EQ(RunOver(Script().Idle(600)), 3);
    EXPECT_TRUE(host_->WakeRequests().empty()) << "no timer: nothing wakes the program";
  }
  Run(Then(Script().Idle(600)));
  Application a(program_.Menus());
  program_.Bind(a);
  std::vector<double> ticks;
  a.SetTimer(0.25, [&] { ticks.push_back(Clock()); });
  const double start = Clock();
  a.Run();
  ASSERT_GE(ticks.size(), 2u);
  // Ticks are measured from start, not from the tick before, so that drift would add up and show:
  // tick 0 is due at start + 0.25, tick 3 at start + 1.0.
  for (std::size_t i = 0; i < ticks.size(); ++i)
    EXPECT_NEAR(ticks[i], start + 0.25 * static_cast<double>(i + 1), 0.01) << i;
  // Each wake-up asked is the next tick's time, and nothing in between.
  const std::vector<double>& wakes = host_->WakeRequests();
  // Requests may outnumber ticks: the program can quit while the last one asked for is still
  // ahead.
  ASSERT_GE(wakes.size(), ticks.size());
  for (std::size_t i = 0; i < ticks.size(); ++i)
    EXPECT_NEAR(wakes[i], start + 0.25 * static_cast<double>(i + 1), 1e-9) << i;
}

TEST_F(AppLoop, ATimerStoppedFromItsTickStops) {
  Run(Then(Script().Idle(600)));
  Application a(program_.Menus());
  program_.Bind(a);
  int ticks = 0;
  a.SetTimer(0.1, [&] {
    // The timer is replaced from inside its own callback. Idle(600) gives the test above at least
    // two ticks of 0.25 seconds, so at 0.1 there would be room for five if it went on.
    if (++ticks == 2) a.SetTimer(0, nullptr);
  });
  a.Run();
  EXPECT_EQ(ticks, 2);
}

TEST_F(AppLoop, AResizeDrawsTheDesktopAgainAndCallsTheHook) {
  int painted = 0, resized = 0;
  Run();
  host_->Append(Then(Script().Idle(5).Call([this] { host_->Resize(); }).Idle(5)));
  Application a(program_.Menus());
  program_.Bind(a);
  a.SetDesktop([&painted] { ++painted; });
  a.OnResize([&] {
    ++resized;
    // The first painting is the one on entry, the second the one for the resize.
    EXPECT_EQ(painted, 2) << "the desktop is drawn before the hook";
  });
  a.Run();
  EXPECT_EQ(painted, 2);
  EXPECT_EQ(resized, 1);
}

TEST_F(AppLoop, EveryWayOutPutsTheGlobalsBack) {
  // Values other than zero, so that putting them back can be told from merely clearing them.
  numMenus = 8, maxItems = 16;
  helpFileName = "demo.hlp";
  // No Exit at the end: the exception from open ends this run, and quit is not bound until the
  // second one.
  Run(Script().AltKey('F').Idle(3).Key("o"));
  Application a(program_.Menus());
  a.OnCommand("open", [] { throw std::runtime_error("disk on fire"); });
  EXPECT_THROW(a.Run(), std::runtime_error);
  EXPECT_EQ(numMenus, 8);
  EXPECT_EQ(maxItems, 16);
  EXPECT_EQ(helpFileName, "demo.hlp");
  // Not left marked as running: it runs again, and ends by its command.
  host_->Append(Then(Script()));
  a.OnCommand("quit", [&a] { a.Quit(); });
  EXPECT_EQ(a.Run(), 0);
  EXPECT_EQ(numMenus, 8);
}

TEST_F(AppLoop, BarsTheMenusCannotShowAreRefusedWhereDeclared) {
  const std::vector<Menu> refused[] = {
      {},                                             // no menu
      std::vector<Menu>(9, {"&A", {{.text = "x"}}}),  // nine
      {{"&File", {}}},                                // an empty menu
      {{"&file", {{.text = "x"}}}},                   // a title's hotkey ALT cannot reach
      {{"File", {{.text = "x"}}}},                    // a title without one
      {{"&Directories", {{.text = "x"}}}},            // wider than its slot
      {{"&File", {{.text = "Save (all)"}}}},          // brackets
      {{"&File", {{.text = "&Save &all"}}}},          // two hotkeys
  };
  for (const std::vector<Menu>& menus : refused)
    EXPECT_THROW(Application{menus}, std::invalid_argument) << menus.size();
  // A literal '&', an item without a hotkey and a non-ASCII letter are fine.
  Application a({{"&Edit", {{.text = "Copy && paste"}, {.text = "Plain"}, {.text = "Ö&ffnen"}}}});
  // In the tables a hotkey stands in round brackets, empty when the item has none, which is why
  // brackets in an item's own text are refused above. The doubled && comes out as one &.
  EXPECT_EQ(a.Tables().menuText(1, 1), "()Copy & paste");
  // 0x99 is Ö in CP437: the tables hold the routines' one-byte codes, not UTF-8.
  EXPECT_EQ(a.Tables().menuText(1, 3), "\x99(f)fnen");
  EXPECT_EQ(numMenus, 0) << "the routines' globals wait for Run()";
}

}  // namespace
}  // namespace varquen
