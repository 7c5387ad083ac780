// Feeds random files to the help file reader through an in-memory file: every section it
// loads must stay within the text space and hold clean lines.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <varquen/viewers/help_file.h>

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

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
    // A small space, so running out of it is reached too.
    const HelpSection s = file.ReadSection(HelpHeader(data[0] % 10, data[1] % 20), 4096);
    Check(s.lineCount >= static_cast<int>(s.lines.size()));
    for (const std::string& line : s.lines) {
      Check(line.find('\t') == std::string::npos);
      Check(line.size() + kHelpLineCost <= 4096);
    }
  }
  ::close(fd);
  return 0;
}
