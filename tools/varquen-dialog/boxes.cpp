/*
 * Hands a parsed request to the one box function that serves its kind and returns that function's
 * outcome unchanged, exit status and answer together. Nothing is drawn here.
 */
#include "boxes.h"

#include "box_parts.h"

namespace varquen::dialog {

Outcome RunBox(const Request& r) {
  switch (r.box) {
    case BoxKind::MsgBox: return MsgBox(r);
    case BoxKind::YesNo: return TwoButtons(r, r.yesLabel, r.noLabel);
    case BoxKind::OkCancel: return TwoButtons(r, r.okLabel, r.cancelLabel);
    case BoxKind::YesNoCancel: return YesNoCancel(r);
    case BoxKind::InfoBox: return InfoBox(r);
    case BoxKind::InputBox:
    case BoxKind::PasswordBox: return Input(r);
    case BoxKind::CheckList: return CheckList(r);
    case BoxKind::RadioList: return RadioList(r);
    case BoxKind::Menu: return Menu(r);
    case BoxKind::Colour: return Colour(r);
    case BoxKind::TextBox: return TextBox(r);
    case BoxKind::Gauge: return GaugeBox(r);
    case BoxKind::FileSelect: return FileSelect(r);
    case BoxKind::Effect: return Effect(r);
    case BoxKind::BigText: return Banner(r);
  }
  // Reached only when box holds a value outside the enumerators; it then ends like ESC, with no
  // answer.
  return {kEscStatus, {}};
}

}  // namespace varquen::dialog
