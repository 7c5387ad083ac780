// Finding the demo's help file: current directory, beside the program, installed data.
#include "demo/help_location.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <varquen/menu/help_globals.h>

namespace varquen {
namespace {

namespace fs = std::filesystem;

// A fresh temporary directory, entered for the test's lifetime.
class InTempDirectory {
 public:
  InTempDirectory() : previous_(fs::current_path()) {
    std::string pattern = (fs::temp_directory_path() / "varquen-help-XXXXXX").string();
    EXPECT_NE(mkdtemp(pattern.data()), nullptr);
    path_ = pattern;
    fs::current_path(path_);
  }
  ~InTempDirectory() {
    std::error_code error;
    fs::current_path(previous_, error);
    fs::remove_all(path_, error);
  }
  InTempDirectory(const InTempDirectory&) = delete;
  InTempDirectory& operator=(const InTempDirectory&) = delete;
  const fs::path& Path() const { return path_; }

 private:
  fs::path previous_;
  fs::path path_;
};

void Touch(const fs::path& path) { std::ofstream(path) << "[1/1]\nx\n~~~\n"; }

TEST(HelpLocation, SearchesHereThenBesideTheProgramThenTheDataDirectory) {
  InTempDirectory here;
  const auto dirs = HelpSearchDirectories();
  ASSERT_EQ(dirs.size(), 3u);
  EXPECT_EQ(fs::path(dirs[0]), fs::canonical(here.Path()));
  EXPECT_EQ(fs::path(dirs[1]), fs::canonical("/proc/self/exe").parent_path());
  EXPECT_TRUE(fs::path(dirs[2]).is_absolute());
  EXPECT_EQ(fs::path(dirs[2]).filename(), "varquen");
}

TEST(HelpLocation, FirstDirectoryHoldingAnOrdinaryFileWins) {
  InTempDirectory here;
  for (const char* dir : {"a", "b", "c"}) fs::create_directory(dir);
  fs::create_directory("a/demohelp.hlp");  // a directory of that name does not count
  Touch("b/demohelp.hlp");
  Touch("c/demohelp.hlp");
  EXPECT_EQ(FindHelpFile("demohelp.hlp", {"a", "missing", "b", "c"}),
            (here.Path() / "b/demohelp.hlp").string());
  EXPECT_EQ(FindHelpFile("demohelp.hlp", {"c", "b"}), (here.Path() / "c/demohelp.hlp").string());
  EXPECT_EQ(FindHelpFile("demohelp.hlp", {"a", "missing"}), "");
  EXPECT_EQ(FindHelpFile("demohelp.hlp", {}), "");
}

TEST(HelpLocation, DemoUsesTheCurrentDirectoryElseTheCopyBesideTheProgram) {
  const fs::path besideProgram = fs::canonical("/proc/self/exe").parent_path() / kDemoHelpFile;
  ASSERT_TRUE(fs::is_regular_file(besideProgram)) << "the build copies it next to the binaries";
  {
    InTempDirectory here;
    Touch(kDemoHelpFile);
    LocateDemoHelpFile();
    EXPECT_EQ(fs::path(helpFileName), fs::canonical(here.Path()) / kDemoHelpFile);
  }
  {
    InTempDirectory empty;
    LocateDemoHelpFile();
    EXPECT_EQ(fs::path(helpFileName), besideProgram);
  }
  helpFileName.clear();
}

}  // namespace
}  // namespace varquen
