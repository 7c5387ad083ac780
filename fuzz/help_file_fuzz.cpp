// Feeds random files to the help file reader through an in-memory file: every section it
// finds must hold clean lines, as many as it counts.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include <varquen/viewers/help_file.h>

#include "fuzz_check.h"

using varquen::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace varquen;
  if (size < 2) return 0;
  const int fd = ::memfd_create("help", 0);
  if (fd < 0) return 0;
  const std::size_t body = size - 2;
  if (::write(fd, data + 2, body) != static_cast<ssize_t>(body)) {
    ::close(fd);
    return 0;
  }
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  HelpFile file;
  if (file.Open(path)) {
    HelpSection s = file.ReadSection(HelpHeader(data[0] % 10, data[1] % 20));
    const std::int64_t count = s.LineCount();
    Check(count >= 0 && !s.HasLine(count + 1) && (count == 0 || s.HasLine(count)));
    for (std::int64_t n = 1; n <= count; ++n) {
      const std::string line = s.Line(n);
      Check(line.find_first_of("\t\r\n\x1a") == std::string::npos);
      Check(s.Line(n, 10) == line.substr(0, 10));
    }
  }
  ::close(fd);
  return 0;
}
