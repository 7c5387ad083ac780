// ListDirectory, the drive routines and CurrentPath on a disk in memory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <varquen/files/system_services.h>

#include "files_fixture.h"

namespace varquen {
namespace {

using Entries = std::vector<std::string>;

Entries Listed() {
  Entries out;
  for (int i = 1; i <= dirNames.Last(); ++i)
    out.push_back(dirNames(i) + ":" + std::to_string(dirAttrs(i)));
  return out;
}

class SystemServices : public testing::FilesTest {
 protected:
  void SetUp() override {
    RunOnDisk("C=/,E=/mnt/usb", [](MemoryFileSystem& disk) {
      disk.AddFile("/dos/COMMAND.COM").AddFile("/dos/.hidden").AddDirectory("/dos/util");
      disk.AddSpecial("/dos/nul").AddFile("/dos/readme.txt", "", false);
      disk.AddFile("/AUTOEXEC.BAT");
      disk.SetWorkingDirectory("/dos");
    });
  }
};

TEST_F(SystemServices, SubdirectoryListStartsWithDotsAndEndsWithDrives) {
  ListDirectory("*.*", 49);
  EXPECT_EQ(Listed(), (Entries{".:16", "..:16", "COMMAND.COM:32", "util:16", "readme.txt:33",
                               "[-A-]:256", "[-B-]:256", "[-C-]:256", "[-D-]:256", "[-E-]:256"}));
}

TEST_F(SystemServices, NoMatchGivesNoFilesThenTheDrives) {
  ListDirectory("*.xyz", 49);
  EXPECT_EQ(Listed(), (Entries{"No Files:257", "[-A-]:256", "[-B-]:256", "[-C-]:256", "[-D-]:256",
                               "[-E-]:256"}));
  ListDirectory("*.*", 0);  // ordinary files only
  EXPECT_EQ(Listed()[0], "COMMAND.COM:32");
  EXPECT_EQ(Listed().size(), 7u);
}

TEST_F(SystemServices, CurrentPathAtTheRootAndBelow) {
  EXPECT_EQ(CurrentPath(), "C:\\dos\\");
  std::string path = "?";
  GetDirectory(2, path);
  EXPECT_EQ(path, "\\dos\\");
  GetDirectory(1, path);  // B: is not mapped
  EXPECT_EQ(path, "");
  ASSERT_TRUE(ActiveHost().Files().ChangeDirectory(".."));
  EXPECT_EQ(CurrentPath(), "C:\\");
  ListDirectory("*.*", 49);
  EXPECT_EQ(Listed()[0], "dos:16");  // no dots at a drive's root
}

TEST_F(SystemServices, SetDriveGivesTheCountAndKeepsTheDriveWhenItCannot) {
  int drive = 0;
  GetDrive(drive);
  EXPECT_EQ(drive, 2);
  drive = 0;  // A: is not mapped
  SetDrive(drive);
  EXPECT_EQ(drive, 5);
  GetDrive(drive);
  EXPECT_EQ(drive, 2);
  drive = 4;  // E: holds no directory yet
  SetDrive(drive);
  GetDrive(drive);
  EXPECT_EQ(drive, 2);
  disk_->AddDirectory("/mnt/usb/photos");
  drive = 4;
  SetDrive(drive);
  EXPECT_EQ(CurrentPath(), "E:\\");
}

// A listing takes each entry's kind from the directory and its name; the read-only bit, which
// only a look-up of the entry tells, is looked up for an entry when its value is read.
TEST_F(SystemServices, TheListLooksUpAnEntryOnlyWhenItsAttributesAreRead) {
  for (int i = 0; i < 500; ++i) disk_->AddFile("/dos/f" + std::to_string(i) + ".txt");
  const auto before = disk_->StatCalls();
  ListDirectory("*.*", 49);
  EXPECT_EQ(disk_->StatCalls(), before);
  ASSERT_EQ(dirNames(5), "readme.txt");
  EXPECT_EQ(dirAttrs(5), 33);
  EXPECT_EQ(dirAttrs(5), 33);  // looked up once
  EXPECT_EQ(dirAttrs(3), 32);  // COMMAND.COM
  EXPECT_EQ(dirAttrs(4), 16);  // util
  EXPECT_EQ(disk_->StatCalls(), before + 3);
  dirAttrs(3) = 1;  // written as any array is
  EXPECT_EQ(dirAttrs(3), 1);
}

}  // namespace
}  // namespace varquen
