// Finding the demo's help file: current directory, beside the program, its share folder.
#include "demo/help_location.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include <varquen/menu/help_globals.h>

namespace varquen {
namespace {

namespace fs = std::filesystem;

// A fresh temporary directory, entered for the test's lifetime.
class InTempDirectory {
 public:
  // The old directory is saved before the change, so the destructor can go back to it.
  InTempDirectory() : previous_(fs::current_path()) {
    std::string pattern = (fs::temp_directory_path() / "varquen-help-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the writable buffer, and path_ can be taken
    // only afterwards.
    EXPECT_NE(mkdtemp(pattern.data()), nullptr);
    path_ = pattern;
    fs::current_path(path_);
  }
  // Leaves the directory before deleting it. The error_code overloads keep a failed cleanup from
  // throwing out of the destructor.
  ~InTempDirectory() {
    std::error_code error;
    fs::current_path(previous_, error);
    fs::remove_all(path_, error);
  }
  // A copy's destructor would delete the directory while the other object still uses it.
  InTempDirectory(const InTempDirectory&) = delete;
  InTempDirectory& operator=(const InTempDirectory&) = delete;
  const fs::path& Path() const { return path_; }

 private:
  fs::path previous_;
  fs::path path_;
};

// The temporary stream closes at the end of the statement, so the file is complete on return. The
// parent directory must already exist; a failed open goes unreported.
void Touch(const fs::path& path) { std::ofstream(path) << "[1/1]\nx\n~~~\n"; }

TEST(HelpLocation, SearchesHereThenBesideTheProgramThenItsShareFolder) {
  struct Case {
    std::string here, program;
    std::vector<std::string> expected;
  };
  // The share folder hangs off the program directory's parent: /opt/v/bin gives
  // /opt/v/share/varquen. The root is its own parent, so "/" gives /share/varquen. An empty
  // argument adds no entries.
  const Case cases[] = {
      {"/home/me", "/opt/v/bin", {"/home/me", "/opt/v/bin", "/opt/v/share/varquen"}},
      {"/home/me", "/usr/bin", {"/home/me", "/usr/bin", "/usr/share/varquen"}},
      {"/home/me", "/bin", {"/home/me", "/bin", "/share/varquen"}},
      {"/home/me", "/", {"/home/me", "/", "/share/varquen"}},
      {"/home/me", "", {"/home/me"}},  // the program's place unknown
      {"", "/opt/v/bin", {"/opt/v/bin", "/opt/v/share/varquen"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HelpSearchDirectories(c.here, c.program), c.expected) << c.here << " " << c.program;
  EXPECT_EQ(fs::path(ProgramDirectory()), fs::canonical("/proc/self/exe").parent_path());
}

// An installed tree, wherever its prefix is: the copy in the current directory wins, then the
// one beside the program, then the one in the prefix's share folder.
TEST(HelpLocation, AnInstalledProgramFindsItsDataFromItsOwnPlace) {
  InTempDirectory here;
  fs::create_directories("prefix/bin");
  fs::create_directories("prefix/share/varquen");
  fs::create_directory("work");
  const std::string bin = (here.Path() / "prefix/bin").string();
  const std::string work = (here.Path() / "work").string();
  // Searches afresh on each call, so it sees the files touched since the last one.
  const auto found = [&] { return FindHelpFile("demohelp.hlp", HelpSearchDirectories(work, bin)); };
  EXPECT_EQ(found(), "");
  Touch("prefix/share/varquen/demohelp.hlp");
  const auto foundIn = [&](const char* dir) {
    const std::string path = found();
    // Compares the files themselves, not the spelling of their paths. The empty check comes first
    // because equivalent reports an error for a path that doesn't exist.
    return !path.empty() && fs::equivalent(path, here.Path() / dir / "demohelp.hlp");
  };
  // Copies are added from the lowest precedence to the highest and the earlier ones stay, so each
  // new copy has to beat those already there.
  EXPECT_TRUE(foundIn("prefix/share/varquen")) << found();
  Touch("prefix/bin/demohelp.hlp");
  EXPECT_TRUE(foundIn("prefix/bin")) << found();
  Touch("work/demohelp.hlp");
  EXPECT_TRUE(foundIn("work")) << found();
}

TEST(HelpLocation, FirstDirectoryHoldingAnOrdinaryFileWins) {
  InTempDirectory here;
  for (const char* dir : {"a", "b", "c"}) fs::create_directory(dir);
  fs::create_directory("a/demohelp.hlp");  // a directory of that name does not count
  Touch("b/demohelp.hlp");
  Touch("c/demohelp.hlp");
  // The directories are given relative, yet the result is expected as a full path.
  EXPECT_EQ(FindHelpFile("demohelp.hlp", {"a", "missing", "b", "c"}),
            (here.Path() / "b/demohelp.hlp").string());
  // With the list reversed c wins, so the order of the list decides, not that of the names.
  EXPECT_EQ(FindHelpFile("demohelp.hlp", {"c", "b"}), (here.Path() / "c/demohelp.hlp").string());
  EXPECT_EQ(FindHelpFile("demohelp.hlp", {"a", "missing"}), "");
  EXPECT_EQ(FindHelpFile("demohelp.hlp", {}), "");
}

TEST(HelpLocation, DemoUsesTheCurrentDirectoryElseTheCopyBesideTheProgram) {
  const fs::path besideProgram = fs::canonical("/proc/self/exe").parent_path() / kDemoHelpFile;
  ASSERT_TRUE(fs::is_regular_file(besideProgram)) << "the build copies it next to the binaries";
  {
    // The block's end restores the old directory, so the second case doesn't start inside this
    // one.
    InTempDirectory here;
    Touch(kDemoHelpFile);
    LocateDemoHelpFile();
    // The temporary path may pass through a symbolic link, hence canonical before comparing.
    EXPECT_EQ(fs::path(helpFileName), fs::canonical(here.Path()) / kDemoHelpFile);
  }
  {
    InTempDirectory empty;
    // helpFileName still names the file deleted with the first directory, so this call has to
    // replace it.
    LocateDemoHelpFile();
    EXPECT_EQ(fs::path(helpFileName), besideProgram);
  }
  // The name is a global; clearing it keeps this result out of later tests in the same process.
  helpFileName.clear();
}

}  // namespace
}  // namespace varquen
