// The demo's menu tables and start screen: desktop, welcome text, menu bar, about box.
#pragma once

#include <string>

namespace varquen {

// Creates and fills the menu tables from the built-in data with the demo's initial states.
// False (and the reason in `message`) when the built-in data cannot be read.
bool FillDemoMenus(std::string& message);

// Paints the desktop, the welcome text and the menu bar.
void PaintStartScreen();

// The about box over the finished start screen, until it is answered.
void ShowAboutBox();

}  // namespace varquen
