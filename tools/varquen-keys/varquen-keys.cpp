// varquen-keys: shows every key as the console routines read it (its bytes and a name), the
// ALT state and how it is known, and the mouse. What to run when a key does not work.
#include <array>
#include <cstdio>
#include <deque>
#include <string>

#include <varquen/app/program.h>
#include <varquen/console/console.h>

#include "platform/terminal/terminal_host.h"

namespace varquen {
namespace {

// The log fills rows 8 to 22. Its heading sits on the row above, and row 23 stays blank over the
// leaving hint on row 24.
constexpr int kLogTop = 8, kLogRows = 15;
constexpr int kTextFore = 7, kTextBack = 0, kBarFore = 15, kBarBack = 1, kHeldFore = 14;

// ---- Key names ----

struct ScanName {
  int scan;
  const char* name;
};

// Searched before the computed ranges in ExtendedName, so an entry here wins: 28 lies among the
// letter codes but is named ALT+ENTER.
constexpr ScanName kScanNames[] = {
    {1, "ALT+ESC"},     {14, "ALT+BACKSPACE"},
    {15, "SHIFT+TAB"},  {28, "ALT+ENTER"},
    {59, "F1"},         {60, "F2"},
    {61, "F3"},         {62, "F4"},
    {63, "F5"},         {64, "F6"},
    {65, "F7"},         {66, "F8"},
    {67, "F9"},         {68, "F10"},
    {133, "F11"},       {134, "F12"},
    {71, "HOME"},       {72, "UP"},
    {73, "PGUP"},       {75, "LEFT"},
    {77, "RIGHT"},      {79, "END"},
    {80, "DOWN"},       {81, "PGDN"},
    {82, "INS"},        {83, "DEL"},
    {115, "CTRL+LEFT"}, {116, "CTRL+RIGHT"},
    {117, "CTRL+END"},  {118, "CTRL+PGDN"},
    {119, "CTRL+HOME"}, {132, "CTRL+PGUP"},
    {141, "CTRL+UP"},   {145, "CTRL+DOWN"},
    {146, "CTRL+INS"},  {147, "CTRL+DEL"},
    {148, "CTRL+TAB"},  {151, "ALT+HOME"},
    {152, "ALT+UP"},    {153, "ALT+PGUP"},
    {155, "ALT+LEFT"},  {157, "ALT+RIGHT"},
    {159, "ALT+END"},   {160, "ALT+DOWN"},
    {161, "ALT+PGDN"},  {162, "ALT+INS"},
    {163, "ALT+DEL"},   {165, "ALT+TAB"},
    {135, "SHIFT+F11"}, {136, "SHIFT+F12"},
    {137, "CTRL+F11"},  {138, "CTRL+F12"},
    {139, "ALT+F11"},   {140, "ALT+F12"},
    {130, "ALT+-"},     {131, "ALT+="},
};

// ALT + the key whose scan code this is, for the letter rows of the keyboard.
constexpr const char* kAltLetters = "QWERTYUIOP    ASDFGHJKL     ZXCVBNM";

std::string ExtendedName(int scan) {
  for (const ScanName& n : kScanNames) {
    if (n.scan == scan) return n.name;
  }
  // The string starts at scan code 16, one character per code, with spaces for codes that are no
  // letter. Code 24 gives index 8, the O of ALT+O. The bounds 16 and 50 match its 35 characters
  // and must change with it.
  if (scan >= 16 && scan <= 50 && kAltLetters[scan - 16] != ' ')
    return std::string("ALT+") + kAltLetters[scan - 16];
  // Three runs of ten codes, one for each modifier, F1 to F10 in each. Code 97 is 13 past the
  // start: 13 / 10 picks CTRL+ and 13 % 10 + 1 gives F4.
  if (scan >= 84 && scan <= 113) {
    static constexpr const char* kMods[] = {"SHIFT+", "CTRL+", "ALT+"};
    return std::string(kMods[(scan - 84) / 10]) + "F" + std::to_string((scan - 84) % 10 + 1);
  }
  // The digit row, 1 to 9 and then 0: code 120 gives 1, and 129 gives 10 % 10, which is 0.
  if (scan >= 120 && scan <= 129) return "ALT+" + std::to_string((scan - 119) % 10);
  return "scan code " + std::to_string(scan);
}

std::string CharacterName(unsigned char c) {
  switch (c) {
    case 8: return "BACKSPACE";
    case 9: return "TAB";
    case 13: return "ENTER";
    case 27: return "ESC";
    case 32: return "SPACE";
    case 127: return "CTRL+BACKSPACE";
    default: break;
  }
  // The control codes not named above: 3 becomes '@' + 3, which is CTRL+C.
  if (c < 32) return std::string("CTRL+") + static_cast<char>('@' + c);
  return std::string(1, static_cast<char>(c));  // shown as its code-page-437 glyph
}

// "0,59 F1", "0,24 ALT+O", "13 ENTER".
std::string DescribeKey(const KeyCode& key) {
  if (IsExtended(key))
    return "0," + std::to_string(ScanCode(key)) + " " + ExtendedName(ScanCode(key));
  // The key must not be empty here; Run checks that first. Through unsigned char a code above 127
  // prints as 128 to 255, not as a negative number.
  const auto c = static_cast<unsigned char>(key[0]);
  return std::to_string(c) + " " + CharacterName(c);
}

// ---- Screen ----

void PrintAt(int row, int col, const std::string& text, int fore = kTextFore,
             int back = kTextBack) {
  SetColor(fore, back);
  Locate(row, col);
  // Cut and padded to end at column 80, so a shorter text wipes what a longer one left. The whole
  // rest of the row is overwritten, so text further right must be printed afterwards. col must not
  // pass 81.
  std::string line = text.substr(0, static_cast<std::size_t>(81 - col));
  line.resize(static_cast<std::size_t>(81 - col), ' ');
  PrintText(line);
}

const terminal::TerminalHost* Terminal() {
  // Null when the active host is of another type, so callers test it before use.
  return dynamic_cast<const terminal::TerminalHost*>(&ActiveHost());
}

std::string TierLine() {
  const terminal::TerminalHost* host = Terminal();
  if (!host) return "unknown host";
  switch (host->Tier()) {
    case terminal::AltTier::Exact:
      // More than one of these may hold; the first that does names the source.
      if (host->LinuxConsole()) return "exact - the Linux console's shift state";
      if (host->XInputAlt()) return "exact (X11) - the X server's raw key events";
      if (host->Win32InputMode()) return "exact (win32-input-mode) - the terminal's key records";
      return "exact - the terminal reports ALT press and release";
    case terminal::AltTier::Emulated:
      return host->ProbeSettled() ? "emulated - ALT+key plays as ALT down, key, ALT up"
                                  : "emulated (asking the terminal what it can do ...)";
    case terminal::AltTier::None: return "none (--no-alt) - only F10 plays an ALT tap";
  }
  return "";
}

std::string MouseLine() {
  if (!mousePresent) return "none (--no-mouse)";
  std::string buttons;
  if (leftButton) buttons += " left";
  if (rightButton) buttons += " right";
  if (buttons.empty()) buttons = " none";
  return "row " + std::to_string(mouseRow) + ", col " + std::to_string(mouseCol) +
         ", buttons:" + buttons;
}

void DrawFrame() {
  SetColor(kTextFore, kTextBack);
  ClearScreen();
  ShowCursor(0);
  PrintAt(1, 1, " varquen-keys: keys, ALT and mouse as the program reads them", kBarFore, kBarBack);
  PrintAt(kLogTop - 1, 2, "Keys read (bytes and name), newest at the bottom:");
  PrintAt(24, 2, "To leave: ESC twice in a row, or CTRL+C.");
}

// The parts that change, drawn only when they did.
struct Status {
  std::string alt, tier, mouse, sound;
  std::deque<std::string> log;
};

void DrawStatus(const Status& now, Status& shown) {
  if (now.alt != shown.alt) {
    // The label's padding clears the row, so the value must follow it. The label takes columns 2
    // to 8, which puts the value at 9, in its own colour while ALT is held.
    PrintAt(3, 2, "ALT:   ");
    PrintAt(3, 9, now.alt, now.alt.starts_with("HELD") ? kHeldFore : kTextFore);
  }
  if (now.tier != shown.tier) PrintAt(4, 2, "Tier:  " + now.tier);
  if (now.mouse != shown.mouse) PrintAt(5, 2, "Mouse: " + now.mouse);
  if (now.sound != shown.sound) PrintAt(6, 2, "Sound: " + now.sound);
  if (now.log != shown.log) {
    // Every log row is redrawn, since dropping the oldest key moves the others up; rows without an
    // entry yet are blanked.
    for (int i = 0; i < kLogRows; ++i) {
      const std::size_t at = static_cast<std::size_t>(i);
      PrintAt(kLogTop + i, 4, at < now.log.size() ? now.log[at] : "");
    }
  }
  shown = now;
}

// ALT+ESC, the extended key with scan code 1, counts as ESC too.
bool IsEscape(const KeyCode& key) { return key == "\x1b" || key == ExtendedKey(1); }

int Run() {
  int status = 0, buttons = 0;
  MouseInit(status, buttons);
  mousePresent = status != 0 ? 1 : 0;
  DrawFrame();
  if (mousePresent) MouseShow();
  Status now, shown;
  // Values no status line takes, so the first pass draws all four. The log starts empty on both
  // sides and is first drawn after a key.
  shown.alt = shown.tier = shown.mouse = shown.sound = "?";
  int altPresses = 0;
  bool wasHeld = false, lastWasEscape = false;
  for (;;) {
    const bool held = AltKeyDown() != 0;
    // Counts only the change from up to held, so ALT kept down over many passes is one press.
    if (held && !wasHeld) ++altPresses;
    wasHeld = held;
    const KeyCode key = ReadKey();
    if (mousePresent) MousePoll();
    now.alt =
        std::string(held ? "HELD" : "up") + "   (presses seen: " + std::to_string(altPresses) + ")";
    now.tier = TierLine();
    now.mouse = MouseLine();
    now.sound = Terminal() ? Terminal()->SoundName() : "unknown host";
    // A pass without a key still refreshes the ALT, tier, mouse and sound lines.
    if (!key.empty()) {
      now.log.push_back(DescribeKey(key));
      // At most one key is added in a pass, so dropping one is enough to hold the log at kLogRows.
      if (now.log.size() > kLogRows) now.log.pop_front();
      // Tested before lastWasEscape is updated, so it still tells of the previous key. ESC, A, ESC
      // does not leave; passes without a key between two ESCs do not matter.
      if (key == "\x03" || (IsEscape(key) && lastWasEscape)) break;
      lastWasEscape = IsEscape(key);
    }
    DrawStatus(now, shown);
  }
  if (mousePresent) MouseHide();
  return 0;
}

}  // namespace
}  // namespace varquen

int main(int argc, char** argv) {
  return varquen::RunTerminalProgram(argc, argv, "varquen-keys", varquen::Run);
}
