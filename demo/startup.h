// The demo's start-up: mouse and display detection, colour scheme, table sizes.
#pragma once

namespace varquen {

void DemoStartUp();

}  // namespace varquen
