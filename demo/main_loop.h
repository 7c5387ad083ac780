// The demo's main loop: editing, menus, the choice report, the toggles, the scroll arrows
// and the F8 exit with its confirmation.
#pragma once

#include <string>

namespace varquen {

// Runs until the user confirms the exit; the screen is then cleared to light grey on black.
void DemoMainLoop();

// A number as the report prints it: a leading space in place of a plus sign, one trailing space.
std::string ReportNumber(int n);

}  // namespace varquen
