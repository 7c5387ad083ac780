// Key records of win32-input-mode (CSI ? 9001 h): CSI Vk ; Sc ; Uc ; Kd ; Cs ; Rc _, every
// key's press and release with its virtual key, scan code, character, control-key state and
// repeat count (absent fields: 0, but Rc 1).
#pragma once

#include <vector>

#include "platform/terminal/input_csi.h"
#include "platform/terminal/input_decoder.h"

namespace varquen::terminal {

// Whether a whole control sequence has the key record's form.
bool IsWin32KeyRecord(const ControlSequence& seq);

// Appends what the record means: an ALT press or release (VK_MENU), or, for a key going down,
// its key as often as it repeats. Every event is marked as coming from a key record.
void AppendWin32KeyRecord(const ControlSequence& seq, std::vector<InputEvent>& out);

}  // namespace varquen::terminal
