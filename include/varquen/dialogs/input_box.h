// The input box: one line of text asked for in a centred box.
#pragma once

#include <string>

namespace varquen {

// Asks for a line of at most maxLen characters whose codes lie in lowCode..highCode, beside
// the prompt. `text` comes in as the default, shown selected: the first character typed
// replaces it, BACKSPACE unselects it. Editing appends and BACKSPACE removes the last
// character. The result comes back in `text`: "" when cancelled with ESC, the single
// character 13 when accepted while empty, else the text. A text of the single character 13
// passed in counts as empty.
//
// maskChar 0 echoes what is typed; any other CP437 code is shown in place of each character
// (for passwords; a code outside 1..255 shows '*').
//
// Bad arguments: a maxLen below 1 or a code range with no code in 0..255 opens nothing; the
// call beeps and text becomes "". A prompt over 66 characters is shown cut to 66 and maxLen
// is lowered to 67 minus the prompt's length, so the box and its shadow stay whole; a default
// longer than maxLen is cut to maxLen.
void InputBox(const std::string& prompt, std::string& text, int maxLen, int lowCode, int highCode,
              int maskChar = 0);

}  // namespace varquen
