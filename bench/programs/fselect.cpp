// The file selector over the current directory, for bench/run-fselect. After the window
// closes it prints how many entries the last listing held and the name chosen.
// With --list it only lists the directory, with no terminal, and prints the time taken.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include <varquen/app/program.h>
#include <varquen/files/file_selector.h>
#include <varquen/files/system_services.h>

int main(int argc, char** argv) {
  using namespace varquen;
  if (argc > 1 && std::strcmp(argv[1], "--list") == 0) {
    const auto start = std::chrono::steady_clock::now();
    ListDirectory("*.*", 49);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("entries %d listed in %.1f ms\n", dirNames.Last(), took.count() * 1000);
    return 0;
  }
  std::string chosen;
  const int code = RunTerminalProgram(argc, argv, "bench-fselect", [&chosen] {
    FileSelector("*.*", chosen);
    return 0;
  });
  std::printf("entries %d chosen \"%s\"\n", dirNames.Last(), chosen.c_str());
  return code;
}
