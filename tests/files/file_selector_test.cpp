// FileSelector and ListSelector on a disk in memory, driven by scripted keys and mouse.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <varquen/files/file_selector.h>
#include <varquen/files/system_services.h>

#include "files_fixture.h"
#include "viewers/recording_host.h"

namespace varquen {
namespace {

using Rows = std::vector<std::string>;

// Plays scripted keys and mouse events into FileSelector and ListSelector and checks the choice
// returned, the frame drawn and the directory left current. RunOnDisk takes a drive map, a
// function that fills the memory disk and a script, and must come before Select, which runs the
// selector against that script. Snap steps copy the screen while the selector is still open, and
// Cut picks columns out of those copies after it has closed. The last test works without the
// fixture, on a recording host that keeps the screens shown.
constexpr char kEsc[] = "\x1b";
constexpr char kEnter[] = "\r";
// These keys are a zero byte and a code, so the length 2 has to be given: built from the bare
// literal, the string would stop at the zero byte and be empty.
const std::string kDown = std::string("\0P", 2), kUp = std::string("\0H", 2);
const std::string kPgDn = std::string("\0Q", 2), kHome = std::string("\0G", 2);

class FileSelectorTest : public testing::FilesTest {
 protected:
  // A step that keeps the screen rows 1 to 25 as they are at that point of the script.
  std::function<void()> Snap(Rows& rows) {
    // The step holds a reference and fills rows only when the script reaches it, so the vector
    // must outlive the Select call. Index 0 is screen row 1, hence shown[1] is the frame's top in
    // row 2.
    return [this, &rows] {
      rows.clear();
      for (int row = 1; row <= 25; ++row) rows.push_back(host_->RowText(row));
      // Kept for failure messages, since the selector has put the old screen back by the time the
      // checks run.
      dump_ = host_->Dump();
    };
  }
  std::string Select(const std::string& pattern = "*.*") {
    // The starting text tells an empty answer, which means nothing was chosen, from a variable the
    // selector never set.
    std::string chosen = "unset";
    FileSelector(pattern, chosen);
    return chosen;
  }
  static void Files(MemoryFileSystem& disk, const std::string& dir, int count) {
    // Numbering from 101 gives names of equal length, F101.TXT onwards, so that their text order
    // is also their number order.
    for (int i = 1; i <= count; ++i) disk.AddFile(dir + "/F" + std::to_string(100 + i) + ".TXT");
  }
  // Returns columns first to last of a row, counted from 1 with both ends included. The row must
  // have at least first characters.
  static std::string Cut(const std::string& utf8Row, int first, int last) {
    std::u32string wide;
    // Rows are UTF-8; columns are characters.
    for (std::size_t i = 0; i < utf8Row.size();) {
      const auto c = static_cast<unsigned char>(utf8Row[i]);
      const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
      // Stores the byte offset at which each character starts, not the character. For "│ab" the
      // offsets are 0, 3 and 4, so Cut(row, 2, 2) takes bytes 3 up to 4, "a".
      wide.push_back(static_cast<char32_t>(i));
      i += n;
    }
    const std::size_t from = wide[static_cast<std::size_t>(first - 1)];
    // Index last is the character after the final one wanted; when the row ends there, the end is
    // the row's size.
    const std::size_t to = static_cast<std::size_t>(last) < wide.size()
                               ? wide[static_cast<std::size_t>(last)]
                               : utf8Row.size();
    return utf8Row.substr(from, to - from);
  }
  std::string dump_;
};

TEST_F(FileSelectorTest, ThreeEntriesAndFiveDrivesGiveNineRows) {
  Rows shown;
  RunOnDisk(
      "C=/,E=/mnt",
      [](MemoryFileSystem& disk) { disk.AddFile("/A.TXT").AddFile("/B.TXT").AddDirectory("/DOS"); },
      Script().Call(Snap(shown)).Key(kEsc));
  const std::string before = Page0();
  EXPECT_EQ(Select(), "");
  ASSERT_EQ(shown.size(), 25u);
  EXPECT_EQ(Cut(shown[1], 2, 19), "┌─┤■├─C:\\────────┐");
  const char* list[] = {"A.TXT", "B.TXT", "[DOS]", "[-A-]", "[-B-]", "[-C-]", "[-D-]", "[-E-]"};
  // Letters run from A: to the highest one mapped, so the unmapped A:, B: and D: are listed too.
  // With the three disk entries that makes eight lines, in rows 3 to 10.
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(Cut(shown[static_cast<std::size_t>(2 + i)], 2, 19),
              "│" + std::string(list[i]) + std::string(16 - std::string(list[i]).size(), ' ') + "│")
        << dump_;
  EXPECT_EQ(Cut(shown[10], 2, 19), "└─────────────↑↓─┘");
  EXPECT_EQ(Page0(), before);  // the screen comes back
  EXPECT_EQ(CurrentPath(), "C:\\");
}

TEST_F(FileSelectorTest, TheHighlightBarIsSixteenColumns) {
  // The bar swaps the two box colours. It covers columns 3 to 18, the 16 cells inside the frame.
  const int normal = boxBack * 16 + boxFore, highlighted = boxFore * 16 + boxBack;
  RunOnDisk(
      "C=/", [](MemoryFileSystem& disk) { disk.AddFile("/A.TXT"); },
      Script()
          .Call([&] {
            ExpectAttr(3, 3, 18, highlighted);
            ExpectAttr(4, 3, 18, normal);
          })
          .Key(kDown)
          .Call([&] {
            ExpectAttr(3, 3, 18, normal);
            ExpectAttr(4, 3, 18, highlighted);
          })
          .Key(kEsc));
  EXPECT_EQ(Select(), "");
}

TEST_F(FileSelectorTest, MoreThanTwentyEntriesScroll) {
  // Twenty entries are visible, in rows 3 to 22. PgDn takes the bar from entry 1 to 20, and Down
  // scrolls so that 2 to 21 show. Nineteen times Up then climbs from 21 to 2 without scrolling,
  // and only the twentieth brings back F101.TXT.
  Rows atPgDn, atBottom, scrolled, back;
  RunOnDisk(
      "C=/", [](MemoryFileSystem& disk) { Files(disk, "", 30); },
      Script()
          .Key(kPgDn)
          .Call(Snap(atPgDn))
          .Key(kDown)
          .Call(Snap(atBottom))
          .Keys({kUp, kUp, kUp, kUp, kUp, kUp, kUp, kUp, kUp, kUp, kUp, kUp, kUp, kUp, kUp, kUp,
                 kUp, kUp, kUp})
          .Call(Snap(scrolled))
          .Key(kUp)
          .Call(Snap(back))
          .Key(kEnter));
  EXPECT_EQ(Select(), "F101.TXT");
  // PgDn from the top: the 20th row, nothing scrolled.
  EXPECT_EQ(Cut(atPgDn[2], 3, 10), "F101.TXT");
  EXPECT_EQ(Cut(atPgDn[21], 3, 10), "F120.TXT");
  EXPECT_EQ(Cut(atPgDn[22], 2, 19), "└─────────────↑↓─┘");
  // Down on the 20th row scrolls by one and shows the next entry at the bottom.
  EXPECT_EQ(Cut(atBottom[2], 3, 10), "F102.TXT");
  EXPECT_EQ(Cut(atBottom[21], 3, 10), "F121.TXT");
  // Up on row 3 with entries above scrolls the list down.
  EXPECT_EQ(Cut(scrolled[2], 3, 10), "F102.TXT");
  EXPECT_EQ(Cut(back[2], 3, 10), "F101.TXT");
  EXPECT_EQ(Cut(back[3], 3, 10), "F102.TXT");
}

TEST_F(FileSelectorTest, HomeAndEndPageByNineteen) {
  RunOnDisk(
      "C=/", [](MemoryFileSystem& disk) { Files(disk, "", 60); },
      Script().Keys({kPgDn, kPgDn, kHome, kEnter}));
  EXPECT_EQ(Select(), "F120.TXT");  // 38 down, 19 up: entry 20, not the first
  RunOnDisk(
      "C=/", [](MemoryFileSystem& disk) { Files(disk, "", 60); },
      Script().Keys({std::string("\0O", 2), kEnter}));
  // End from the first entry moves 19 down, to entry 20, and not to the last of the 60.
  EXPECT_EQ(Select(), "F120.TXT");
}

TEST_F(FileSelectorTest, ParentDirectoryChangesThePathAndTheWidth) {
  Rows deep, parent;
  RunOnDisk(
      "C=/",
      [](MemoryFileSystem& disk) {
        // Below a drive's root the list starts with [.] and [..], so one Down and ENTER goes to
        // the parent.
        disk.AddFile("/home/averyveryverylongname/x.c");
        disk.SetWorkingDirectory("/home/averyveryverylongname");
      },
      Script().Call(Snap(deep)).Key(kDown).Key(kEnter).Call(Snap(parent)).Key(kEsc));
  EXPECT_EQ(Select(), "");
  const std::string path = "C:\\home\\averyveryverylongname\\";
  EXPECT_EQ(Cut(deep[1], 8, 7 + static_cast<int>(path.size())), path);
  EXPECT_EQ(Cut(deep[1], static_cast<int>(path.size()) + 9, static_cast<int>(path.size()) + 9),
            "┐");                                             // W = length + 6
  // "C:\home\" has 8 characters, and 8 + 6 = 14 is below the minimum of 16, so the corner stands
  // in column 19. The blank after it shows that the wider frame drawn before was removed.
  EXPECT_EQ(Cut(parent[1], 2, 20), "┌─┤■├─C:\\home\\───┐ ");  // at least 16
  EXPECT_EQ(Cut(parent[2], 3, 5), "[.]");
  EXPECT_EQ(CurrentPath(), "C:\\home\\");
}

TEST_F(FileSelectorTest, ListedNamesThatLookLikeDosPathsAreEnteredAsTheyAre) {
  RunOnDisk(
      "C=/",
      [](MemoryFileSystem& disk) {
        // One directory is named x:y and the one inside it a\b. Read as DOS paths they would mean
        // a drive X: or two levels. Two Downs pass [.] and [..] at each of the three stages.
        disk.AddFile("/w/x:y/a\\b/inner.txt");
        disk.SetWorkingDirectory("/w");
      },
      Script()
          .Key(kDown)
          .Key(kDown)
          .Key(kEnter)
          .Key(kDown)
          .Key(kDown)
          .Key(kEnter)
          .Key(kDown)
          .Key(kDown)
          .Key(kEnter));
  EXPECT_EQ(Select(), "inner.txt");
  EXPECT_EQ(CurrentPath(), "C:\\w\\x:y\\a\\b\\");
}

TEST_F(FileSelectorTest, ADriveThatIsNotReadyIsKeptOut) {
  RunOnDisk(
      "A=/floppy,C=/",
      [](MemoryFileSystem& disk) {
        // The list is [.], [..], EDIT.COM, [-A-] and so on: three Downs reach the drive. Nothing
        // creates /floppy, so entering fails and the bar starts again at the top, two Downs from
        // EDIT.COM.
        disk.AddFile("/dos/EDIT.COM");
        disk.SetWorkingDirectory("/dos");
      },
      Script().Keys({kDown, kDown, kDown, kEnter}).Keys({kDown, kDown, kEnter}));
  // [-A-] is not ready: the same directory is listed again.
  EXPECT_EQ(Select(), "EDIT.COM");
  EXPECT_EQ(CurrentPath(), "C:\\dos\\");
}

TEST_F(FileSelectorTest, EnteringADriveAndChoosingAFile) {
  RunOnDisk(
      "C=/,D=/data",
      [](MemoryFileSystem& disk) {
        disk.AddFile("/data/report.txt");
        disk.AddFile("/c.txt");
      },
      Script().Keys({kDown, kDown, kDown, kDown, kDown, kEnter}).Keys({kEnter}));
  EXPECT_EQ(Select(), "report.txt");
  EXPECT_EQ(CurrentPath(), "D:\\");
}

TEST_F(FileSelectorTest, ClosingWithTheMouseAfterEnteringASubdirectory) {
  RunOnDisk(
      "C=/", [](MemoryFileSystem& disk) { disk.AddFile("/src/main.c"); },
      Script().Key(kEnter).Idle(2).PressAt(2, 5).Idle(2).ReleaseAt(2, 5));
  StartMouse();
  EXPECT_EQ(Select(), "");
  // Closing gives up the choice but not the move: the directory entered before it stays current.
  EXPECT_EQ(CurrentPath(), "C:\\src\\");
}

TEST_F(FileSelectorTest, SlidingOffTheCloseMarkKeepsTheWindow) {
  Rows pressed, slid;
  RunOnDisk(
      "C=/", [](MemoryFileSystem& disk) { disk.AddFile("/a.txt"); },
      Script()
          .PressAt(2, 5)
          .Idle(2)
          .Call(Snap(pressed))
          .MoveTo(2, 7)
          .Idle(2)
          .Call(Snap(slid))
          .ReleaseAt(2, 7)
          .Idle(2)
          .Key(kEnter));
  StartMouse();
  EXPECT_EQ(Select(), "a.txt");
  // The mark in column 5 turns to * while the button is held on it and back when the mouse slides
  // to column 7. Only a release on the mark closes, so ENTER still chooses afterwards.
  EXPECT_EQ(Cut(pressed[1], 4, 6), "┤*├");
  EXPECT_EQ(Cut(slid[1], 4, 6), "┤■├");
}

TEST_F(FileSelectorTest, MouseOnTheListAndTheArrows) {
  RunOnDisk(
      "C=/", [](MemoryFileSystem& disk) { Files(disk, "", 30); },
      Script().PressAt(23, 17).Idle(25).ReleaseAt(23, 17).Idle(2).Click(5, 6));
  StartMouse();
  // The arrow held scrolls past the bottom row; a click on row 5 takes the entry there.
  const std::string chosen = Select();
  ASSERT_EQ(chosen.size(), 8u);
  // Row 5 is the third visible line, which is F103.TXT in an unscrolled list. A later name
  // therefore proves that holding the arrow scrolled; the length check before it keeps the text
  // comparison meaningful.
  EXPECT_GT(chosen, "F103.TXT");
  EXPECT_FALSE(host_->Pauses().empty());  // the arrows pause between steps
}

TEST_F(FileSelectorTest, AVanishedDirectoryKeepsTheSelectorWhereItWas) {
  // The removal runs when the list is already on screen, so the first ENTER acts on a [gone] that
  // no longer exists. In the fresh list stay.txt has moved up to the first line, where the second
  // ENTER takes it.
  RunOnDisk(
      "C=/", [](MemoryFileSystem& disk) { disk.AddFile("/gone/x").AddFile("/stay.txt"); },
      Script().Call([this] { disk_->Remove("/gone"); }).Key(kEnter).Key(kEnter));
  EXPECT_EQ(Select(), "stay.txt");  // [gone] cannot be entered: C:\ is listed again
  EXPECT_EQ(CurrentPath(), "C:\\");
}

TEST_F(FileSelectorTest, NamesAreGlyphsClippedInsideTheFrame) {
  Rows shown;
  RunOnDisk(
      "C=/",
      [](MemoryFileSystem& disk) {
        // The names hold an ESC byte, a two-byte UTF-8 letter and a byte that is not valid UTF-8.
        // Each must fill one cell, and the ESC must show as a glyph instead of starting a terminal
        // sequence.
        disk.AddFile("/a\x1b[2Jb").AddFile("/caf\xc3\xa9").AddFile("/bad\xff");
        disk.AddFile("/abcdefghijklmnopqrstuvwxyz.txt");
      },
      Script().Call(Snap(shown)).Key(kEsc));
  Select();
  EXPECT_EQ(Cut(shown[2], 3, 8), "a←[2Jb");
  EXPECT_EQ(Cut(shown[3], 3, 6), "café");
  EXPECT_EQ(Cut(shown[4], 3, 6), "bad\u00a0");  // byte 255 is the blank glyph
  // The name has 30 characters; the 16 inside the frame show and the border stays whole.
  EXPECT_EQ(Cut(shown[5], 2, 19), "│abcdefghijklmnop│");
}

TEST_F(FileSelectorTest, APathWiderThanTheFrameShowsItsTail) {
  const std::string deep = "/" + std::string(40, 'a') + "/" + std::string(40, 'b');
  Rows shown;
  RunOnDisk(
      "C=/",
      [&](MemoryFileSystem& disk) {
        disk.AddFile(deep + "/x.txt");
        disk.SetWorkingDirectory(deep);
      },
      Script().Call(Snap(shown)).Key(kEsc));
  Select();
  // The full path is 3 + 40 + 1 + 40 + 1 = 85 characters. Three dots and its last 68 make 71, in
  // columns 8 to 78, which leaves column 79 for the corner.
  EXPECT_EQ(Cut(shown[1], 8, 80),
            "..." + std::string(26, 'a') + "\\" + std::string(40, 'b') + "\\┐ ");
}

TEST_F(FileSelectorTest, ListSelectorOverThreeLetters) {
  Rows shown;
  // The array counts from 1, so one Down chooses index 2, "b", and 0 is free to mean that ESC was
  // pressed.
  BasedArray<std::string> items(1, {"a", "b", "c"});
  Run(Script().Call(Snap(shown)).Keys({kDown, kEnter}));
  int choice = -1;
  ListSelector(items, choice);
  EXPECT_EQ(choice, 2);
  EXPECT_EQ(Cut(shown[1], 2, 19), "┌─┤■├────────────┐");
  EXPECT_EQ(Cut(shown[2], 2, 19), "│a               │");
  EXPECT_EQ(Cut(shown[5], 2, 19), "└─────────────↑↓─┘");
  Run(Script().Key(kEsc));
  ListSelector(items, choice);
  EXPECT_EQ(choice, 0);
}

// A directory that takes longer than a frame to read shows "Reading..." in a window of the
// selector's own while it is read; a small one shows nothing of it.
TEST(FileSelectorNotice, ALargeDirectoryShowsItsNoticeWhileItIsRead) {
  // The notice counts only together with the path in the frame's top row, which shows that it
  // stands in the selector's own window.
  const auto noticesShown = [](const std::vector<testing::Shot>& shots) {
    return std::count_if(shots.begin(), shots.end(), [](const testing::Shot& shot) {
      return shot.Text(3, 3, 12) == "Reading..." && shot.Text(2, 8, 12) == "C:\\w\\";
    });
  };
  for (const int files : {60000, 3}) {
    testing::RecordingHost host(Script().Key(kEsc));
    HostBinding binding(host);
    std::string error;
    MemoryFileSystem& disk = host.UseMemoryDisk(*ParseDriveMap("C=/", error));
    for (int i = 0; i < files; ++i) disk.AddFile("/w/f" + std::to_string(i) + ".txt");
    disk.SetWorkingDirectory("/w");
    std::string chosen = "unset";
    FileSelector("*.*", chosen);
    EXPECT_EQ(chosen, "");
    EXPECT_EQ(noticesShown(host.flushedShots), files > 3 ? 1 : 0) << files;
    ASSERT_FALSE(host.shots.empty());
    // Row 5, because [.] and [..] take rows 3 and 4.
    EXPECT_EQ(host.shots[0].Text(5, 3, 8), "f0.txt");  // the list, once read
  }
}

}  // namespace
}  // namespace varquen
