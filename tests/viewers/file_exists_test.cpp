// FileExists: regular, visible files only; "*" and "?" honoured in the last part of the name.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include <varquen/viewers/file_exists.h>

#include "temp_dir.h"

namespace varquen {
namespace {

namespace fs = std::filesystem;

// Checks FileExists against real entries that each test makes in its own TempDir. Exists turns the
// out parameter into a return value, so names and patterns can be listed in tables beside 1 for
// found or 0 for not. The first test takes plain names, the other two mostly wildcards.
int Exists(const std::string& name) {
  // Neither answer is -1, so a call that left the result unset would fail every case.
  int result = -1;
  FileExists(name, result);
  return result;
}

TEST(FileExists, FindsOrdinaryFilesAndNothingElse) {
  testing::TempDir dir;
  dir.Write("demo.hlp", "x");
  dir.Write(".hidden", "x");
  dir.Write("a[1].txt", "x");
  dir.Write("back\\slash", "x");
  fs::permissions(dir.Write("readonly.txt", "x"), fs::perms::owner_read);
  fs::create_directory(dir.Path("folder"));
  fs::create_directory(dir.Path("folder.hlp"));
  fs::create_symlink(dir.Path("demo.hlp"), dir.Path("link.hlp"));
  fs::create_symlink(dir.Path("folder"), dir.Path("dirlink"));
  // The target "gone" is never created, so following this link reaches nothing.
  fs::create_symlink(dir.Path("gone"), dir.Path("dangling"));
  ASSERT_EQ(mkfifo(dir.Path("pipe").c_str(), 0600), 0);
  // Links count as what they lead to: link.hlp gives 1, dirlink 0. The last name carries a NUL
  // after demo.hlp; cut there like a C string, it would be found.
  struct Case {
    std::string name;
    int expected;
  } cases[] = {
      {dir.Path("demo.hlp"), 1},
      {dir.Path("readonly.txt"), 1},
      {dir.Path("link.hlp"), 1},
      {dir.Path("a[1].txt"), 1},  // brackets are not wildcards
      {dir.Path("a1.txt"), 0},
      {dir.Path("DEMO.HLP"), 1},  // letters without regard to case
      {dir.Path("back\\slash"), 1},
      {dir.Path("missing.hlp"), 0},
      {dir.Path(".hidden"), 0},
      {dir.Path("folder"), 0},
      {dir.Path("dirlink"), 0},
      {dir.Path("dangling"), 0},
      {dir.Path("pipe"), 0},
      {dir.Path(""), 0},
      {dir.Path("demo.hlp") + "/", 0},
      {dir.Path("folder") + "/..", 0},
      {"", 0},
      {dir.Path("demo.hlp") + std::string(1, '\0') + "x", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Exists(c.name), c.expected) << c.name;
}

TEST(FileExists, WildcardsMatchVisibleRegularFilesOnly) {
  testing::TempDir dir;
  dir.Write("demo.hlp", "x");
  dir.Write(".secret.txt", "x");
  dir.Write("a[1].txt", "x");
  fs::create_directory(dir.Path("notes.doc"));
  // "*.doc" gives 0 because notes.doc is a directory, and "?.hlp" because one "?" can't cover the
  // four letters of demo.
  struct Case {
    std::string pattern;
    int expected;
  } cases[] = {
      {"*.*", 1},      {"*.hlp", 1}, {"d?mo.hlp", 1}, {"????.hlp", 1},  {"*.HLP", 1},
      {"?.hlp", 0},    {"*.txt", 1}, {"a[1].t?t", 1}, {"a[?].txt", 1},  {"*.doc", 0},
      {"*secret*", 0}, {"*.bas", 0}, {"d*o.h*", 1},   {"demo.hlp?", 1},  // "?" at the end: or none
      {"*", 0},  // as the DOS search: no name with an extension
  };
  for (const Case& c : cases) EXPECT_EQ(Exists(dir.Path(c.pattern)), c.expected) << c.pattern;
  EXPECT_EQ(Exists(dir.Path("nowhere") + "/*"), 0);
  EXPECT_EQ(Exists(dir.Path("*") + "/demo.hlp"), 0);  // wildcards only in the last part
}

TEST(FileExists, OnlyHiddenFilesMeansNoMatch) {
  testing::TempDir dir;
  dir.Write(".profile", "x");
  EXPECT_EQ(Exists(dir.Path("*")), 0);
  // If "?" could stand for a leading dot, this pattern would match .profile.
  EXPECT_EQ(Exists(dir.Path("?profile")), 0);
}

}  // namespace
}  // namespace varquen
