// notes on the terminal, with its help file beside the program.
#include <filesystem>
#include <string>

#include <varquen/app.h>

#include "notes.h"

int main(int argc, char** argv) {
  const std::string help = (std::filesystem::path(argv[0]).parent_path() / "notes.hlp").string();
  return varquen::RunTerminalProgram(argc, argv, "notes", [&help] { return RunNotes(help); });
}
