// Mouse reports: the SGR form the host asks for, and the legacy forms, as MouseReports.
#pragma once

#include <vector>

#include "platform/terminal/input_decoder.h"

namespace varquen::terminal {

// Reports outside 1..kMaxMouseCell (a column 0, a broken number) are dropped.
inline constexpr int kMaxMouseCell = 32767;

// One report from its button code (the protocol's bits: 0-1 button, 4 SHIFT, 8 ALT,
// 16 CTRL, 32 motion, 64 wheel, 128 extra buttons) and 1-based cell. `released` is the
// SGR release form (final 'm'); legacy reports say release with button code 3 instead.
// `extraMods` with ALT (an ESC before the report) sets the ALT bit.
void AppendMouseReport(int code, int col, int row, bool released, int extraMods,
                       std::vector<InputEvent>& out);

}  // namespace varquen::terminal
