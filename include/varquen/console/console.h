// Everything of the console services in one include.
#pragma once

#include <varquen/console/based_array.h>
#include <varquen/console/color_scheme.h>
#include <varquen/console/host_binding.h>
#include <varquen/console/keyboard.h>
#include <varquen/console/mouse.h>
#include <varquen/console/screen_memory.h>
#include <varquen/console/screen_routines.h>
#include <varquen/console/text_screen.h>
#include <varquen/console/timing.h>
