// The gauge's input: what each kind of line does, the same in any pieces, and bounded
// whatever arrives.
#include "gauge_input.h"

#include <gtest/gtest.h>

#include <string>

namespace varquen::dialog {
namespace {

// Runs inputs through a GaugeInput and compares the text and percentage it ends with. FeedInPieces
// feeds the bytes in order, ends the input, then copies both results into a Fed, which outlives
// the parser. The table test repeats each input at several piece sizes, so no result may depend on
// where a read stops; the last test calls Feed and End directly for their return values.
struct Fed {
  std::string text;
  int percent;
};

// Feeds `bytes` in pieces of `piece` bytes, then ends the input.
Fed FeedInPieces(const std::string& bytes, std::size_t piece) {
  // These starting values survive where the input replaces nothing: a block whose number line is
  // "none" still ends at 5.
  GaugeInput input("start", 5);
  for (std::size_t i = 0; i < bytes.size(); i += piece)
    input.Feed(std::string_view(bytes).substr(i, piece));
  input.End();
  return {input.Text(), input.Percent()};
}

TEST(GaugeInput, LinesSetThePercentageAndBlocksTheText) {
  struct Case {
    const char* input;
    const char* text;
    int percent;
  };
  const Case cases[] = {
      {"30\n", "start", 30},
      {" 40 \r\n", "start", 40},
      {"30\nnot a number\n1000\n", "start", 30},
      {"XXX\n70\nNew text\nsecond line\nXXX\n", "New text\nsecond line", 70},
      {"XXX\nnone\nkept\nXXX\n", "kept", 5},
      {"XXX\n80\nnever closed", "never closed", 80},
      {"55", "start", 55},  // a last line without its newline
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    // Pieces of one byte split "\r\n" and "XXX" between calls.
    for (std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{4096}}) {
      const Fed fed = FeedInPieces(c.input, piece);
      EXPECT_EQ(fed.text, c.text);
      EXPECT_EQ(fed.percent, c.percent);
    }
  }
}

TEST(GaugeInput, AnOverlongLineIsCutAndTheNextOneReadAsUsual) {
  const std::string longLine(GaugeInput::kMostLineBytes + 5000, 'a');
  const Fed fed = FeedInPieces("XXX\n10\n" + longLine + "\nXXX\n42\n", 1000);
  EXPECT_EQ(fed.text, std::string(GaugeInput::kMostLineBytes, 'a'));
  EXPECT_EQ(fed.percent, 42);
}

TEST(GaugeInput, ABlockKeepsItsFirstLinesUpToTheBound) {
  std::string block = "XXX\n20\n";
  for (int i = 0; i < 10000; ++i) block += "line " + std::to_string(i) + "\n";
  const Fed fed = FeedInPieces(block + "XXX\n", 4096);
  EXPECT_LE(fed.text.size(), GaugeInput::kMostTextBytes);
  EXPECT_TRUE(fed.text.starts_with("line 0\nline 1\n"));
  EXPECT_GT(fed.text.size(), GaugeInput::kMostTextBytes - 16);
  EXPECT_EQ(fed.percent, 20);
}

TEST(GaugeInput, FeedTellsWhenSomethingWasSet) {
  GaugeInput input("t", 0);
  // A number waits for its newline: "3" sets nothing, then "0\n" completes 30.
  EXPECT_FALSE(input.Feed("3"));
  EXPECT_TRUE(input.Feed("0\n"));
  EXPECT_FALSE(input.Feed("XXX\n50\ntext\n"));
  EXPECT_TRUE(input.Feed("XXX\n"));
  EXPECT_FALSE(input.Feed("words\n"));
  EXPECT_FALSE(input.End());
}

}  // namespace
}  // namespace varquen::dialog
