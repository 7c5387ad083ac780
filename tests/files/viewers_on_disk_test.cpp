// The help viewer, its lookup and the file viewer read through the host's file services.
#include <gtest/gtest.h>

#include <string>

#include <varquen/menu/help_globals.h>
#include <varquen/viewers/file_exists.h>
#include <varquen/viewers/file_viewer.h>
#include <varquen/viewers/help_viewer.h>

#include "files_fixture.h"

namespace varquen {
namespace {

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
  int found = -1;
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
  helpFileName = "\\docs\\demo.hlp";
  HelpViewer(1, 1);
  EXPECT_NE(help.find("From the disk in memory."), std::string::npos) << help;
}

}  // namespace
}  // namespace varquen
