// The gallery example in a pseudo-terminal: every entry opens its routine, is answered as a
// user would answer it, reports its result and leaves the desktop as it was.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>

#include "pty_harness.h"

namespace varquen::e2e {
namespace {

constexpr int kResultRow = 23;

struct GalleryEntry {
  const char* menuLetter;  // the title's hotkey, typed with ALT
  const char* itemLetter;
  const char* shows;   // text the routine puts on the screen
  const char* answer;  // the user's keys
  const char* result;  // what the result line says afterwards
};

const GalleryEntry kEntries[] = {
    {"b", "m", "A message box: lines of text,", "\r", "MessageBox answered"},
    {"b", "l", "MessageLine: one line and OK", "\r", "MessageLine answered"},
    {"b", "o", "Go on with this?", "\x1b", "OkCancelBox: Cancel"},
    {"b", "y", "Save the changes to the file?", "\r", "YesNoCancelBox: Yes"},
    {"b", "i", "Your name:", "Bob\r", "InputBox: \"Bob\""},
    {"b", "p", "Password:", "abc\r", "InputBox masked: 3 characters"},
    {"o", "c", "Syntax checking", " \r", "CheckBoxDialog: Line numbers"},
    {"o", "r", "Medium", "\x1b[B\r", "RadioButtonDialog: Large"},
    {"o", "r", "Medium", "\x1b[B\x1b[B\x1b[B\r", "RadioButtonDialog: Large"},  // no blank entries
    {"p", "l", "Cherry", "\x1b[B\x1b[B\r", "PickFromList: Cherry"},
    {"p", "s", "Mark the elements", "z \x1b[H \r", "ListBox: Hydrogen, Zinc"},
    {"p", "f", "Foreground Color", "\x1b", "PickForeColor: cancelled"},
    {"p", "b", "Background Color", "\x1b[B\r", "PickBackColor: colour 1"},
    {"f", "f", "┤■├", "\x1b", "FileSelector: closed in "},
    {"f", "l", "Green", "\x1b[B\r", "ListSelector: Green"},
    {"f", "d", "ListDirectory: ", "", " directories, "},
    {"e", "b", "███", "x", "BigText shown"},
    {"e", "f", "▒▒▒▒▒▒▒▒", "x", "FillScreen shown"},
    {"e", "s", "Three rising sweeps", "\x1b[B\x1b[B\x1b[B\x1b[B\r", "SoundEffect 5 played"},
    {"d", "b", "style 2", "x", "DrawBox shown"},
    {"d", "e", "LineEditor: type, ESC ends", "hi\x1b", "LineEditor ended"},
    {"v", "h", "The help viewer shows one section", "\x1b", "HelpViewer closed"},
    {"v", "t", "Help file of the Varquen gallery", "\x1b[6~\x1b", "FileViewer closed"},
};

// Every row but the result line.
std::string Desktop(const PtyProgram& p) {
  std::string rows;
  for (int row = 1; row <= 25; ++row)
    if (row != kResultRow) rows += p.RowText(row) + "\n";
  return rows;
}

TEST(Gallery, EveryEntryOpensItsRoutineAndLeavesTheDesktopAsItWas) {
  PtyProgram gallery({BinaryPath("gallery")}, TestEnvironment());
  ASSERT_TRUE(gallery.WaitForText("GALLERY")) << gallery.ScreenText();
  ASSERT_TRUE(gallery.WaitForText("F1: help")) << gallery.ScreenText();
  const std::string desktop = Desktop(gallery);
  for (const GalleryEntry& e : kEntries) {
    SCOPED_TRACE(e.result);
    gallery.Send(std::string("\x1b") + e.menuLetter);
    gallery.Drain(0.05);
    gallery.Send(e.itemLetter);
    ASSERT_TRUE(gallery.WaitForText(e.shows)) << gallery.ScreenText();
    gallery.Send(e.answer);
    ASSERT_TRUE(gallery.WaitUntil([&] {
      return gallery.RowText(kResultRow).find(e.result) != std::string::npos &&
             Desktop(gallery) == desktop;
    })) << gallery.ScreenText();
  }
  gallery.Send("\x1bq");
  gallery.Drain(0.05);
  gallery.Send("q");
  const auto status = gallery.WaitExit();
  ASSERT_TRUE(status.has_value()) << gallery.ScreenText();
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
}

}  // namespace
}  // namespace varquen::e2e
