// The menu data reader and the demo's built-in menus.
#include <string>

#include <varquen/demo/menu_data.h>
#include <varquen/menu/item_notation.h>
#include <varquen/menu/menu_data_reader.h>

#include "demo_menus.h"

namespace varquen {
namespace {

using namespace varquen::testing;

// Checks ReadMenuData on the demo's own data and on small hand-written texts, together with the
// helpers that validate and widen the tables. Tests of the demo data use menus_, which the base
// fixture has filled; the others call Small for empty tables of two menus with four items each.
// The data is a flat run of fields: all titles, then for each menu its item count and items, then
// the help lines of all menus in the same order. A text is accepted whole or refused with a
// message that names the field, and a refusal leaves the tables as they were.
class MenuData : public DemoMenus {
 protected:
  // One-menu tables, sized as the application would size them.
  MenuSet Small() {
    // Both sizes are shared variables and must be set before CreateMenuTables. They stay changed
    // after the call, and ReadMenuData compares its input with them, so menus_ no longer matches
    // them from here on.
    numMenus = 2;
    maxItems = 4;
    MenuSet set;
    CreateMenuTables(set);
    return set;
  }
};

TEST_F(MenuData, DemoMenusHoldTheirTitlesCountsAndTrickyFields) {
  const char* titles[] = {"  (F)ile", "  (E)dit", "  (V)iew", " (S)earch",
                          "  (R)un",  " (D)ebug", " (C)alls", " (O)ptions"};
  const int counts[] = {15, 8, 9, 5, 9, 13, 1, 5};
  int items = 0;
  std::size_t longestHelp = 0;
  std::string titleLetters;
  for (int m = 1; m <= 8; ++m) {
    EXPECT_EQ(menus_.menuText(0, m), titles[m - 1]);
    EXPECT_EQ(menus_.itemCount(m), counts[m - 1]);
    // The letters in parentheses are all different, so ALT with a letter can name one menu only.
    titleLetters += HotkeyOf(menus_.menuText(0, m));
    for (int j = 1; j <= menus_.itemCount(m); ++j) {
      ++items;
      const std::string& help = menus_.helpText(m, j);
      EXPECT_FALSE(help.empty()) << m << "/" << j;
      longestHelp = std::max(longestHelp, help.size());
      if (menus_.menuText(m, j) == "-") {
        // A separator still takes up a help field; without it, the help lines after it would move
        // to the wrong items.
        EXPECT_EQ(help, "-") << m << "/" << j;
      }
    }
  }
  EXPECT_EQ(items, 65);
  // Two below the 69 characters that the reader accepts.
  EXPECT_EQ(longestHelp, 67u);
  EXPECT_EQ(titleLetters, "FEVSRDCO");
  // Empty parentheses mark an item that has no hotkey.
  EXPECT_EQ(menus_.menuText(1, 4), "()Save");
  EXPECT_EQ(menus_.menuText(1, 15), "E(x)it");
  EXPECT_EQ(menus_.menuText(5, 4), "Modify (C)OMMAND$...");
  EXPECT_EQ(menus_.menuText(6, 13), "(S)et Next Statement");
  EXPECT_EQ(menus_.menuText(7, 1), "()UNTITLED.BAS");
  EXPECT_EQ(menus_.helpText(7, 1), "-");
  EXPECT_EQ(menus_.helpText(1, 8),
            "Creates a module, include file, or document; retains loaded modules");
  EXPECT_EQ(menus_.helpText(3, 1),
            "Displays a loaded SUB, FUNCTION, module, include file, or document");
  EXPECT_EQ(menus_.helpText(8, 5), "Toggles between Easy and Full Menu usage");
}

TEST_F(MenuData, QuotedFieldsStayExactUnquotedFieldsAreTrimmed) {
  MenuSet set = Small();
  // The blank second line adds no field, whereas the line holding only two quotes adds an empty
  // one. The fields are therefore 2 titles, a count of 3 with its items, a count of 1 with its
  // item, and 3 + 1 help lines, twelve in all.
  const std::string text =
      "\" (A)b, c \" , \"(Z)\"\r\n"
      "\r\n"
      "  3 ,  (x)  one\t, \"  y, z\", \n"  // a comma at the line end leaves an empty field
      "1,(Q)\n"
      "help one, \"  two, 2 \"\n"
      "\"\"\n"
      "last";
  const MenuDataResult r = ReadMenuData(text, 2, set);
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(set.menuText(0, 1), " (A)b, c ");
  EXPECT_EQ(set.menuText(0, 2), "(Z)");
  EXPECT_EQ(set.itemCount(1), 3);
  // Only the ends are trimmed, including the tab; the two blanks inside the text stay.
  EXPECT_EQ(set.menuText(1, 1), "(x)  one");
  EXPECT_EQ(set.menuText(1, 2), "  y, z");
  EXPECT_EQ(set.menuText(1, 3), "");
  EXPECT_EQ(set.itemCount(2), 1);
  EXPECT_EQ(set.menuText(2, 1), "(Q)");
  EXPECT_EQ(set.helpText(1, 1), "help one");
  EXPECT_EQ(set.helpText(1, 2), "  two, 2 ");
  EXPECT_EQ(set.helpText(1, 3), "");
  EXPECT_EQ(set.helpText(2, 1), "last");
}

TEST_F(MenuData, MalformedDataIsRefusedNamingTheFieldAndLeavesTheTables) {
  // One character too long: after the 10 columns that stand before it in row 25, a help line of 69
  // ends at column 79.
  const std::string help70(70, 'h');
  // For two menus "A, B, 1, i, 1, j, h, k" is complete with eight fields, and the cases mostly
  // break that text in one place. That is why "extra" is reported as field 9.
  struct Case {
    std::string text;
    int menus;
    std::string message;
  } cases[] = {
      {"A, B, x, i", 2, "item count of menu 1 (line 1): \"x\" is not a number"},
      {"A, B, -1, i", 2, "item count of menu 1 (line 1): \"-1\" is not a number"},
      {"A, B\n99999999999999", 2, "item count of menu 1 (line 2): \"99999999999999\" is not"},
      {"A, B, 1, i, 5, a", 2, "item count of menu 2 (line 1): 5 items, more than maxItems (4)"},
      {"A, B, 0", 2, "item count of menu 1 (line 1): a menu needs at least one item"},
      {"A, B, 2, i", 2, "item 2 of menu 1: missing, the data ends after 4 fields"},
      {"A", 2, "title of menu 2: missing"},
      {"A, B, 1, i, 1, j, h", 2, "help line 1 of menu 2: missing"},
      {"A, B, 1, i, 1, j, h, \"unclosed", 2, "line 1: a quoted field has no closing quote"},
      {"A, \"B\" x, 1", 2, "line 1: text after a quoted field"},
      {"A, B, 1, i, 1, j, h, k, extra", 2, "field 9 (line 1): more fields than the menus use"},
      {"A, B, 1, i, 1, j, " + help70 + ", k", 2,
       "help line 1 of menu 1 (line 1): 70 characters, more than 69"},
      {"A, B, C", 3, "the data has 3 menus, more than numMenus (2)"},
      {"", 0, "at least one menu is needed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    MenuSet set = Small();
    // These values would be overwritten if the reader stored fields before it had checked the
    // whole text.
    set.menuText(0, 1) = "kept";
    set.itemCount(1) = 3;
    const MenuDataResult r = ReadMenuData(c.text, c.menus, set);
    EXPECT_FALSE(r.ok);
    // A substring is enough, so a message may say more than the case lists.
    EXPECT_NE(r.message.find(c.message), std::string::npos) << r.message;
    EXPECT_EQ(set.menuText(0, 1), "kept");
    EXPECT_EQ(set.itemCount(1), 3);
  }
}

TEST_F(MenuData, TablesSmallerThanTheSizesAreRefused) {
  MenuSet set = Small();
  maxItems = 5;  // the tables were made for 4 items
  // The text itself is valid, so the refusal can come only from the table size.
  const MenuDataResult r = ReadMenuData("A, B, 1, i, 1, j, h, k", 2, set);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.message.find("menu tables are smaller"), std::string::npos) << r.message;
  EXPECT_FALSE(MenuTablesHold(set.menuText, set.helpText, set.itemCount, set.itemState));
}

TEST_F(MenuData, TablesHoldOnlyWhenEveryCountIsOneToMaxItems) {
  EXPECT_TRUE(MenuTablesHold(menus_.menuText, menus_.helpText, menus_.itemCount, menus_.itemState));
  // 0 and 17 lie just outside the range of 1 to 16. One bad count in a single menu is enough to
  // fail the check.
  for (int bad : {0, 17, -3}) {
    menus_.itemCount(7) = bad;
    EXPECT_FALSE(
        MenuTablesHold(menus_.menuText, menus_.helpText, menus_.itemCount, menus_.itemState))
        << bad;
  }
}

TEST_F(MenuData, WideningPadsToTheLongestAndASecondWideningChangesNothing) {
  const int w = WidenMenuItems(menus_.menuText, 1, 15);
  // The longest item, "(C)reate File...", has 16 characters with its parentheses, and a blank on
  // each side makes 18. The separator gets its two blanks but is not padded to the full width.
  EXPECT_EQ(w, 18);
  EXPECT_EQ(menus_.menuText(1, 1), " (N)ew Program    ");
  EXPECT_EQ(menus_.menuText(1, 7), " - ");
  EXPECT_EQ(menus_.menuText(1, 8), " (C)reate File... ");
  MenuTextTable before = menus_.menuText;
  // Adding blanks again would give 20; texts that already have them must stay as they are.
  EXPECT_EQ(WidenMenuItems(menus_.menuText, 1, 15), 18);
  for (int j = 1; j <= 15; ++j) EXPECT_EQ(menus_.menuText(1, j), before(1, j)) << j;

  MenuSet set = Small();
  set.menuText(1, 1) = "";
  // This text already has its outer blanks, so the width is 5 and not 7.
  set.menuText(1, 2) = " (a) ";
  EXPECT_EQ(WidenMenuItems(set.menuText, 1, 2), 5);
  EXPECT_EQ(set.menuText(1, 1), "     ");  // an empty text becomes a space, then is padded
}

}  // namespace
}  // namespace varquen
