// The demo's help file: a section for every menu item, some to page and scroll through.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <varquen/viewers/help_file.h>

#include "demo/help_location.h"

namespace varquen {
namespace {

TEST(DemoHelpFile, EveryItemHasHelpAndSomeSectionsNeedPagingOrScrolling) {
  // Resolving /proc/self/exe gives the running binary's own directory, so the test finds the file
  // whatever the current directory is.
  const std::filesystem::path file =
      std::filesystem::canonical("/proc/self/exe").parent_path() / kDemoHelpFile;
  HelpFile help;
  ASSERT_TRUE(help.Open(file.string()));
  // Indexed by menu - 1. The counts add up to 65, the total checked after the loops, and a menu
  // with an extra or missing item needs its entry changed here.
  const int itemCounts[] = {15, 8, 9, 5, 9, 13, 1, 5};
  int items = 0, longSections = 0, wideLines = 0;
  for (int menu = 1; menu <= 8; ++menu) {
    for (int item = 1; item <= itemCounts[menu - 1]; ++item, ++items) {
      HelpSection s = help.ReadSection(HelpHeader(menu, item));
      ASSERT_TRUE(s.Found()) << HelpHeader(menu, item);
      EXPECT_GE(s.LineCount(), 5) << HelpHeader(menu, item);
      if (s.LineCount() > 20) ++longSections;
      for (std::int64_t n = 1; n <= s.LineCount(); ++n) {
        const std::string line = s.Line(n);
        // Lengths are in bytes, not characters.
        EXPECT_LE(line.size(), 135u) << HelpHeader(menu, item) << ": past the last view";
        if (line.size() > 75) ++wideLines;
      }
    }
  }
  EXPECT_EQ(items, 65);
  EXPECT_GE(longSections, 2);
  EXPECT_GE(wideLines, 2);
  // Menu 7 has a single item, so a second header must find nothing; this shows that Found() can
  // fail and that the loop's checks mean something.
  EXPECT_FALSE(help.ReadSection(HelpHeader(7, 2)).Found());
}

TEST(DemoHelpFile, IsWrittenWithCrLfLineEnds) {
  const std::filesystem::path file =
      std::filesystem::canonical("/proc/self/exe").parent_path() / kDemoHelpFile;
  std::ifstream in(file, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Must stop the test here: on an empty string size() - 2 wraps round and substr throws.
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  std::size_t lines = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') {
      ++lines;
      // Pairs are checked from both sides: a lone LF fails here, a lone CR in the check below,
      // where a CR as the last byte fails too.
      EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "byte " << i;
    }
    if (bytes[i] == '\r') {
      EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "byte " << i;
    }
  }
  EXPECT_GT(lines, 100u);
}

}  // namespace
}  // namespace varquen
