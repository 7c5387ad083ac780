// Text quoted in messages: nothing a terminal acts on gets through, everything else does.
#include <gtest/gtest.h>

#include <varquen/platform/message_text.h>

namespace varquen {
namespace {

TEST(MessageText, EscapesWhatATerminalWouldActOnAndKeepsTheRest) {
  struct Case {
    std::string_view in, shown;
  };
  const Case cases[] = {
      {"plain C:\\sub\\f.txt", "plain C:\\sub\\f.txt"},
      {"x\x1b]0;PWNED\x07", "x\\x1b]0;PWNED\\x07"},
      {"tab\there\nnew\rline", "tab\\x09here\\x0anew\\x0dline"},
      {std::string_view("nul\0del\x7f", 8), "nul\\x00del\\x7f"},
      {"Gr\xc3\xb6\xc3\x9f"
       "e \xe2\x94\x80 \xf0\x9f\x98\x80",
       "Gr\xc3\xb6\xc3\x9f"
       "e \xe2\x94\x80 \xf0\x9f\x98\x80"},
      {"c1 \xc2\x9b"
       "2J \xc2\x85",
       "c1 \\xc2\\x9b2J \\xc2\\x85"},  // CSI and NEL as UTF-8
      {"\x9b"
       "2J",
       "\\x9b2J"},  // 8-bit CSI
      {"cut \xe2\x94", "cut \\xe2\\x94"},
      {"overlong \xc0\xaf surrogate \xed\xa0\x80", "overlong \\xc0\\xaf surrogate \\xed\\xa0\\x80"},
      {"\xc2\xa0nbsp", "\xc2\xa0nbsp"},
  };
  for (const Case& c : cases) EXPECT_EQ(MessageText(c.in), c.shown) << c.in;
}

}  // namespace
}  // namespace varquen
