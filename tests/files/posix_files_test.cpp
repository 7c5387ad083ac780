// The file services on real temporary directories.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <varquen/platform/file_services.h>

#include "viewers/temp_dir.h"

namespace varquen {
namespace {

namespace fs = std::filesystem;

// Checks FileServices on the POSIX file system against real entries in a temporary directory that
// is mapped as drive T:. The fixture enters that directory before a test builds its services, so
// bare patterns and drive 19 both refer to it. This helper drains a search into sorted
// name:attributes strings, asking for the attributes entry by entry, and the tests compare those
// with literal lists. The tests then change or remove directories and check that the services and
// the process still agree on where they are.
std::vector<std::string> Found(FileServices& files, const std::string& pattern, int mask) {
  std::vector<std::string> names;
  DirectorySearch search = files.Search(pattern, mask);
  FoundEntry entry;
  while (search.Next(entry)) {
    const int attributes = files.Attributes(search.Directory(), entry);  // read-only looked up
    names.push_back(entry.name + ":" + std::to_string(attributes));
  }
  std::sort(names.begin(), names.end());  // the real directory order is the file system's
  return names;
}

// Runs in the temporary directory, and goes back to where it was afterwards.
class PosixFiles : public ::testing::Test {
 protected:
  PosixFiles() : previous_(fs::current_path()) { fs::current_path(dir.Path()); }
  // This body runs before the members are destroyed, so the process has already left the temporary
  // directory when dir goes.
  ~PosixFiles() override { fs::current_path(previous_); }
  FileServices Files() { return FileServices(MakePosixFileSystem(), Drives()); }
  DriveMap Drives() {
    // The path is made canonical because the working directory is reported with symbolic links
    // resolved, and the two must match for T: to be recognised. value() throws if the map does not
    // parse.
    std::string error;
    return ParseDriveMap("C=/,T=" + fs::canonical(dir.Path()).string(), error).value();
  }
  testing::TempDir dir;
  fs::path previous_;
};

TEST_F(PosixFiles, AttributesFromTheRealEntries) {
  dir.Write("plain.txt", "x");
  fs::permissions(dir.Write("locked.txt", "x"), fs::perms::owner_read);
  dir.Write(".profile", "x");
  fs::create_directory(dir.Path("sub"));
  ASSERT_EQ(mkfifo(dir.Path("pipe").c_str(), 0600), 0);
  fs::create_symlink(dir.Path("gone"), dir.Path("dangling"));
  fs::create_symlink(dir.Path("sub"), dir.Path("dirlink"));
  FileServices files = Files();
  EXPECT_EQ(files.CurrentDrive(), 19);  // T: holds the working directory
  EXPECT_EQ(files.DirectoryOf(19), "\\");
  // The numbers are sums of bits: .profile is 32 + 2 = 34 and locked.txt is 32 + 1 = 33. The pipe
  // and the dangling link both come out as 4, while a link to a directory counts as a directory.
  EXPECT_EQ(Found(files, "*.*", 2 | 4 | 16),
            (std::vector<std::string>{".profile:34", "dangling:4", "dirlink:16", "locked.txt:33",
                                      "pipe:4", "plain.txt:32", "sub:16"}));
  // 49 is 32 + 16 + 1, without 2 and 4, so .profile, the pipe and the dangling link drop out.
  EXPECT_EQ(Found(files, "*.*", 49),
            (std::vector<std::string>{"dirlink:16", "locked.txt:33", "plain.txt:32", "sub:16"}));
  EXPECT_EQ(Found(files, "PLAIN.TXT", 0), (std::vector<std::string>{"plain.txt:32"}));
}

TEST_F(PosixFiles, ANameWithAnEscapeByteIsFoundAsItIs) {
  // The \x1b escape ends at the bracket, which is no hex digit. The byte \xff never occurs in
  // valid UTF-8, so a conversion on the way would alter the name.
  const std::string name = "a\x1b[31mred\xff";
  dir.Write(name, "x");
  FileServices files = Files();
  EXPECT_EQ(Found(files, "*", 0), (std::vector<std::string>{name + ":32"}));
  EXPECT_TRUE(files.OpenText(name));
}

TEST_F(PosixFiles, ChangingDirectoryMovesTheProcessToo) {
  fs::create_directories(dir.Path("one/two"));
  dir.Write("one/two/file.txt", "hello\n");
  FileServices files = Files();
  ASSERT_TRUE(files.ChangeDirectory("one/two"));
  EXPECT_EQ(files.DirectoryOf(19), "\\one\\two\\");
  EXPECT_EQ(fs::current_path(), fs::canonical(dir.Path("one/two")));
  std::ifstream relative("file.txt");  // a caller opens the chosen name where it is
  EXPECT_TRUE(relative.good());
  // The dots appear here because this is below the drive's root. "..:16" sorts before ".:16" since
  // '.' is a smaller byte than ':'.
  EXPECT_EQ(Found(files, "*.*", 49), (std::vector<std::string>{"..:16", ".:16", "file.txt:32"}));
}

TEST_F(PosixFiles, ADirectoryRemovedWhileListedLeavesNothingBehind) {
  fs::create_directory(dir.Path("doomed"));
  dir.Write("doomed/a.txt", "x");
  FileServices files = Files();
  ASSERT_TRUE(files.ChangeDirectory("doomed"));
  // The search is opened before the removal, so it may still yield entries already read: at most
  // the two dots and a.txt.
  DirectorySearch search = files.Search("*.*", 49);
  fs::remove_all(dir.Path("doomed"));  // the process's own directory, too
  FoundEntry entry;
  std::vector<std::string> names;
  while (search.Next(entry)) names.push_back(entry.name);
  EXPECT_LE(names.size(), 3u);  // what was read before it went, at most
  EXPECT_EQ(Found(files, "*.*", 49), std::vector<std::string>{});
  // The directory itself is gone, so staying in it fails, but its parent still exists and can be
  // entered.
  EXPECT_FALSE(files.ChangeDirectory("."));
  EXPECT_TRUE(files.ChangeDirectory(".."));
  EXPECT_EQ(files.DirectoryOf(19), "\\");
}

TEST_F(PosixFiles, ALargeDirectoryIsListedWholeInItsOwnOrder) {
  constexpr int kCount = 9000;  // several chunks, each looked at by a thread of its own
  // Each stream is a temporary, closed at once, so 9000 empty files do not hold 9000 descriptors.
  // The names stop at f8999, which leaves f9999 free for the directory.
  for (int i = 0; i < kCount; ++i) std::ofstream(dir.Path("f" + std::to_string(i)));
  fs::permissions(dir.Path("f4321"), fs::perms::owner_read);
  fs::create_directory(dir.Path("f9999"));
  FileServices files = Files();
  std::vector<std::string> listed;
  DirectorySearch search = files.Search("*", 16);
  for (FoundEntry entry; search.Next(entry);)
    listed.push_back(entry.name + ":" +
                     std::to_string(files.Attributes(search.Directory(), entry)));
  std::vector<std::string> order;  // the order readdir gives
  for (const auto& e : fs::directory_iterator(dir.Path()))
    order.push_back(e.path().filename().string());
  // Equal sizes must be established first, as the loop indexes both vectors. The drive's root
  // lists no dots, and directory_iterator skips them too.
  ASSERT_EQ(listed.size(), order.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    const std::string attr = order[i] == "f4321" ? "33" : order[i] == "f9999" ? "16" : "32";
    ASSERT_EQ(listed[i], order[i] + ":" + attr) << i;
  }
  int matches = 0;
  DirectorySearch some = files.Search("F43*", 16);
  for (FoundEntry entry; some.Next(entry);) matches += entry.name.starts_with("f43");
  EXPECT_EQ(matches, 1 + 10 + 100);  // f43, f430 to f439, f4300 to f4399
}

TEST_F(PosixFiles, TheServicesFollowAChangeOfDirectoryBehindTheirBack) {
  fs::create_directories(dir.Path("x/y"));
  FileServices files = Files();
  // Asking once before the move means a remembered answer would show up as a wrong one below.
  EXPECT_EQ(files.DirectoryOf(19), "\\");
  fs::current_path(dir.Path("x/y"));
  EXPECT_EQ(files.CurrentDrive(), 19);
  EXPECT_EQ(files.DirectoryOf(19), "\\x\\y\\");
  EXPECT_EQ(files.HostPath("z"), fs::canonical(dir.Path("x/y")).string() + "/z");
}

}  // namespace
}  // namespace varquen
