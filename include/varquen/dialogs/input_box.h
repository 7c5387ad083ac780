// The input box: one line of text asked for in a centred box.
#pragma once

#include <string>

#include <varquen/export.h>

VARQUEN_PUBLIC_BEGIN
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
// A box that can take no character (maxLen 0, or a code range with no code in 0..255) still
// opens and answers: ENTER gives the default, or the single character 13; ESC gives "". A
// maxLen below 0 counts as 0. A prompt over 66 characters is shown cut to 66 and maxLen is
// lowered to 67 minus the prompt's length, so the box and its shadow stay whole. A default
// longer than maxLen is shown cut to maxLen and given back whole by an ENTER that leaves it
// untouched; BACKSPACE edits it as it is shown (cut, then the last character dropped).
void InputBox(const std::string& prompt, std::string& text, int maxLen, int lowCode, int highCode,
              int maskChar = 0);

}  // namespace varquen
VARQUEN_PUBLIC_END
