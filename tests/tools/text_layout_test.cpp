// varquen-dialog's wrapping: at words, by the columns the text takes in UTF-8 (a wide character
// two, never halved), by bytes in code page 437.
#include "text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varquen::dialog {
namespace {

using Lines = std::vector<std::string>;

TEST(WrapLines, Utf8IsWrappedByColumnsAtWords) {
  const struct {
    const char* text;
    int width;
    Lines lines;
  } cases[] = {
      {"東京 大阪 名古屋", 9, {"東京 大阪", "名古屋"}},
      {"Größe über alles", 5, {"Größe", "über", "alles"}},
      {"中文中文中", 5, {"中文", "中文", "中"}},  // a word cut between characters
      {"a中", 1, {"a", "中"}},                    // a character wider than the line alone
      {"e\u0301e\u0301e\u0301", 2, {"e\u0301e\u0301", "e\u0301"}},
      {"Wählen – 5 €\n\nJa", 20, {"Wählen – 5 €", "", "Ja"}},
  };
  for (const auto& c : cases) EXPECT_EQ(WrapLines(c.text, c.width, TextEncoding::Utf8), c.lines);
}

TEST(WrapLines, Cp437CountsBytes) {
  EXPECT_EQ(WrapLines("the quick brown", 9), (Lines{"the quick", "brown"}));
  EXPECT_EQ(WrapLines("\x82\x82\x82", 2), (Lines{"\x82\x82", "\x82"}));
}

}  // namespace
}  // namespace varquen::dialog
