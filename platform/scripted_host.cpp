/*
 * Plays a prepared list of input steps to a program in place of a real keyboard, mouse and clock,
 * and records the tones, pauses and wake-ups it asks for. The program's own polling drives
 * everything: each Poll moves the simulated clock and carries out at most one step, and keys wait
 * in a queue until the program reads them. When the steps have run out, a limited number of
 * further polls is allowed before an exception carrying a picture of the screen ends the run. The
 * screen readers take 1-based rows and columns of a 25 by 80 text frame.
 */
#include <cctype>
#include <cstdio>
#include <string_view>

#include <varquen/platform/cp437.h>
#include <varquen/testing/scripted_host.h>

namespace varquen {
namespace {

constexpr double kSecondsPerPoll = 0.001;

// A leading NUL marks a two-byte code whose second byte is the scan code; otherwise the first byte
// is the character and the scan code stays 0. The size test lets a lone NUL through as {0, 0}.
BiosKey FromKeyCode(const std::string& keyCode) {
  if (keyCode.size() >= 2 && keyCode[0] == '\0') return {0, static_cast<std::uint8_t>(keyCode[1])};
  if (keyCode.empty()) return {};
  return {static_cast<std::uint8_t>(keyCode[0]), 0};
}

}  // namespace

Script& Script::Add(ScriptStep step) {
  steps_.push_back(step);
  return *this;
}

Script& Script::Key(const std::string& keyCode) {
  ScriptStep s;
  s.kind = ScriptStep::Kind::Key;
  s.key = FromKeyCode(keyCode);
  return Add(s);
}

Script& Script::Keys(std::initializer_list<std::string> keyCodes) {
  for (const auto& k : keyCodes) Key(k);
  return *this;
}

Script& Script::Text(const std::string& cp437) {
  for (char c : cp437) Key(std::string(1, c));
  return *this;
}

Script& Script::Bios(int ascii, int scan) {
  ScriptStep s;
  s.kind = ScriptStep::Kind::Key;
  s.key = {static_cast<std::uint8_t>(ascii), static_cast<std::uint8_t>(scan)};
  return Add(s);
}

Script& Script::AltDown() { return Add({ScriptStep::Kind::AltDown}); }
Script& Script::AltUp() { return Add({ScriptStep::Kind::AltUp}); }

Script& Script::AltChord(const std::string& keyCode) {
  // ALT stays down until the key queue is empty. Without the wait it would go up on the poll after
  // the key, perhaps before the program had read the key and asked for the shift state.
  return AltDown().Key(keyCode).WaitKeysRead().AltUp();
}

Script& Script::AltKey(char letter) {
  // The scan codes of the letter keys, row by row of the keyboard (blanks between the rows).
  constexpr std::string_view kLetterRows = "QWERTYUIOP    ASDFGHJKL     ZXCVBNM";
  constexpr int kFirstScan = 16;
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  // A blank would match a gap between the rows, so it is refused before the search.
  const std::size_t at = upper == ' ' ? std::string_view::npos : kLetterRows.find(upper);
  if (at == std::string_view::npos)
    throw std::invalid_argument(std::string("AltKey takes a letter, not '") + letter + "'");
  // The index plus 16 is the scan code: Q is at 0 and gives 16, A at 14 gives 30, Z at 28 gives
  // 44. The braces build the string from two characters, so the leading NUL is kept.
  return AltChord(std::string{'\0', static_cast<char>(kFirstScan + static_cast<int>(at))});
}

// A cell is 8 by 8 pixels and pixels count from 0: row 2, column 3 becomes x 16, y 8.
Script& Script::MoveTo(int row, int col) { return MovePixels((col - 1) * 8, (row - 1) * 8); }

Script& Script::MovePixels(int x, int y) {
  ScriptStep s;
  s.kind = ScriptStep::Kind::Move;
  s.x = x;
  s.y = y;
  return Add(s);
}

Script& Script::Press(int button) {
  ScriptStep s;
  s.kind = ScriptStep::Kind::Press;
  s.button = button;
  return Add(s);
}

Script& Script::Release(int button) {
  ScriptStep s;
  s.kind = ScriptStep::Kind::Release;
  s.button = button;
  return Add(s);
}

Script& Script::PressAt(int row, int col, int button) {
  ScriptStep s;
  s.kind = ScriptStep::Kind::Press;
  s.button = button;
  s.moveFirst = true;
  s.x = (col - 1) * 8;
  s.y = (row - 1) * 8;
  return Add(s);
}

Script& Script::ReleaseAt(int row, int col, int button) {
  PressAt(row, col, button);
  // PressAt has just appended the step, so back() is that step and only its kind has to change.
  steps_.back().kind = ScriptStep::Kind::Release;
  return *this;
}

Script& Script::Click(int row, int col, int button) {
  return MoveTo(row, col).Press(button).Release(button);
}

Script& Script::Idle(int polls) {
  ScriptStep s;
  s.kind = ScriptStep::Kind::Idle;
  s.polls = polls;
  return Add(s);
}

Script& Script::WaitKeysRead() { return Add({ScriptStep::Kind::WaitKeysRead}); }

Script& Script::Call(std::function<void()> action) {
  ScriptStep s;
  s.kind = ScriptStep::Kind::Call;
  s.action = std::move(action);
  return Add(s);
}

ScriptedHost::ScriptedHost() : ScriptedHost(Script{}, Options{}) {}
ScriptedHost::ScriptedHost(Script script) : ScriptedHost(std::move(script), Options{}) {}
ScriptedHost::ScriptedHost(Script script, Options options)
    : options_(options), steps_(script.Steps()), mouse_(options.mouseButtons) {}

void ScriptedHost::Append(const Script& script) {
  steps_.insert(steps_.end(), script.Steps().begin(), script.Steps().end());
  // New steps give the program its full allowance of polls again once they are used up.
  pollsAfterScript_ = 0;
}

void ScriptedHost::Poll() {
  ++polls_;
  clock_ += kSecondsPerPoll;
  if (next_ < steps_.size()) {
    ApplyStep();
    return;
  }
  // With an allowance of 2, the third poll after the last step throws.
  if (++pollsAfterScript_ > options_.pollsAfterScript) throw ScriptExhausted(Dump());
}

void ScriptedHost::ApplyStep() {
  const ScriptStep& s = steps_[next_];
  using K = ScriptStep::Kind;
  switch (s.kind) {
    case K::Key: keys_.push_back(s.key); break;
    case K::AltDown: alt_ = true; break;
    case K::AltUp: alt_ = false; break;
    case K::Move: mouse_.MoveTo(s.x, s.y); break;
    case K::Press:
      if (s.moveFirst) mouse_.MoveTo(s.x, s.y);
      mouse_.ButtonDown(s.button);
      break;
    case K::Release:
      if (s.moveFirst) mouse_.MoveTo(s.x, s.y);
      mouse_.ButtonUp(s.button);
      break;
    case K::Idle:
      // A negative count means no idle is under way. Idle(3) goes 2, 1, 0 and takes three polls,
      // the next step coming on the fourth; Idle(0) still takes one.
      if (idleLeft_ < 0) idleLeft_ = s.polls;
      if (--idleLeft_ > 0) return;
      idleLeft_ = -1;
      break;
    case K::WaitKeysRead:
      // Returning without moving next_ tries this step again on the next poll, so later steps wait
      // for the program to read its keys.
      if (!keys_.empty()) return;
      break;
    case K::Call:
      if (s.action) std::function<void()>(s.action)();  // a copy: the action may add steps
      break;
  }
  // An action may have grown steps_ and moved its elements, so s must not be used here; the index
  // stays valid.
  ++next_;
}

MemoryFileSystem& ScriptedHost::UseMemoryDisk(DriveMap drives) {
  auto disk = std::make_unique<MemoryFileSystem>();
  UseFiles(std::make_unique<FileServices>(*disk, std::move(drives)));
  // The old disk is replaced only after the new services are installed. Moving the pointer leaves
  // the new disk at the same address, so a reference to it stays good.
  disk_ = std::move(disk);
  return *disk_;
}

bool ScriptedHost::NextKey(BiosKey& key) {
  if (keys_.empty()) return false;
  key = keys_.front();
  keys_.pop_front();
  return true;
}

// Bit 3 of the BIOS shift flags is ALT.
int ScriptedHost::ShiftFlags() { return alt_ ? 8 : 0; }

void ScriptedHost::Tone(double frequency, double ticks) {
  // The tone is logged with its starting time, before its length is added to the clock.
  tones_.push_back({frequency, ticks, clock_});
  if (ticks > 0) clock_ += ticks / kTicksPerSecond;
}

void ScriptedHost::Pause(double seconds) {
  pauses_.push_back(seconds);
  if (seconds > 0) clock_ += seconds;
}

double ScriptedHost::Clock() { return clock_; }

void ScriptedHost::WakeAt(std::optional<double> clock) {
  // Only a repeat of the latest request is skipped: 1, 1, 2, 1 is kept as 1, 2, 1.
  if (clock && (wakeRequests_.empty() || wakeRequests_.back() != *clock))
    wakeRequests_.push_back(*clock);
}

std::string ScriptedHost::RowText(int row) const { return RowText(row, 1, 80); }

namespace {

bool IsWide(char32_t ch) { return ch != kWideRightHalf && CharacterColumns(ch) == 2; }

// What a cell shows a person: the character it was written with where it has one (a wide
// character in its left cell and nothing in its right one, while both are there), else the
// glyph of its byte.
void AppendShownText(const Frame& f, int row, int col, std::string& out) {
  const int index = (row - 1) * 80 + col - 1;
  const CellText text = f.text ? f.text[index] : CellText{};
  const bool rightHalf = text.ch == kWideRightHalf && col > 1 && IsWide(f.text[index - 1].ch);
  if (rightHalf) return;
  // Half of a wide character on its own falls back to the glyph of the cell's byte, as does a wide
  // one in column 80, which has no cell to its right.
  const bool whole = text.ch != 0 && text.ch != kWideRightHalf &&
                     (!IsWide(text.ch) || (col < 80 && f.text[index + 1].ch == kWideRightHalf));
  if (!whole) {
    AppendUtf8(out, Cp437ToUnicode(f.cells[index * 2]));
    return;
  }
  AppendUtf8(out, text.ch);
  if (text.mark) AppendUtf8(out, text.mark);
}

}  // namespace

std::string ScriptedHost::RowText(int row, int firstCol, int lastCol) const {
  std::string out;
  const Frame f = CurrentFrame();
  for (int col = firstCol; col <= lastCol; ++col) {
    // Positions off the screen, or a missing frame, give blanks, so columns 79 to 82 yield two
    // cells and two blanks.
    if (!f.cells || row < 1 || row > 25 || col < 1 || col > 80) {
      out += ' ';
      continue;
    }
    AppendShownText(f, row, col, out);
  }
  return out;
}

CellView ScriptedHost::Cell(int row, int col) const {
  const Frame f = CurrentFrame();
  if (!f.cells || row < 1 || row > 25 || col < 1 || col > 80) return {};
  // Each cell is a character byte and an attribute byte, 160 bytes to a row: row 2, column 3
  // starts at 164.
  const int offset = (row - 1) * 160 + (col - 1) * 2;
  CellView v;
  v.ch = f.cells[offset];
  v.attr = f.cells[offset + 1];
  // Attribute 0x9E splits into foreground 14, background 1 and blink on.
  v.fore = v.attr & 15;
  v.back = (v.attr >> 4) & 7;
  v.blink = (v.attr & 128) != 0;
  return v;
}

std::string ScriptedHost::Dump() const {
  std::string out = "    ";
  for (int col = 1; col <= 80; ++col) out += static_cast<char>('0' + col % 10);
  out += '\n';
  for (int row = 1; row <= 25; ++row) {
    char label[8];
    std::snprintf(label, sizeof label, "%2d |", row);
    out += label;
    out += RowText(row);
    out += "|\n";
  }
  const Frame f = CurrentFrame();
  char cursor[96];
  std::snprintf(cursor, sizeof cursor, "cursor (%d, %d) %s, shape %d-%d; pointer counter %d\n",
                f.cursorRow, f.cursorCol, f.cursorVisible ? "shown" : "hidden", f.cursorStart,
                f.cursorStop, mouse_.HideCounter());
  out += cursor;
  return out;
}

}  // namespace varquen
