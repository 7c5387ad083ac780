// Help over an open menu, end to end: the real demo in a pseudo-terminal shows the item's
// help section and closing it brings back the screen with the pull-down exactly.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pty_harness.h"

namespace varquen::e2e {
namespace {

constexpr char kAltF[] =
    "\x1b"
    "f";
constexpr char kDown[] = "\x1b[B", kF1[] = "\x1bOP", kEsc[] = "\x1b";
const std::string kStatusRow = "Press ALT-Letter or Select with Mouse -- F8 to End Demo Program.";
const std::string kMergeHelpLine = "Inserts specified file into current module";
const std::string kMergeSection = " MERGE  (File menu, item 3)";

// An SGR mouse report of the right button at a 1-based cell: press or release.
std::string RightButton(int row, int col, bool press) {
  return "\x1b[<2;" + std::to_string(col) + ";" + std::to_string(row) + (press ? "M" : "m");
}

// Every cell as shown (glyph, colours, blink) and the cursor, for exact comparison.
struct Picture {
  std::vector<ShownCell> cells;
  ShownCursor cursor;
};

Picture Take(const PtyProgram& p) {
  Picture pic;
  for (int row = 1; row <= 25; ++row)
    for (int col = 1; col <= 80; ++col) pic.cells.push_back(p.Cell(row, col));
  pic.cursor = p.Cursor();
  return pic;
}

// The cells that differ, as "row,col" (empty when the pictures match); a blank's foreground
// never shows.
std::string Differences(const Picture& a, const Picture& b) {
  std::string out;
  for (std::size_t i = 0; i < a.cells.size(); ++i) {
    const ShownCell &x = a.cells[i], &y = b.cells[i];
    const bool foreShows = x.ch != U' ';
    if (x.ch != y.ch || (foreShows && x.fore != y.fore) || x.back != y.back || x.blink != y.blink)
      out += " " + std::to_string(i / 80 + 1) + "," + std::to_string(i % 80 + 1);
  }
  // A hidden cursor may rest anywhere; a shown one must be back in its place.
  const ShownCursor &c = a.cursor, &d = b.cursor;
  if (c.visible != d.visible || (c.visible && (c.row != d.row || c.col != d.col))) out += " cursor";
  return out;
}

class HelpEndToEnd : public ::testing::Test {
 protected:
  // Starts the demo, closes its about box and opens File at Merge (item 3).
  void SetUp() override {
    demo_ = std::make_unique<PtyProgram>(std::vector<std::string>{BinaryPath("varquen-demo")},
                                         TestEnvironment());
    ASSERT_TRUE(demo_->WaitForText("Varquen Test/Example Program")) << Screen();
    demo_->Send("\r");
    ASSERT_TRUE(demo_->WaitForText(kStatusRow)) << Screen();
    demo_->Send(kAltF);
    demo_->Send(kDown);
    demo_->Send(kDown);
    ASSERT_TRUE(demo_->WaitForText(kMergeHelpLine)) << Screen();
    demo_->Drain(0.3);  // nothing more is coming: the menu stands still
  }

  void SendApart(const std::vector<std::string>& inputs) {
    for (const std::string& bytes : inputs) {
      demo_->Send(bytes);
      demo_->Drain(0.15);
    }
  }

  std::string Screen() const { return "\n" + demo_->ScreenText(); }

  std::unique_ptr<PtyProgram> demo_;
};

TEST_F(HelpEndToEnd, HelpOverAnOpenMenuShowsTheItemsSectionAndClosingRestoresTheScreen) {
  struct Case {
    const char* name;
    std::vector<std::string> ask, close;  // sent one by one, as a person's hand does
  } cases[] = {
      {"F1, then ESC", {kF1}, {kEsc}},
      {"the right button on the item, then again",
       {RightButton(5, 10, true), RightButton(5, 10, false)},
       {RightButton(12, 40, true), RightButton(12, 40, false)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Picture before = Take(*demo_);
    SendApart(c.ask);
    ASSERT_TRUE(demo_->WaitForText(kMergeSection)) << Screen();
    EXPECT_TRUE(demo_->RowText(3).starts_with(" │" + kMergeSection)) << Screen();
    EXPECT_TRUE(demo_->WaitForText("ESC/F1=Exit")) << Screen();

    SendApart(c.close);
    EXPECT_TRUE(demo_->WaitUntil([&] { return Differences(Take(*demo_), before).empty(); }))
        << "differing cells:" << Differences(Take(*demo_), before) << Screen();
    demo_->Drain(0.3);
    EXPECT_EQ(Differences(Take(*demo_), before), "") << Screen();
  }
  // The menu is still open at Merge: ENTER chooses it.
  demo_->Send("\r");
  EXPECT_TRUE(demo_->WaitForText("Bottom Choice:  3 ")) << Screen();
}

}  // namespace
}  // namespace varquen::e2e
