// Question boxes with a row of buttons: OK/Cancel and Yes/No/Cancel.
#pragma once

#include <string>
#include <vector>

#include <varquen/dialogs/dialog_lines.h>
#include <varquen/export.h>

VARQUEN_PUBLIC_BEGIN
namespace varquen {

// Centred lines with "< OK >" and "< Cancel >"; choice 0 = OK, 1 = Cancel (also ESC).
// TAB moves the focus, which the cursor shows; ENTER chooses the focused button.
void OkCancelBox(const DialogLines& lines, int& choice);

// A centred prompt with "< Yes >", "< No >" and "< Cancel >"; choice 1 = Yes, 0 = No,
// -1 = Cancel (also ESC). TAB walks Yes, No, Cancel; ENTER chooses the focused button.
void YesNoCancelBox(const std::string& prompt, int& choice);

// Buttons worded by the caller: labels as drawn ("< Yes >") in the box's order (OK, Cancel;
// Yes, No, Cancel), an empty or missing one keeping its usual label, and the button that has
// the focus at first, counted in TAB order from 0. The first button starts at left + 2, the
// last ends at the right wall and a middle one is centred between them. Lines too short for
// the labels to sit side by side (under 17 characters for OK/Cancel, 24 for Yes/No/Cancel)
// widen the box, so that no button is ever drawn over another.
struct ChoiceButtons {
  std::vector<std::string> labels;
  int focus = 0;
};

// The two dialogs with worded buttons; escaped tells an ESC from the Cancel button.
void OkCancelBox(const DialogLines& lines, int& choice, const ChoiceButtons& buttons,
                 bool& escaped);
void YesNoCancelBox(const std::string& prompt, int& choice, const ChoiceButtons& buttons,
                    bool& escaped);

}  // namespace varquen
VARQUEN_PUBLIC_END
