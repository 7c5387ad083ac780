// PrintUtf8: characters outside code page 437 kept by their cells, wide characters in two,
// combining marks joined, the columns counted so; the records follow the cells they belong to.
#include <string>

#include <varquen/console/screen_routines.h>
#include <varquen/console/text_screen.h>

#include "support/screen_test.h"

namespace varquen {
namespace {

using testing::ScreenTest;

class Utf8Text : public ScreenTest {};

TEST_F(Utf8Text, CharactersOutsideTheCodePageAreShownAndTheirBytesAreQuestionMarks) {
  Locate(3, 5);
  PrintUtf8("5 € – Größe 中文 e\u0301!");
  EXPECT_EQ(Text(3, 5, 23), "5 € – Größe 中文 e\u0301!");
  EXPECT_EQ(CursorCol(), 5 + 19);
  // The bytes, as routines reading the screen see them: CP437 where it has the character.
  EXPECT_EQ(ScreenCharAt(3, 7), '?');
  EXPECT_EQ(ScreenCharAt(3, 9), '?');
  EXPECT_EQ(ScreenCharAt(3, 13), 0x94);  // ö
  EXPECT_EQ(ScreenCharAt(3, 14), 0xE1);  // ß
  EXPECT_EQ(ScreenCharAt(3, 17), '?');   // both cells of 中
  EXPECT_EQ(ScreenCharAt(3, 18), '?');
  EXPECT_EQ(ScreenCharAt(3, 22), 'e');  // the mark rides on the e
}

TEST_F(Utf8Text, ColumnsAreCountedAsTheCellsTake) {
  const struct {
    const char* text;
    int columns;
  } cases[] = {
      {"", 0},         {"plain", 5},      {"€–", 2},       {"中文", 4},
      {"e\u0301", 1},  {"\u0301e", 1},    {"a\u200bb", 2}, {"\xff\xfe", 2},
      {"\xe4\xb8", 1}, {"\U0001F600", 2}, {"\x1b[2J", 4},  {"한국어", 6},
  };
  for (const auto& c : cases) EXPECT_EQ(TextColumns(c.text), c.columns) << c.text;

  EXPECT_EQ(Utf8Prefix("a中文", 2), "a") << "a wide character is never halved";
  EXPECT_EQ(Utf8Prefix("a中文", 3), "a中");
  EXPECT_EQ(Utf8Prefix("e\u0301x", 1), "e\u0301") << "a mark stays with its character";
  EXPECT_EQ(Utf8Prefix("€–", 0), "");
  EXPECT_EQ(Utf8Prefix("€–", 9), "€–");
}

TEST_F(Utf8Text, AWideCharacterNeverSplitsAcrossRowsAndShortTextsKeepThePlacingRule) {
  Locate(1, 1);
  PrintUtf8(std::string(79, 'a') + "中文");  // longer than a row: goes on across
  EXPECT_EQ(RowText(1), std::string(79, 'a') + " ");
  EXPECT_EQ(Text(2, 1, 4), "中文");
  EXPECT_EQ(CursorRow(), 2);
  EXPECT_EQ(CursorCol(), 5);

  Locate(5, 79);
  PrintUtf8("中文");  // fits the width but not the rest of row 5: a new row
  EXPECT_EQ(Text(6, 1, 4), "中文");
  Locate(8, 79);
  PrintUtf8("中");  // the last two columns take it
  EXPECT_EQ(Text(8, 79, 80), "中");
}

TEST_F(Utf8Text, RecordsGoWithTheirCellsAndAByteWrittenOverACellEndsItsRecord) {
  Locate(25, 1);
  PrintUtf8("€ 中");
  ScreenSave();
  ClearScreen();
  EXPECT_EQ(Text(25, 1, 4), "    ");
  ScreenRestore();
  EXPECT_EQ(Text(25, 1, 4), "€ 中");

  ScrollScreenUp();
  EXPECT_EQ(Text(24, 1, 4), "€ 中");
  ScrollWindowDown(1, 24, 1, 25, 80, 7);
  EXPECT_EQ(Text(25, 1, 4), "€ 中");

  PutCell(25, 1, 'x', 7, 0, 0);
  PutCell(25, 4, 'y', 7, 0, 0);  // the right half of 中: its left one shows its byte
  EXPECT_EQ(Text(25, 1, 4), "x ?y");
  Locate(25, 1);
  PrintText("?");  // a byte written as text is the byte, whatever was there
  EXPECT_EQ(Text(25, 1, 1), "?");
}

}  // namespace
}  // namespace varquen
