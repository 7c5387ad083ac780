// notes driven by the scripted host: a whole session without a terminal, on a disk in memory
// that holds a text file and the program's help file. Exit status 0 when every check holds.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <varquen/app.h>
#include <varquen/testing/testing.h>

#include "notes.h"

using namespace varquen;

namespace {

int failures = 0;

void Check(bool ok, const char* what, const std::string& screen) {
  if (ok) return;
  ++failures;
  std::printf("FAILED: %s\n%s\n", what, screen.c_str());
}

std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Keeps the screen's rows at this point of the script.
struct Snapshots {
  ScriptedHost* host = nullptr;
  std::string desk, help, viewer, afterRemove;
  std::function<void()> Into(std::string& screen) {
    return [this, &screen] {
      screen.clear();
      for (int row = 1; row <= 25; ++row) screen += host->RowText(row) + "\n";
    };
  }
};

// ALT+menu letter, then the item's letter, then time for the dialog it opens: a dialog
// empties the type-ahead as it opens, so the keys that answer it come after.
Script& Pick(Script& s, char menu, const std::string& item) {
  return s.AltKey(menu).Idle(3).Key(item).Idle(30);
}

bool Has(const std::string& screen, const std::string& utf8) {
  return screen.find(utf8) != std::string::npos;
}

}  // namespace

int main() {
  const KeyCode f1 = ExtendedKey(scan::kF1), down = ExtendedKey(scan::kDown);
  Snapshots snap;
  std::string doneShown, doneHidden;
  Script s;
  // Two notes, the first one marked done.
  Pick(s, 'L', "a").Text("milk").Key("\r").WaitKeysRead().Idle(5);
  Pick(s, 'L', "a").Text("bread").Key("\r").WaitKeysRead().Idle(5);
  Pick(s, 'L', "d").Key(" ").Key("\r").WaitKeysRead().Idle(5);
  s.Call(snap.Into(doneShown));
  // Done notes hidden, then bread becomes rye.
  Pick(s, 'O', "d").Call(snap.Into(doneHidden));
  Pick(s, 'L', "e").Key(down).Key("\r").Idle(30).Text("rye").Key("\r");
  s.WaitKeysRead().Idle(5).Call(snap.Into(snap.desk));
  // Help on List / Add, by its command's section.
  // The keys follow each other closely: an ALT+letter right after the menus close still
  // reaches them, never the desktop.
  s.AltKey('L').Idle(3).Key(f1).Idle(5).Call(snap.Into(snap.help)).Key("\x1b").Idle(3);
  s.Key("\x1b").Idle(5);
  // A file picked and viewed: [.], [..], then readme.txt.
  Pick(s, 'F', "o").Keys({down, down, "\r"}).Idle(5);
  s.Call(snap.Into(snap.viewer)).Key("\x1b").Idle(5);
  // Milk removed (it is still the first entry of the list, hidden or not).
  Pick(s, 'L', "r").Key("\r").Idle(30).Key("\r").WaitKeysRead().Idle(5);
  Pick(s, 'O', "d").Call(snap.Into(snap.afterRemove));
  // Exit: No first, then Yes.
  Pick(s, 'F', "x").Key("\t").Key("\r").WaitKeysRead().Idle(5);
  Pick(s, 'F', "x").Key("\r");

  ScriptedHost host(s);
  snap.host = &host;
  HostBinding binding(host);
  MemoryFileSystem& disk = host.UseMemoryDisk();
  disk.AddFile("/notes.hlp", ReadFile(NOTES_HELP_FILE));
  disk.AddFile("/home/me/readme.txt", "Read me first.\nThen the rest.\n");
  disk.SetWorkingDirectory("/home/me");
  SetUpToolkit();

  int status = -1;
  try {
    status = RunNotes("/notes.hlp");
  } catch (const ScriptExhausted& stuck) {
    Check(false, "notes waited for more than the script gave", stuck.what());
  }
  Check(status == 0, "File / Exit, Yes, ends with 0", host.Dump());
  Check(host.ScriptDone(), "the whole script was played", host.Dump());
  Check(Has(doneShown, "[x] milk") && Has(doneShown, "[ ] bread"), "milk is done", doneShown);
  Check(!Has(doneHidden, "milk") && Has(doneHidden, "[ ] bread"), "done notes hidden", doneHidden);
  Check(Has(snap.desk, "[ ] rye") && !Has(snap.desk, "bread"), "bread became rye", snap.desk);
  Check(Has(snap.help, "List / Add asks for the text"), "help by command", snap.help);
  Check(Has(snap.viewer, "Read me first."), "the picked file is shown", snap.viewer);
  Check(Has(snap.afterRemove, "1 notes · file: readme.txt") && !Has(snap.afterRemove, "milk") &&
            Has(snap.afterRemove, "[ ] rye"),
        "milk removed, the file remembered", snap.afterRemove);
  Check(disk.WorkingDirectory() == "/home/me", "the directory is where it was", host.Dump());
  Check(app::UnshownCharacters() == 0, "every character had its glyph", host.Dump());
  std::printf(failures == 0 ? "notes-scripted: all checks passed\n" : "notes-scripted: %d failed\n",
              failures);
  return failures == 0 ? 0 : 1;
}
