// Everything of the console services in one include.
#pragma once

#include "console/based_array.h"
#include "console/color_scheme.h"
#include "console/host_binding.h"
#include "console/keyboard.h"
#include "console/mouse.h"
#include "console/screen_memory.h"
#include "console/screen_routines.h"
#include "console/text_screen.h"
#include "console/timing.h"
