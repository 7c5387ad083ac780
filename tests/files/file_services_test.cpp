// The DOS-style file services over a disk in memory: drives, directories, the search.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <varquen/platform/file_services.h>
#include <varquen/testing/memory_file_system.h>

namespace varquen {
namespace {

// Exercises the DOS view of a host file system: wildcard matching, attributes, drive letters
// mapped to host directories, and searching, naming and reading files through FileServices. The
// fixture's tests prepare a MemoryFileSystem first and build FileServices over it afterwards,
// because the starting drive follows from the disk's working directory. From then on the two are
// tied: changing drive or directory on the current drive also moves the disk's working directory,
// so the tests check both sides.
DriveMap Drives(const std::string& text) {
  std::string error;
  const auto map = ParseDriveMap(text, error);
  EXPECT_TRUE(map) << error;
  // A bad text fails the expectation, but an empty map is still returned, so the test goes on
  // without reading an empty optional.
  return map.value_or(DriveMap{});
}

// Runs a search to its end and gives each hit as name:attributes, in the order found, such as
// "alpha.C:33". A missing directory gives an empty list, just like a pattern without hits.
std::vector<std::string> Found(FileServices& files, const std::string& pattern, int mask) {
  std::vector<std::string> names;
  DirectorySearch search = files.Search(pattern, mask);
  FoundEntry entry;
  while (search.Next(entry)) {
    const int attributes = files.Attributes(search.Directory(), entry);  // read-only looked up
    names.push_back(entry.name + ":" + std::to_string(attributes));
  }
  return names;
}

using Names = std::vector<std::string>;

// Names and patterns are split at the last dot and the two parts matched separately. "x.*" fails
// on x.tar.gz because "x" is compared with "x.tar", while "x.tar.*" succeeds. A dot at the very
// start begins no extension, which is why "*." finds .profile.
TEST(DosNames, MatchLikeTheDosSearch) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  } cases[] = {
      // "*.*": every name, with or without an extension, "." and ".." too
      {"*.*", "README", true},
      {"*.*", "notes.txt", true},
      {"*.*", ".", true},
      {"*.*", "..", true},
      {"*.*", "", true},
      // "*.": only the names without an extension
      {"*.", "README", true},
      {"*.", "notes.txt", false},
      {"*.", ".", true},
      {"*.", "..", true},
      {"*.", ".profile", true},
      // "*" alone has no extension either
      {"*", "f4321", true},
      {"*", "a.b.c", false},
      // "?" is one character, or nothing at the end of the name or the extension
      {"?.c", "a.c", true},
      {"?.c", "ab.c", false},
      {"?", "a", true},
      {"?", ".", true},
      {"?", "ab", false},
      {"beta?.txt", "beta.txt", true},
      {"beta?.txt", "beta1.txt", true},
      {"beta?.txt", "beta12.txt", false},
      {"b?ta.txt", "bta.txt", false},
      {"*.tx?", "a.tx", true},
      {"*.tx?", "a.txt", true},
      {"*.tx?", "a.text", false},
      {"a??", "a", true},
      // "." and ".." name only themselves
      {".", ".", true},
      {".", "..", false},
      {"..", "..", true},
      {"..", ".", false},
      // several dots: the extension is what follows the last
      {"*.gz", "x.tar.gz", true},
      {"*.tar.gz", "x.tar.gz", true},
      {"*.tar", "x.tar.gz", false},
      {"x.*", "x.tar.gz", false},
      {"x.tar.*", "x.tar.gz", true},
      // letters without regard to case
      {"*.TXT", "notes.txt", true},
      {"*.txt", "NOTES.TXT", true},
      {"README.*", "readme", true},
      {"[a].txt", "[A].TXT", true},
      // what follows a "*" must match
      {"a*b", "axxb", true},
      {"a*b", "axxbc", false},
      {"*.txt", "notes", false},
      {"x", "y", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DosNameMatches(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
}

TEST(DosNames, AttributesFromKindPermissionAndName) {
  // The values are sums of the DOS bits: 1 read-only, 2 hidden, 4 system, 16 directory, 32
  // archive. A file without write permission is 32 + 1 = 33; a leading dot adds 2, so .git is 16 +
  // 2 = 18, but ".." is exempt.
  EXPECT_EQ(DosAttributes("a.txt", {EntryKind::File, true}), 32);
  EXPECT_EQ(DosAttributes("a.txt", {EntryKind::File, false}), 33);
  EXPECT_EQ(DosAttributes(".profile", {EntryKind::File, true}), 34);
  EXPECT_EQ(DosAttributes("src", {EntryKind::Directory, true}), 16);
  EXPECT_EQ(DosAttributes(".git", {EntryKind::Directory, true}), 18);
  EXPECT_EQ(DosAttributes("..", {EntryKind::Directory, true}), 16);
  EXPECT_EQ(DosAttributes("fifo", {EntryKind::Other, true}), 4);
}

TEST(DriveMaps, TextFormAndDefault) {
  // Letters may be lower case, and doubled slashes, a trailing slash and "/." are removed. Count
  // reaches up to the highest letter, gaps included: E: gives 5 although A: and B: have no root.
  const DriveMap map = Drives("C=/,d=/home/me/,E=/mnt//usb/.");
  EXPECT_EQ(map.roots[2], "/");
  EXPECT_EQ(map.roots[3], "/home/me");
  EXPECT_EQ(map.roots[4], "/mnt/usb");
  EXPECT_EQ(map.Count(), 5);
  EXPECT_EQ(Drives("Z=/").Count(), 26);
  // Refused in turn: no text, no "=", no path, a relative path, two letters, a letter given twice,
  // a character that is no letter, and a path with "..". Each must also explain itself in error.
  for (const char* bad : {"", "C", "C=", "C=relative", "CC=/", "C=/,C=/tmp", "@=/", "C=/a/../b"}) {
    std::string error;
    EXPECT_FALSE(ParseDriveMap(bad, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
  EXPECT_EQ(DefaultDriveMap("/home/me").roots[3], "/home/me");
  // With the root as home, or no home at all, there is no D:, and the count ends at C:, 3.
  EXPECT_EQ(DefaultDriveMap("/").Count(), 3);
  EXPECT_EQ(DefaultDriveMap("").Count(), 3);
}

class MemoryFiles : public ::testing::Test {
 protected:
  MemoryFiles() {
    disk.AddFile("/home/me/notes.txt").AddDirectory("/home/me/src").AddFile("/etc/passwd");
    disk.SetHome("/home/me").SetWorkingDirectory("/home/me/src");
  }
  MemoryFileSystem disk;
};

TEST_F(MemoryFiles, DefaultDrivesStartInTheProcessDirectory) {
  // An empty map stands for the default one: C: is / and D: is the disk's home directory.
  FileServices files(disk, {});
  EXPECT_EQ(files.DriveCount(), 4);
  EXPECT_EQ(files.CurrentDrive(), 3);  // D: holds /home/me/src
  EXPECT_EQ(files.DirectoryOf(3), "\\src\\");
  EXPECT_EQ(files.DirectoryOf(2), "\\");
  EXPECT_FALSE(files.DirectoryOf(0));
  EXPECT_FALSE(files.DirectoryOf(26));
  EXPECT_FALSE(files.DriveReady(0));
  EXPECT_TRUE(files.DriveReady(2));
}

TEST_F(MemoryFiles, EachDriveKeepsItsDirectory) {
  FileServices files(disk, Drives("C=/,D=/home/me"));
  ASSERT_TRUE(files.ChangeDirectory(".."));
  EXPECT_EQ(files.DirectoryOf(3), "\\");
  EXPECT_FALSE(files.ChangeDirectory(".."));  // nothing above a drive's root
  ASSERT_TRUE(files.SelectDrive(2));
  ASSERT_TRUE(files.ChangeDirectory("etc"));
  EXPECT_EQ(disk.WorkingDirectory(), "/etc");
  ASSERT_TRUE(files.SelectDrive(3));
  // Selecting a drive returns the process to the directory that drive had. D: was left at its
  // root, so this is /home/me and not the src it started in.
  EXPECT_EQ(disk.WorkingDirectory(), "/home/me");
  EXPECT_EQ(files.DirectoryOf(2), "\\etc\\");
  EXPECT_FALSE(files.ChangeDirectory("notes.txt"));
  EXPECT_FALSE(files.ChangeDirectory("missing"));
  EXPECT_FALSE(files.ChangeDirectory("/etc"));  // not on drive D:
  EXPECT_TRUE(files.ChangeDirectory("/home/me/src"));
  EXPECT_EQ(files.DirectoryOf(3), "\\src\\");
}

TEST_F(MemoryFiles, DrivesThatCannotBeEnteredAreLeftAlone) {
  disk.SetUnreadable("/mnt/locked");
  FileServices files(disk, Drives("A=/floppy,C=/,E=/mnt/locked"));
  EXPECT_EQ(files.CurrentDrive(), 2);
  // E: is the last letter mapped, so the count is 5 even though A:, B: and E: are not ready.
  EXPECT_EQ(files.DriveCount(), 5);
  EXPECT_FALSE(files.DriveReady(0));  // mapped, but no such directory
  EXPECT_FALSE(files.DriveReady(1));  // not mapped
  EXPECT_FALSE(files.DriveReady(4));  // cannot be read
  EXPECT_FALSE(files.SelectDrive(0));
  EXPECT_FALSE(files.SelectDrive(4));
  EXPECT_FALSE(files.SelectDrive(-1));
  EXPECT_EQ(files.CurrentDrive(), 2);
  EXPECT_EQ(files.DirectoryOf(2), "\\home\\me\\src\\");
}

TEST_F(MemoryFiles, ADriveWhoseDirectoryVanishedReturnsToTheNearestAbove) {
  disk.AddDirectory("/home/me/src/deep/er");
  FileServices files(disk, Drives("C=/,D=/home/me"));
  ASSERT_TRUE(files.ChangeDirectory("deep/er"));
  ASSERT_TRUE(files.SelectDrive(2));
  // Removed while C: is current, so D: still remembers \src\deep\er\. On return both lower levels
  // are gone and src is the nearest that exists.
  disk.Remove("/home/me/src/deep");
  ASSERT_TRUE(files.SelectDrive(3));
  EXPECT_EQ(files.DirectoryOf(3), "\\src\\");
}

TEST_F(MemoryFiles, SearchInDirectoryOrderWithDotsBelowTheRoot) {
  disk.AddFile("/home/me/src/zeta.c").AddFile("/home/me/src/.hidden");
  disk.AddDirectory("/home/me/src/Lib").AddSpecial("/home/me/src/fifo");
  disk.AddFile("/home/me/src/alpha.C", "", false).AddDirectory("/home/me/src/.git");
  FileServices files(disk, Drives("C=/,D=/home/me"));
  // 49 is 32 + 16 + 1, without the hidden and system bits, so .hidden, .git and fifo are left out.
  // Hits come in the order the entries were added, not sorted.
  EXPECT_EQ(Found(files, "*.*", 49), (Names{".:16", "..:16", "zeta.c:32", "Lib:16", "alpha.C:33"}));
  // Mask 0 drops directories but still finds the read-only alpha.C.
  EXPECT_EQ(Found(files, "*.*", 0), (Names{"zeta.c:32", "alpha.C:33"}));
  EXPECT_EQ(Found(files, "*.*", 2 | 4 | 16), (Names{".:16", "..:16", "zeta.c:32", ".hidden:34",
                                                    "Lib:16", "fifo:4", "alpha.C:33", ".git:18"}));
  EXPECT_EQ(Found(files, "*.c", 49), (Names{"zeta.c:32", "alpha.C:33"}));
  EXPECT_EQ(Found(files, "ZETA.C", 0), (Names{"zeta.c:32"}));
  EXPECT_EQ(Found(files, "*.bas", 49), Names{});
  EXPECT_EQ(Found(files, "../*.txt", 0), (Names{"notes.txt:32"}));
  EXPECT_EQ(Found(files, "/etc/*", 0), (Names{"passwd:32"}));
  EXPECT_EQ(Found(files, "missing/*", 49), Names{});
  EXPECT_EQ(Found(files, "lib/", 49), Names{});
  ASSERT_TRUE(files.ChangeDirectory(".."));
  // No "." or ".." here: a drive's root has nothing above it, although /home/me has a parent on
  // the host.
  EXPECT_EQ(Found(files, "*.*", 49), (Names{"notes.txt:32", "src:16"}));  // D:'s root
  EXPECT_EQ(Found(files, "/*", 16), (Names{"home:16", "etc:16"}));
}

TEST_F(MemoryFiles, TextFilesReadLineByLine) {
  // CR LF, a lone CR and a lone LF each end one line, and byte 0x1A ends the text, so "after" is
  // never read. The literal is split because the a and f of "after" would otherwise be taken as
  // further hex digits of the escape.
  disk.AddFile("/home/me/src/a.txt",
               "one\r\ntwo\rthree\nfour\x1a"
               "after");
  FileServices files(disk, {});
  const auto reader = files.OpenText("a.txt");
  ASSERT_TRUE(reader);
  std::vector<std::string> lines;
  for (std::string line; reader->NextLine(line);) lines.push_back(line);
  EXPECT_EQ(lines, (Names{"one", "two", "three", "four"}));
  reader->Rewind();
  std::string line;
  bool whole = true;
  // With a limit of 2 the three-letter "one" comes back cut, and whole turns false to say that the
  // line goes on.
  ASSERT_TRUE(reader->NextLine(line, 2, whole));
  EXPECT_EQ(line, "on");
  EXPECT_FALSE(whole);
  EXPECT_FALSE(files.OpenText("missing.txt"));
  EXPECT_FALSE(files.OpenText("/home/me/src"));
  EXPECT_TRUE(files.OpenText("/home/me/notes.txt"));
}

TEST_F(MemoryFiles, FilesForReadsAtAnyOffset) {
  disk.AddFile("/home/me/src/data.bin", "0123456789");
  FileServices files(disk, {});
  OpenedFile opened = files.OpenRandomAccess("data.bin");
  ASSERT_TRUE(opened.file);
  char buffer[8] = {};
  // Eight bytes are asked for at offset 6 of 10, and the 4 that remain are returned. At offset 10,
  // the end, the count is 0 and not an error.
  EXPECT_EQ(opened.file->ReadAt(6, buffer, sizeof buffer), 4u);
  EXPECT_EQ(std::string(buffer, 4), "6789");
  EXPECT_EQ(opened.file->ReadAt(10, buffer, 1), 0u);
  EXPECT_EQ(opened.stamp.size, 10u);
  EXPECT_EQ(opened.file->Stamp(), opened.stamp);
  // opened.stamp keeps the state at opening, while Stamp() on the open file reports the current
  // one, so comparing them reveals the change.
  disk.AddFile("/home/me/src/data.bin", "changed");
  EXPECT_NE(opened.file->Stamp(), opened.stamp);
  EXPECT_EQ(files.OpenRandomAccess("missing").error, FileOpenError::NotFound);
  EXPECT_EQ(files.OpenRandomAccess(".").error, FileOpenError::IsDirectory);
  disk.AddSpecial("/home/me/src/fifo");
  EXPECT_EQ(files.OpenRandomAccess("fifo").error, FileOpenError::NotRegularFile);
  EXPECT_EQ(files.OpenRandomAccess("../../../../x").error, FileOpenError::NotFound);
}

TEST_F(MemoryFiles, NamesInTheToolkitsOwnForms) {
  disk.AddFile("/home/me/src/sub/f.txt").AddFile("/home/me/src/back\\slash.txt");
  disk.AddFile("/etc/a\\b/c");
  FileServices files(disk, Drives("C=/,D=/home/me"));  // D:\src\ current, C: at its root
  struct Case {
    const char* name;
    // The host path expected, empty when the name cannot be resolved. A leading "/" makes the name
    // a host path, whichever drive is current; other names start from a drive's root or its
    // current directory, and backslashes separate unless a file of exactly that name exists.
    const char* host;
  } cases[] = {
      {"C:\\etc\\passwd", "/etc/passwd"},
      {"c:/etc/passwd", "/etc/passwd"},
      {"C:etc\\passwd", "/etc/passwd"},  // from C:'s own current directory
      {"D:\\notes.txt", "/home/me/notes.txt"},
      {"D:sub\\f.txt", "/home/me/src/sub/f.txt"},
      {"\\notes.txt", "/home/me/notes.txt"},  // the current drive's root
      {"sub\\f.txt", "/home/me/src/sub/f.txt"},
      {"sub/f.txt", "/home/me/src/sub/f.txt"},
      {".\\sub\\..\\sub\\f.txt", "/home/me/src/sub/f.txt"},
      {"..\\notes.txt", "/home/me/notes.txt"},
      {"D:", "/home/me/src"},
      {"..\\..\\notes.txt", ""},  // above D:'s root
      {"E:\\x", ""},              // no such drive
      {"/etc/passwd", "/etc/passwd"},
      {"back\\slash.txt", "/home/me/src/back\\slash.txt"},  // a Linux name, found whole
      {"/etc/a\\b/c", "/etc/a\\b/c"},                       // a host path keeps its backslashes
  };
  for (const Case& c : cases) EXPECT_EQ(files.HostPath(c.name), c.host) << c.name;
  EXPECT_TRUE(files.OpenRandomAccess("C:\\etc\\passwd").file);
  EXPECT_TRUE(files.OpenText("sub\\f.txt"));
  EXPECT_TRUE(files.Stat("back\\slash.txt"));
  EXPECT_EQ(Found(files, "C:\\etc\\*.*", 0), (Names{"passwd:32"}));
  // Without a backslash after the colon the search starts in C:'s own current directory, still its
  // root here.
  EXPECT_EQ(Found(files, "C:*.*", 16), (Names{"home:16", "etc:16"}));
  EXPECT_EQ(Found(files, "\\*.txt", 0), (Names{"notes.txt:32"}));
  EXPECT_EQ(Found(files, "sub\\F.TXT", 0), (Names{"f.txt:32"}));
  // "C:\etc" changes C:'s directory as DOS does; D: stays current, and so does the process.
  ASSERT_TRUE(files.ChangeDirectory("C:\\etc"));
  EXPECT_EQ(files.CurrentDrive(), 3);
  EXPECT_EQ(files.DirectoryOf(2), "\\etc\\");
  EXPECT_EQ(disk.WorkingDirectory(), "/home/me/src");
  EXPECT_EQ(files.HostPath("C:passwd"), "/etc/passwd");
  EXPECT_FALSE(files.ChangeDirectory("C:\\etc\\passwd"));
  ASSERT_TRUE(files.ChangeDirectory("sub"));
  EXPECT_EQ(disk.WorkingDirectory(), "/home/me/src/sub");
}

TEST_F(MemoryFiles, AStartDirectoryOutsideEveryDriveGetsTheNextLetter) {
  disk.AddFile("/srv/work/here.txt");
  disk.SetWorkingDirectory("/srv/work");
  // Neither root holds /srv/work, so it becomes the root of a drive of its own. The letter follows
  // the highest one mapped, E: (4), giving 5; the free D: in between is not used.
  FileServices files(disk, Drives("C=/home/me,E=/etc"));
  EXPECT_EQ(files.CurrentDrive(), 5);  // F:, after E:
  EXPECT_EQ(files.DirectoryOf(5), "\\");
  EXPECT_EQ(files.DriveCount(), 6);
  EXPECT_EQ(files.HostPath("here.txt"), "/srv/work/here.txt");
  EXPECT_EQ(files.HostPath("F:\\here.txt"), "/srv/work/here.txt");
  ASSERT_TRUE(files.SelectDrive(2));
  EXPECT_EQ(disk.WorkingDirectory(), "/home/me");
  ASSERT_TRUE(files.SelectDrive(5));
  EXPECT_EQ(disk.WorkingDirectory(), "/srv/work");
  // Moved behind the services' back to another place no drive holds: it gets a letter too.
  disk.AddDirectory("/opt/x");
  ASSERT_TRUE(disk.SetWorkingDirectory("/opt/x"));
  // Asking for the current drive is enough to notice the move, and the new place becomes G:,
  // number 6.
  EXPECT_EQ(files.CurrentDrive(), 6);
  EXPECT_EQ(files.HostPath("y"), "/opt/x/y");
}

TEST_F(MemoryFiles, WithEveryLetterTakenTheProcessGoesToTheCurrentDrive) {
  std::string map;
  // Builds "A=/home/me,B=/home/me," and so on to Z, so no letter is left for /etc.
  for (char d = 'A'; d <= 'Z'; ++d) map += std::string(map.empty() ? "" : ",") + d + "=/home/me";
  disk.SetWorkingDirectory("/etc");
  FileServices files(disk, Drives(map));
  EXPECT_EQ(files.CurrentDrive(), 0);
  // A start directory that can get no letter is abandoned: the process moves to the directory of
  // A:, so that relative names and the current drive agree.
  EXPECT_EQ(disk.WorkingDirectory(), "/home/me");
  EXPECT_EQ(files.HostPath("notes.txt"), "/home/me/notes.txt");
}

}  // namespace
}  // namespace varquen
