// Keys in the CSI u form (the kitty keyboard protocol, xterm's formatOtherKeys) and in
// xterm's modifyOtherKeys form CSI 27 ; modifiers ; code ~.
#pragma once

#include <vector>

#include "platform/terminal/input_csi.h"
#include "platform/terminal/input_decoder.h"

namespace varquen::terminal {

inline constexpr int kEventPress = 1;
inline constexpr int kEventRepeat = 2;
inline constexpr int kEventRelease = 3;

struct KeyModifiers {
  int bits = 0;             // the protocol's modifier bits (its parameter minus 1)
  int event = kEventPress;  // 1 press, 2 repeat, 3 release
};

// The modifiers field `field` of a key sequence (absent: none, a press).
KeyModifiers ReadKeyModifiers(const ControlSequence& seq, int field);

// CSI code[:shifted[:base]] ; modifiers[:event] ; text u. `extraMods` (ALT for an
// ESC-prefixed sequence) joins the modifiers.
void AppendKittyKey(const ControlSequence& seq, int extraMods, std::vector<InputEvent>& out);

// CSI 27 ; modifiers ; code ~ (the code is the character as typed, SHIFT applied).
void AppendModifiedOtherKey(const ControlSequence& seq, int extraMods,
                            std::vector<InputEvent>& out);

}  // namespace varquen::terminal
