// hello: a menu bar, a message box and a way out, on the toolkit's modern layer.
#include "hello.h"

#include <varquen/app.h>

using namespace varquen;

int RunHello() {
  // The menus as data: '&' marks the hotkey letter, each item names the command it runs.
  app::Application hello({{"&File",
                           {{.text = "&Say Hello", .command = "hello", .help = "Greets you"},
                            app::Separator(),
                            {.text = "E&xit", .command = "quit", .help = "Leaves hello"}}}});
  hello.OnCommand("hello", [] { app::ShowMessage({"Hello, world!", "Grüße aus Varquen"}); });
  hello.OnCommand("quit", [&hello] { hello.Quit(); });
  hello.SetStatus("Hold ALT (or press F10) or click the bar · File, Exit leaves");
  return hello.Run();  // the screen is the program's until a command quits
}

// The terminal is opened, the toolkit set up and the terminal given back whatever happens.
#ifndef HELLO_NO_MAIN  // the scripted example runs RunHello on its own host
int main(int argc, char** argv) { return RunTerminalProgram(argc, argv, "hello", RunHello); }
#endif
