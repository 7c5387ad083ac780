// A small program on the console routines for the end-to-end tests: a colourful screen,
// every key, ALT change and mouse change logged on row 22, the key count on row 23.
// Commands are "!" followed by a letter: q quit, e exit code 3, s std::exit(4), x throw,
// a abort, d dump page 0 to $E2E_DUMP, t a tone, p a pause. The mouse pointer is shown.
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

#include <varquen/app/program.h>
#include <varquen/console/console.h>

namespace varquen {
namespace {

constexpr int kLogRow = 22, kCountRow = 23, kStatusRow = 25;

void DrawGlyphs() {
  for (int code = 0; code < 256; ++code) {
    const int row = 3 + code / 32, col = 2 + (code % 32) * 2;
    const int fore = code % 15 + 1, back = code / 32;
    PutCell(row, col, code, 0, fore, back);
  }
}

void DrawColours() {
  for (int back = 0; back < 8; ++back) {
    for (int fore = 0; fore < 16; ++fore)
      PutCell(12 + back, 2 + fore * 3, 'A' + fore, 0, fore, back);
  }
  for (int i = 0; i < 8; ++i) PutCell(20, 2 + i * 3, 'B', 0x80 | (i << 4) | 15, 0, 0);  // blinking
}

void DrawScreen() {
  SetColor(7, 0);
  ClearScreen();
  SetColor(15, 1);
  Locate(1, 1);
  PrintText(" console probe" + std::string(66, ' '));
  DrawGlyphs();
  DrawColours();
  SetColor(14, 0);
  Locate(kStatusRow, 1);
  PrintText("ready");
  SetColor(7, 0);
  Locate(24, 10);
  SetCursorShape(0, 7);
}

void ShowLine(int row, const std::string& text) {
  const int col = CursorCol(), r = CursorRow();
  SetColor(7, 0);
  Locate(row, 1);
  std::string line = text.size() > 79 ? text.substr(text.size() - 79) : text;
  line.resize(79, ' ');
  PrintText(line);
  Locate(r, col);
}

class Log {
 public:
  void Add(const std::string& token) {
    text_ += token + " ";
    if (text_.size() > 4000) text_.erase(0, text_.size() - 2000);
    ShowLine(kLogRow, text_);
  }

 private:
  std::string text_;
};

std::string KeyToken(const KeyCode& key) {
  if (IsExtended(key)) return "K0," + std::to_string(ScanCode(key));
  return "K" + std::to_string(static_cast<unsigned char>(key[0]));
}

void DumpPage() {
  const char* path = std::getenv("E2E_DUMP");
  if (!path) return;
  std::ofstream(path, std::ios::binary) << ReadScreenBlock(0, 4000);
}

// Runs a "!" command; returns an exit code to end with, or -1 to go on.
int Command(char c, int& dumps) {
  switch (c) {
    case 'q': return 0;
    case 'e': return 3;
    case 's': std::exit(4);
    case 'x': throw std::runtime_error("asked to fail");
    case 'a': std::abort();
    case 'd':
      ShowLine(kStatusRow, "dumped " + std::to_string(++dumps));
      DumpPage();
      return -1;
    case 't':
      Tone(1000, 1.0);
      ShowLine(kStatusRow, "toned");
      return -1;
    case 'p':
      Pause(0.2);
      ShowLine(kStatusRow, "paused");
      return -1;
    default: return -1;
  }
}

std::string MouseToken() {
  return "M" + std::to_string(mouseRow) + "," + std::to_string(mouseCol) + "," +
         std::to_string(leftButton + 2 * rightButton);
}

int Run() {
  int status = 0, buttons = 0;
  MouseInit(status, buttons);
  mousePresent = status != 0 ? 1 : 0;
  DrawScreen();
  if (mousePresent) MouseShow();
  Log log;
  long keys = 0;
  int dumps = 0;
  bool wasHeld = false, command = false;
  std::string lastMouse = MouseToken();
  for (;;) {
    const bool held = AltKeyDown() != 0;
    if (held != wasHeld) log.Add(held ? "A+" : "A-");
    wasHeld = held;
    const KeyCode key = ReadKey();
    if (!key.empty()) {
      log.Add(KeyToken(key));
      ShowLine(kCountRow, "keys: " + std::to_string(++keys));
      if (command) {
        if (const int code = Command(key[0], dumps); code >= 0) return code;
      }
      command = key == "!";
    }
    if (mousePresent) {
      MousePoll();
      if (std::string m = MouseToken(); m != lastMouse) {
        log.Add(m);
        lastMouse = m;
      }
    }
  }
}

}  // namespace
}  // namespace varquen

int main(int argc, char** argv) {
  return varquen::RunTerminalProgram(argc, argv, "e2e-console_probe", varquen::Run);
}
