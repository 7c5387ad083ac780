// The demonstration program's entry point on the terminal host.
#include <varquen/app/program.h>

#include "demo/demo_program.h"

int main(int argc, char** argv) {
  return varquen::RunTerminalProgram(argc, argv, "varquen-demo", varquen::RunDemo);
}
