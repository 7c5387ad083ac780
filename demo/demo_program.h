// The demonstration program from start-up to its confirmed exit.
#pragma once

namespace varquen {

// Start-up, menu tables, start screen, about box, main loop. Returns the exit status.
int RunDemo();

}  // namespace varquen
