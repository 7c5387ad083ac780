// notes: a list of notes kept in memory, and any text file opened and viewed.
#pragma once

#include <string>

// Runs until the user leaves through File / Exit; `helpFile` is the program's help file (F1
// on any item shows its section). The host must already be bound.
int RunNotes(const std::string& helpFile);
