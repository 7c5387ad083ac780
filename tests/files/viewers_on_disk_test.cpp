// The help viewer, its lookup and the file viewer read through the host's file services.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <varquen/menu/help_globals.h>
#include <varquen/viewers/file_exists.h>
#include <varquen/viewers/file_viewer.h>
#include <varquen/viewers/help_viewer.h>

#include "files_fixture.h"

namespace varquen {
namespace {

// Runs FileExists, HelpViewer and FileViewer on a scripted host whose drive C: is a disk in
// memory, to show that they read through the host's file services. The script is handed over
// before the viewer is called and is consumed while the viewer runs: its Call steps copy screen
// rows into locals of the test, and Escape closes the viewer. The expectations on those rows
// therefore come after the viewer returns. The help file name is a global, so the fixture clears
// it for the next test.
class ViewersOnDisk : public testing::FilesTest {
 protected:
  ~ViewersOnDisk() override { helpFileName.clear(); }
  void Build(Script script) {
    RunOnDisk(
        "C=/",
        [](MemoryFileSystem& disk) {
          disk.AddFile("/docs/demo.hlp", "[1/1]\r\nFrom the disk in memory.\r\n~~~\r\n");
          disk.AddFile("/docs/notes.txt", "First note\nSecond note\n");
          disk.SetWorkingDirectory("/docs");
        },
        std::move(script));
  }
};

TEST_F(ViewersOnDisk, FileExistsSearchesTheHostsDisk) {
  Build({});
  // Starts at a value that is neither answer, so a call that left it untouched would fail.
  int found = -1;
  // The file is stored in lower case, so this also checks that case is ignored.
  FileExists("DEMO.HLP", found);
  EXPECT_EQ(found, 1);
  FileExists("/docs/*.txt", found);
  EXPECT_EQ(found, 1);
  FileExists("/docs", found);  // a directory
  EXPECT_EQ(found, 0);
  FileExists("/etc/passwd", found);  // on the real disk, not on this one
  EXPECT_EQ(found, 0);
}

TEST_F(ViewersOnDisk, HelpViewerReadsItsSectionFromTheHostsDisk) {
  std::string shown;
  // The lambda runs inside HelpViewer, so shown must outlive that call.
  Build(Script().Call([&] { shown = host_->RowText(3); }).Key("\x1b"));
  helpFileName = "demo.hlp";  // relative to the current directory, C:\docs
  HelpViewer(1, 1);
  EXPECT_NE(shown.find("From the disk in memory."), std::string::npos) << shown;
}

TEST_F(ViewersOnDisk, FileViewerReadsTheHostsDisk) {
  std::string shown;
  Build(Script().Call([&] { shown = host_->RowText(3) + host_->RowText(4); }).Key("\x1b"));
  FileViewer("/docs/notes.txt", 7);
  EXPECT_NE(shown.find("First note"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Second note"), std::string::npos) << shown;
}

TEST_F(ViewersOnDisk, TheViewersTakeDosNames) {
  std::string shown, help;
  // One script serves two viewers in turn: the first Call and Escape belong to FileViewer, the
  // second pair to HelpViewer.
  Build(Script()
            .Call([&] { shown = host_->RowText(3); })
            .Key("\x1b")
            .Call([&] { help = host_->RowText(3); })
            .Key("\x1b"));
  int found = -1;
  FileExists("C:\\docs\\notes.txt", found);
  EXPECT_EQ(found, 1);
  FileViewer("C:\\docs\\notes.txt", 7);
  EXPECT_NE(shown.find("First note"), std::string::npos) << shown;
  // With no drive letter, the path is taken on the current drive, C:.
  helpFileName = "\\docs\\demo.hlp";
  HelpViewer(1, 1);
  EXPECT_NE(help.find("From the disk in memory."), std::string::npos) << help;
}

std::string Numbered(int from, int to, const std::string& tail = "") {
  std::string s;
  for (int i = from; i <= to; ++i) s += "line " + std::to_string(i) + tail + "\r\n";
  return s;
}

// End finds the last page by reading back from the end, before any count of the lines;
// the steps from there are exact, the top included.
TEST_F(ViewersOnDisk, EndReadsBackFromTheEndAndStepsExactlyFromThere) {
  // The explicit length of 2 is needed because each key begins with a zero byte, which would
  // otherwise end the string at once.
  const std::string kEnd("\0O", 2), kUp("\0H", 2), kPgUp("\0I", 2), kHome("\0G", 2);
  std::vector<std::pair<std::string, std::string>> pages;  // row 3 and row 22 after each key
  std::uint64_t readByEnd = 0;
  const auto look = [&] {
    // Cuts a row down to "line N": from + 5 is the first digit, and the next blank ends the
    // number. A row without such text is returned whole, so a failure shows it.
    const auto line = [&](int row) {
      const std::string text = host_->RowText(row);
      const std::size_t from = text.find("line ");
      return from == std::string::npos ? text : text.substr(from, text.find(' ', from + 5) - from);
    };
    pages.emplace_back(line(3), line(22));
  };
  Script script;
  // Reads the byte counter on both sides of the End key, leaving the cost of that key alone.
  script.Call([&] { readByEnd = disk_->BytesRead(); }).Key(kEnd).Call([&] {
    readByEnd = disk_->BytesRead() - readByEnd;
  });
  script.Call(look);
  for (const std::string& key : {kUp, kPgUp, kHome, kEnd}) script.Key(key).Call(look);
  // The first Escape closes big.txt; the keys after it go to long.txt, which the second FileViewer
  // call opens.
  script.Key("\x1b").Key(kEnd).Call(look).Key(kPgUp).Call(look).Key(kEnd).Key(kUp).Call(look);
  script.Key("\x1b");
  RunOnDisk(
      "C=/",
      [&](MemoryFileSystem& disk) {
        disk.AddFile("/big.txt", Numbered(1, 400000));                       // 5 MB
        disk.AddFile("/long.txt", Numbered(1, 30, std::string(4000, ' ')));  // 120 KB
      },
      std::move(script));
  FileViewer("C:\\big.txt", 7);
  // The file is about 5 MB, so a limit of 64 KB rules out reading it through to find the end.
  EXPECT_LT(readByEnd, 64u * 1024);
  FileViewer("long.txt", 7);
  const auto page = [](int top, int bottom) {
    return std::make_pair("line " + std::to_string(top), "line " + std::to_string(bottom));
  };
  // Rows 3 to 22 hold 20 lines, so End puts 400000 - 19 = 399981 on top. Up gives 399980 and PgUp
  // 399960. In the long file, End shows 11 to 30, and End then Up shows 10 to 29.
  EXPECT_EQ(pages, (std::vector{page(399981, 400000), page(399980, 399999), page(399960, 399979),
                                page(1, 20), page(399981, 400000),
                                // long lines: PgUp from 11 reads back to the top, then 1 to 20
                                page(11, 30), page(1, 20), page(10, 29)}));
}

}  // namespace
}  // namespace varquen
