// The file selector over the current drive's directory; prints the chosen name on exit.
#include <cstdio>
#include <string>

#include <varquen/app/program.h>
#include <varquen/files/file_selector.h>

int main(int argc, char** argv) {
  std::string chosen;
  const int code = varquen::RunTerminalProgram(argc, argv, "file_selector_probe", [&chosen] {
    varquen::FileSelector("*.*", chosen);
    return 0;
  });
  std::printf("chosen [%s]\n", chosen.c_str());
  return code;
}
