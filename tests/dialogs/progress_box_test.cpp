// The progress box: where it stands, and its bar filled and labelled for the percentage.
#include <varquen/dialogs/progress_box.h>

#include "support/screen_test.h"

namespace varquen {
namespace {

class ProgressBoxTest : public testing::ScreenTest {};

TEST_F(ProgressBoxTest, TheBarIsFilledToThePercentageWithItsLabelInTheMiddle) {
  struct Case {
    int percent;
    const char* bar;  // row 14, columns 31 to 48 of a box 20 wide with one line
  } cases[] = {
      {0, "░░░░░░░ 0% ░░░░░░░"},   {50, "██████ 50% ░░░░░░░"},
      {99, "██████ 99% ██████░"},  // 17 of 18 cells
      {100, "██████ 100% ██████"}, {150, "██████ 100% ██████"},
      {-5, "░░░░░░░ 0% ░░░░░░░"},
  };
  for (const Case& c : cases) {
    DrawProgressBox("Copy", DialogLines(1, {"Copying"}), c.percent, 20);
    EXPECT_EQ(Text(14, 31, 48), c.bar) << c.percent;
  }
  // The box 20 wide inside, centred: frame from column 29 to 50, rows 11 to 15.
  EXPECT_EQ(Text(11, 29, 37), "┌─┤Copy├─");
  EXPECT_EQ(Text(12, 29, 38), "│ Copying ");
  EXPECT_EQ(Text(15, 29, 29) + Text(15, 50, 50), "└┘");
}

TEST_F(ProgressBoxTest, LongLinesAndTitlesAreCutToTheBox) {
  DrawProgressBox(std::string(40, 't'), DialogLines(1, {std::string(40, 'x')}), 10, 20);
  EXPECT_EQ(Text(12, 31, 50), std::string(18, 'x') + " │");
  EXPECT_EQ(Text(11, 29, 50), "┌─┤" + std::string(17, 't') + "├┐");
}

TEST_F(ProgressBoxTest, Utf8TitleAndLinesAreCutByColumns) {
  std::string title, line;
  for (int i = 0; i < 10; ++i) title += "東", line += "中";
  DrawProgressBox(title, DialogLines(1, {line, "5 € – é"}), 10, 20, TextEncoding::Utf8);
  // 17 columns for the title take eight wide characters, 18 for a line nine.
  EXPECT_EQ(Text(10, 29, 50), "┌─┤" + title.substr(0, 8 * 3) + "├─┐");
  EXPECT_EQ(Text(11, 31, 50), line.substr(0, 9 * 3) + " │");
  EXPECT_EQ(Text(12, 31, 39), "5 € – é  ");
}

}  // namespace
}  // namespace varquen
