// What a program's own tests use: the scripted host, which plays keys and mouse events in
// virtual time and keeps the screen for reading back, and the in-memory file system it
// serves files from. Not part of <varquen/varquen.h>.
#pragma once

#include <varquen/testing/memory_file_system.h>
#include <varquen/testing/scripted_host.h>
