// hello on the terminal: RunTerminalProgram opens the terminal, sets the toolkit up, runs
// the body and gives the terminal back as it found it, whatever happens.
#include <varquen/app/program.h>

#include "hello.h"

int main(int argc, char** argv) {
  return varquen::RunTerminalProgram(argc, argv, "hello", RunHello);
}
