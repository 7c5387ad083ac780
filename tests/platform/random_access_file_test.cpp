// Positioned reads of a file, and what is refused when it is opened.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include <varquen/platform/random_access_file.h>

#include "viewers/temp_dir.h"

namespace varquen {
namespace {

std::string ReadAt(RandomAccessFile& file, std::uint64_t offset, std::size_t size) {
  // The '?' filling shows through if the read reports more bytes than it wrote, and the cut to the
  // returned count turns a short read into a shorter string.
  std::string out(size, '?');
  out.resize(file.ReadAt(offset, out.data(), size));
  return out;
}

TEST(RandomAccessFile, ReadsAnyPartAndShortOnlyAtTheEnd) {
  testing::TempDir dir;
  OpenedFile opened = OpenRandomAccessFile(dir.Write("a.txt", "0123456789"));
  ASSERT_NE(opened.file, nullptr);
  EXPECT_EQ(opened.error, FileOpenError::None);
  EXPECT_EQ(opened.stamp.size, 10u);
  RandomAccessFile& f = *opened.file;
  EXPECT_EQ(ReadAt(f, 3, 4), "3456");
  EXPECT_EQ(ReadAt(f, 0, 2), "01");  // no shared position between reads
  EXPECT_EQ(ReadAt(f, 8, 100), "89");
  EXPECT_EQ(ReadAt(f, 10, 5), "");
  // The low 32 bits of this offset are zero, so a truncated one would read "01234" from the start.
  EXPECT_EQ(ReadAt(f, std::uint64_t{5} << 32, 5), "");  // far past the end, no 32-bit wrap
}

TEST(RandomAccessFile, TheStampFollowsTheFileAsItChanges) {
  testing::TempDir dir;
  const std::string path = dir.Write("a.txt", "abc");
  OpenedFile opened = OpenRandomAccessFile(path);
  ASSERT_NE(opened.file, nullptr);
  EXPECT_EQ(opened.file->Stamp(), opened.stamp);
  // The temporary stream closes at the end of the statement, so the four bytes are in the file
  // before the stamp is read and the size is 3 + 4.
  std::ofstream(path, std::ios::app) << "defg";
  EXPECT_EQ(opened.file->Stamp().size, 7u);
  EXPECT_EQ(ReadAt(*opened.file, 0, 10), "abcdefg");
  ASSERT_EQ(::truncate(path.c_str(), 1), 0);
  EXPECT_EQ(opened.file->Stamp().size, 1u);
  EXPECT_EQ(ReadAt(*opened.file, 0, 10), "a");
}

TEST(RandomAccessFile, OnlyRegularFilesOpenAndAFifoDoesNotWait) {
  testing::TempDir dir;
  // Nothing opens the other end of this FIFO, so an open that waited for a writer would hang the
  // test instead of failing it.
  const std::string fifo = dir.Path("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string name;
    FileOpenError error;
  } cases[] = {
      {dir.Path("missing"), FileOpenError::NotFound},
      {dir.Write("f", "x") + "/below", FileOpenError::NotFound},
      {"", FileOpenError::NotFound},
      {std::string("a\0b", 3), FileOpenError::NotFound},
      {dir.Path(), FileOpenError::IsDirectory},
      {fifo, FileOpenError::NotRegularFile},
      {"/dev/null", FileOpenError::NotRegularFile},
  };
  // A name below a regular file and one with a NUL inside count as not found; cut at the NUL, the
  // latter would look up "a" instead.
  for (const Case& c : cases) {
    const OpenedFile opened = OpenRandomAccessFile(c.name);
    EXPECT_EQ(opened.file, nullptr) << c.name;
    EXPECT_EQ(opened.error, c.error) << c.name;
  }
}

TEST(RandomAccessFile, AFileWithoutReadPermissionIsRefused) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  testing::TempDir dir;
  const std::string path = dir.Write("secret", "x");
  // Mode 0 takes read permission from the owner as well, who is running the test.
  ASSERT_EQ(::chmod(path.c_str(), 0), 0);
  EXPECT_EQ(OpenRandomAccessFile(path).error, FileOpenError::AccessDenied);
}

}  // namespace
}  // namespace varquen
