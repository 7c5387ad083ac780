// Feeds random files to the help file reader through an in-memory file: the section found is
// the one a plain reading of the file gives (the lines after the first line equal to the
// header, up to "~~~"), each line cleaned, as many as it counts.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <varquen/viewers/help_file.h>

#include "fuzz_check.h"
#include "plain_lines.h"

using varquen::fuzz::Check;
using varquen::fuzz::PlainLines;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace varquen;
  if (size < 2) return 0;
  const int fd = ::memfd_create("help", 0);
  Check(fd >= 0, "an in-memory file");
  const std::string text(reinterpret_cast<const char*>(data) + 2, size - 2);
  Check(::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()), "written");
  HelpFile file;
  Check(file.Open("/proc/self/fd/" + std::to_string(fd)), "the help file opens");
  const std::string header = HelpHeader(data[0] % 10, data[1] % 20);
  const std::vector<std::string> lines = PlainLines(text, 0, std::string::npos, "");
  const auto at = std::find(lines.begin(), lines.end(), header);
  const std::vector<std::string> want(at == lines.end() ? at : at + 1,
                                      std::find(at, lines.end(), kHelpTerminator));
  HelpSection s = file.ReadSection(header);
  Check(s.Found() == (at != lines.end()), "found where the header is a line");
  const auto count = static_cast<std::int64_t>(want.size());
  Check(s.LineCount() == count, "the section's lines");
  Check(!s.HasLine(count + 1) && (count == 0 || s.HasLine(count)));
  for (std::int64_t n = 1; n <= count; ++n) {
    const std::string line = s.Line(n);
    Check(line == CleanHelpLine(want[static_cast<std::size_t>(n - 1)]), "the line, cleaned");
    Check(line.find_first_of("\t\r\n\x1a") == std::string::npos);
    Check(s.Line(n, 10) == line.substr(0, 10));
  }
  ::close(fd);
  return 0;
}
