#include "platform/terminal/input_reports.h"

#include "platform/terminal/input_keys.h"

namespace varquen::terminal {
namespace {

// The protocol numbers buttons left, middle, right; MouseReport left, right, middle.
int ButtonOf(int low) {
  switch (low) {
    case 0: return 0;
    case 1: return 2;
    case 2: return 1;
    default: return 3;
  }
}

// Fills the wheel, motion, press or release part; false for reports to drop.
bool ReadButtonCode(int code, bool released, MouseReport& m) {
  const int low = code & 3;
  if (code & 128) return false;  // buttons 8 to 11: no PC mouse has them
  if (code & 64) {               // wheel: up or down, never released or dragged
    if (released || (code & 32) || low > 1) return false;
    m.wheel = low == 0 ? -1 : 1;
    m.button = 3;
  } else if (code & 32) {
    m.motion = true;
    m.button = ButtonOf(low);
  } else if (released || low == 3) {
    m.release = true;  // button 3: a legacy report, which does not say which one
    m.button = ButtonOf(low);
  } else {
    m.press = true;
    m.button = ButtonOf(low);
  }
  return true;
}

}  // namespace

void AppendMouseReport(int code, int col, int row, bool released, int extraMods,
                       std::vector<InputEvent>& out) {
  if (code < 0 || col < 1 || row < 1 || col > kMaxMouseCell || row > kMaxMouseCell) return;
  if (extraMods & kModAlt) code |= 8;  // an ESC before the report: ALT, as the ALT bit says
  MouseReport m;
  m.col = col;
  m.row = row;
  m.alt = (code & 8) != 0;
  if (!ReadButtonCode(code, released, m)) return;
  InputEvent event;
  event.kind = InputEvent::Kind::Mouse;
  event.mouse = m;
  event.alt = m.alt;
  out.push_back(event);
}

}  // namespace varquen::terminal
