// Running one box of varquen-dialog on the toolkit's routines.
#pragma once

#include <string>

#include "arguments.h"

namespace varquen::dialog {

// What the box gave: whiptail's exit status and the answer to write out.
struct Outcome {
  int status = 0;
  std::string output;
};

// Draws the desktop and runs the requested box; the terminal must be bound.
Outcome RunBox(const Request& request);

}  // namespace varquen::dialog
