// The help file: sections "[menu/item]" ... "~~~" of DOS text lines, and how one is loaded.
#pragma once

#include <cstddef>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace varquen {

// Loaded help text lives in a fixed space: each line costs its characters plus
// kHelpLineCost bytes. When less than kHelpSpaceReserve bytes are left after a line is
// stored, that line becomes kOutOfMemoryText and loading stops.
constexpr std::size_t kHelpTextSpace = std::size_t{16} << 20;
constexpr std::size_t kHelpLineCost = 32;
constexpr std::size_t kHelpSpaceReserve = 256;
constexpr const char kOutOfMemoryText[] = "--- Out of Memory ---";
// Line counts stop growing here, so that window arithmetic on them cannot overflow.
constexpr int kMaxHelpLines = 1'000'000'000;

// "[" menu "/" item "]" in plain decimal, as the viewer looks it up.
std::string HelpHeader(int menuNumber, int itemNumber);

// Each TAB becomes five spaces; then the first form feed, if any, is removed.
std::string CleanHelpLine(const std::string& line);

// One section as loaded: lineCount body lines, of which the first lines.size() are held.
// Lines past those (after running out of space) are empty.
struct HelpSection {
  bool found = false;
  int lineCount = 0;
  std::vector<std::string> lines;
  bool outOfMemory = false;
};

// Line n (1-based) of a section; empty when it is not held.
std::string_view HelpSectionLine(const HelpSection& section, int n);

// Reads DOS text lines from a file: CR LF, LF or CR end a line, Ctrl-Z ends the file.
class HelpTextReader {
 public:
  bool Open(const std::string& fileName);
  // Back to line 1.
  void Rewind();
  // The next line, of which at most `keep` characters are stored in `line`; `whole` tells
  // whether all of it was. False at the end of the file.
  bool NextLine(std::string& line, std::size_t keep, bool& whole);

 private:
  bool Fill();

  std::ifstream file_;
  std::vector<char> buffer_ = std::vector<char>(std::size_t{1} << 16);
  std::size_t pos_ = 0, end_ = 0;
  bool ended_ = false;   // end of file or Ctrl-Z seen
  bool skipLf_ = false;  // the last line ended with CR: a following LF belongs to it
};

// Opens the help file for reading; false when it cannot be read (then it acts as absent).
class HelpFile {
 public:
  bool Open(const std::string& fileName) { return reader_.Open(fileName); }
  // Searches from line 1 for the first line equal to `header` and loads its body up to the
  // line "~~~" (or the end of the file, when no such line follows).
  HelpSection ReadSection(const std::string& header, std::size_t space = kHelpTextSpace);

 private:
  bool FindHeader(const std::string& header);

  HelpTextReader reader_;
};

}  // namespace varquen
