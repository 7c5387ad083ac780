// The text box's rows: a file's lines wrapped to the box, stepped through from either end.
#include "file_rows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "viewers/temp_dir.h"

namespace varquen::dialog {
namespace {

using Texts = std::vector<std::string>;

Texts TextsOf(const std::vector<ShownRow>& rows) {
  Texts texts;
  for (const ShownRow& row : rows) texts.push_back(row.text);
  return texts;
}

TEST(WrapFileLine, TabsBlanksAndWrapping) {
  const struct {
    const char* line;
    int width;
    Texts rows;
  } cases[] = {
      {"", 10, {""}},
      {"a\tb\tc", 20, {"a       b       c"}},
      {"東京\tx", 20, {"東京    x"}},  // a tab stop counts the columns, not the bytes
      {"page\fbell\a!", 20, {"page bell !"}},
      {"the quick brown fox", 9, {"the quick", "brown fox"}},
      {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
      {"Größe über", 5, {"Größe", "über"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(TextsOf(WrapFileLine(c.line, c.width)), c.rows);
  }
}

TEST(WrapFileLine, UsesUtf8OnlyForValidUtf8) {
  EXPECT_EQ(WrapFileLine("Gr\xc3\xb6\xc3\x9f"
                         "e",
                         10)[0]
                .encoding,
            TextEncoding::Utf8);
  const std::vector<ShownRow> latin1 = WrapFileLine(
      "Gr\xf6\xdf"
      "e",
      10);
  EXPECT_EQ(latin1[0].encoding, TextEncoding::Cp437);
  EXPECT_EQ(latin1[0].text,
            "Gr\xf6\xdf"
            "e");  // each byte its glyph
}

class FileRowsTest : public ::testing::Test {
 protected:
  FileRows Open(const std::string& bytes, int width) {
    const std::string path = dir_.Write("text.txt", bytes);
    OpenedFile opened = OpenRandomAccessFile(path);
    EXPECT_TRUE(opened.file);
    return FileRows(std::shared_ptr<RandomAccessFile>(std::move(opened.file)), opened.stamp.size,
                    width);
  }
  static std::string Row(FileRows& rows, RowPlace place) {
    return rows.Rows(place.line)[static_cast<std::size_t>(place.row)].text;
  }
  // Every row from `place` on, one Next at a time.
  static Texts Down(FileRows& rows, RowPlace place) {
    Texts texts{Row(rows, place)};
    while (rows.Next(place)) texts.push_back(Row(rows, place));
    return texts;
  }

  testing::TempDir dir_;
};

TEST_F(FileRowsTest, StepsThroughWrappedLinesBothWays) {
  FileRows rows = Open("one\r\nabcdefgh\n\nthe end\n", 4);
  const Texts all{"one", "abcd", "efgh", "", "the", "end"};
  EXPECT_EQ(Down(rows, {}), all);
  RowPlace place{4, 1};  // "end"
  Texts up{Row(rows, place)};
  while (rows.Prev(place)) up.insert(up.begin(), Row(rows, place));
  EXPECT_EQ(up, all);
  EXPECT_EQ(place.line, 1);
  EXPECT_EQ(place.row, 0);
}

// The last page is read back from the end; going up from it reaches the true first row, and
// the rows on the way are the ones a walk from the top gives.
TEST_F(FileRowsTest, TheLastPageAndTheWayBackUpAreExact) {
  std::string text;
  for (int i = 1; i <= 20000; ++i)
    text += i % 7 == 0 ? "line " + std::to_string(i) + " is long enough to wrap\n"
                       : "line " + std::to_string(i) + "\n";
  FileRows rows = Open(text, 16);
  FileRows fromTop = Open(text, 16);
  const Texts all = Down(fromTop, {});
  RowPlace place = rows.LastPage(5);
  const Texts lastPage(all.end() - 5, all.end());
  EXPECT_EQ(Down(rows, place), lastPage);
  std::size_t at = all.size() - 5;
  for (int i = 0; i < 40 && rows.Prev(place); ++i) {
    --at;
    ASSERT_EQ(Row(rows, place), all[at]);
  }
  while (rows.Prev(place)) {
  }
  place = rows.Renumbered(place);
  EXPECT_EQ(place.line, 1);
  EXPECT_EQ(Row(rows, place), "line 1");
}

// A Ctrl-Z ends the text: the page read back from the end of the file moves before it once the
// search between keys has found it.
TEST_F(FileRowsTest, ACtrlZBeforeTheEndMovesTheLastPage) {
  std::string text;
  for (int i = 1; i <= 50000; ++i) text += std::to_string(i) + "\n";
  text += "\x1a";
  for (int i = 1; i <= 50000; ++i) text += "after\n";
  FileRows rows = Open(text, 20);
  const RowPlace first = rows.LastPage(3);
  bool moved = false;
  while (!rows.EndChecked()) moved = rows.CheckEnd(first.line) || moved;
  EXPECT_TRUE(moved);
  EXPECT_EQ(Down(rows, rows.LastPage(3)), (Texts{"49998", "49999", "50000"}));
}

TEST_F(FileRowsTest, AnEmptyFileHasNoRows) {
  EXPECT_TRUE(Open("", 10).Empty());
  EXPECT_TRUE(FileRows(nullptr, 0, 10).Empty());
  EXPECT_FALSE(Open("\n", 10).Empty());
}

}  // namespace
}  // namespace varquen::dialog
