// hello driven by the scripted host: the same program, tested without a terminal. The host
// plays a script of keys and mouse events in virtual time and shows the screen as a person
// would see it. Exit status 0 when every check holds.
//
// The script helpers a program's tests use:
//   AltKey('F')     ALT held over F, as a user opens the File menu
//   Key("s")        one key; ExtendedKey(scan::kF1) for the extended ones
//   Idle(n)         n polls with nothing happening (a dialog opens meanwhile)
//   WaitKeysRead()  until the program has read every key typed so far
//   Call(f)         runs f at that point of the script (to look at the screen then)
#include <cstdio>
#include <string>

#include <varquen/app.h>
#include <varquen/testing/testing.h>

#include "hello.h"

using namespace varquen;

namespace {

int failures = 0;

void Check(bool ok, const char* what, const ScriptedHost& host) {
  if (ok) return;
  ++failures;
  std::printf("FAILED: %s\n%s\n", what, host.Dump().c_str());
}

bool Shows(const ScriptedHost& host, const std::string& utf8) {
  for (int row = 1; row <= 25; ++row)
    if (host.RowText(row).find(utf8) != std::string::npos) return true;
  return false;
}

}  // namespace

int main() {
  {
    // ALT+F opens File and S says hello; the box waits for an answer the script never
    // gives, so the host stops the program and the screen it left is checked.
    ScriptedHost host(Script().AltKey('F').Idle(3).Key("s"), {.pollsAfterScript = 200});
    HostBinding binding(host);
    SetUpToolkit();
    bool stopped = false;
    try {
      RunHello();
    } catch (const ScriptExhausted&) {
      stopped = true;
    }
    Check(stopped, "the message box waits for an answer", host);
    Check(Shows(host, "Hello, world!"), "File / Say Hello shows the greeting", host);
    Check(Shows(host, "Grüße aus Varquen"), "UTF-8 text shows as written", host);
    Check(app::UnshownCharacters() == 0, "every character had its glyph", host);
  }
  {
    // Answer the box with ENTER, then ALT+F and X leave.
    Script script;
    script.AltKey('F').Idle(3).Key("s").Idle(30).Key("\r").WaitKeysRead().Idle(5);
    script.AltKey('F').Idle(3).Key("x");
    ScriptedHost host(script);
    HostBinding binding(host);
    SetUpToolkit();
    Check(RunHello() == 0, "File / Exit ends the program with 0", host);
    Check(host.ScriptDone(), "every scripted key was used", host);
    Check(!Shows(host, "Hello, world!"), "the box is gone once answered", host);
    Check(host.RowText(1).find("File") != std::string::npos, "the bar shows File", host);
  }
  std::printf(failures == 0 ? "hello-scripted: all checks passed\n" : "hello-scripted: %d failed\n",
              failures);
  return failures == 0 ? 0 : 1;
}
