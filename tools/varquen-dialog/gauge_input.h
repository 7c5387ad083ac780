// The gauge's standard input: percentages one a line, and "XXX" blocks (a percentage, text
// lines, "XXX") that change the text too. Bytes come in pieces of any size; what is kept is
// bounded whatever arrives.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace varquen::dialog {

class GaugeInput {
 public:
  // A longer line is cut here and the rest of it skipped.
  static constexpr std::size_t kMostLineBytes = 4096;
  // A block's text keeps its first lines up to this many bytes; the later ones are skipped.
  static constexpr std::size_t kMostTextBytes = 16384;

  GaugeInput(std::string text, int percent) : text_(std::move(text)), percent_(percent) {}

  // Takes the next bytes; true when the text or the percentage was set since the last call.
  bool Feed(std::string_view bytes);
  // The input has ended: a last line without its newline counts, and so does a block that
  // was never closed. True as Feed.
  bool End();

  const std::string& Text() const { return text_; }
  int Percent() const { return percent_; }

 private:
  void TakeLine(const std::string& line);

  std::string text_;
  int percent_;
  std::string line_;         // the line so far, at most kMostLineBytes
  bool lineCut_ = false;     // the rest of this line is being skipped
  bool inBlock_ = false;     // between "XXX" and "XXX"
  bool blockFirst_ = false;  // the block's next line is its percentage
  std::string block_;
  bool changed_ = false;
};

}  // namespace varquen::dialog
