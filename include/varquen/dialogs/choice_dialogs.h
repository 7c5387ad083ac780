// Question boxes with a row of buttons: OK/Cancel and Yes/No/Cancel.
#pragma once

#include <string>

#include <varquen/dialogs/dialog_lines.h>

namespace varquen {

// Centred lines with "< OK >" and "< Cancel >"; choice 0 = OK, 1 = Cancel (also ESC).
// TAB moves the focus, which the cursor shows; ENTER chooses the focused button.
void OkCancelBox(const DialogLines& lines, int& choice);

// A centred prompt with "< Yes >", "< No >" and "< Cancel >"; choice 1 = Yes, 0 = No,
// -1 = Cancel (also ESC). TAB walks Yes, No, Cancel; ENTER chooses the focused button.
void YesNoCancelBox(const std::string& prompt, int& choice);

}  // namespace varquen
