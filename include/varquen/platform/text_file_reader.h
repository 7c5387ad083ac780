// Text files read line by line, as DOS reads them: CR LF, LF or CR end a line, Ctrl-Z
// ends the file.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <varquen/export.h>
#include <varquen/platform/file_system.h>

VARQUEN_PUBLIC_BEGIN
namespace varquen {

class TextFileReader {
 public:
  explicit TextFileReader(std::unique_ptr<ByteStream> file);
  // Back to line 1.
  void Rewind();
  // The next line, of which at most `keep` characters are stored in `line`; `whole` tells
  // whether all of it was. False at the end of the file.
  bool NextLine(std::string& line, std::size_t keep, bool& whole);
  bool NextLine(std::string& line);

 private:
  bool Fill();

  std::unique_ptr<ByteStream> file_;
  std::vector<char> buffer_ = std::vector<char>(std::size_t{1} << 16);
  std::size_t pos_ = 0, end_ = 0;
  bool ended_ = false;   // end of file or Ctrl-Z seen
  bool skipLf_ = false;  // the last line ended with CR: a following LF belongs to it
};

}  // namespace varquen
VARQUEN_PUBLIC_END
