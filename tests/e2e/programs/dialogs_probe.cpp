// A small program for the end-to-end tests of the dialogs: "p" opens a list picker, "c" check
// boxes, "r" radio buttons; each result goes on row 23. "q" quits.
#include <string>

#include <varquen/app/program.h>
#include <varquen/console/console.h>
#include <varquen/dialogs/list_picker.h>
#include <varquen/dialogs/option_dialogs.h>

namespace varquen {
namespace {

// Each dialog writes its outcome to this one row, so a new result replaces the last.
constexpr int kResultRow = 23;

void ShowResult(const std::string& text) {
  SetColor(deskFore, deskBack);
  Locate(kResultRow, 1);
  // Padding to 79 columns wipes what a longer earlier result left behind, and the same resize cuts
  // a text that is longer than that.
  std::string line = text;
  line.resize(79, ' ');
  PrintText(line);
}

void DrawDesktop() {
  SetColor(deskFore, deskBack);
  ClearScreen();
  Locate(1, 1);
  PrintText("dialogs probe: p picker, c check boxes, r radio buttons, q quit");
  Locate(25, 1);
  // Written last, so once "ready" shows, the help line above is already there.
  PrintText("ready");
}

void Picker() {
  DialogLines items(1, {"Red", "Green", "Blue"});
  const DialogLines help(1, {"Pick a colour", "", ""});
  Locate(5, 10);
  // A picker that leaves the variable alone gives "picked -1".
  int result = -1;
  PickFromList("Colour", items, help, result);
  ShowResult("picked " + std::to_string(result));
}

const char* CloseName(CheckBoxClose how) {
  switch (how) {
    case CheckBoxClose::Enter: return "Enter";
    case CheckBoxClose::Escape: return "Escape";
    case CheckBoxClose::ClickOutside: return "ClickOutside";
    case CheckBoxClose::RightButton: return "RightButton";
    case CheckBoxClose::Refused: return "Refused";
  }
  // Reached only if the value is none of the enumerators above.
  return "?";
}

void CheckBoxes() {
  const DialogLines items(1, {"Sound", "Mouse", "Colour"});
  // The lines and states count from 1, so states(1) belongs to "Sound". With no change made, the
  // row reads "checks 1 0 1" and then the way the dialog was closed.
  BasedArray<int> states(1, {1, 0, 1});
  CheckBoxClose how{};
  Locate(5, 40);
  CheckBoxDialog("Options", items, states, how);
  ShowResult("checks " + std::to_string(states(1)) + " " + std::to_string(states(2)) + " " +
             std::to_string(states(3)) + " " + CloseName(how));
}

void RadioButtons() {
  const DialogLines items(1, {"Small", "Medium", "Large", "Huge", "Custom"});
  int choice = -1;
  Locate(12, 10);
  RadioButtonDialog("Size", items, choice, 2);
  ShowResult("radio " + std::to_string(choice));
}

int Run() {
  DrawDesktop();
  ShowCursor(0);
  for (;;) {
    // Asked for on every pass, so also after a dialog has returned.
    if (mousePresent) MouseShow();
    const KeyCode key = ReadKey();
    if (key == "q") return 0;
    if (key == "p") Picker();
    if (key == "c") CheckBoxes();
    if (key == "r") RadioButtons();
  }
}

}  // namespace
}  // namespace varquen

int main(int argc, char** argv) {
  return varquen::RunTerminalProgram(argc, argv, "e2e-dialogs_probe", varquen::Run);
}
