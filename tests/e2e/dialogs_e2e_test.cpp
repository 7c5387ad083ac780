// The dialogs through the real terminal host: a list picker answered with a mouse drag, check
// boxes with keys and ESC, radio buttons with a click on Cancel and with keys.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <memory>
#include <string>

#include "pty_harness.h"

namespace varquen::e2e {
namespace {

constexpr char kDown[] = "\x1b[B", kEsc[] = "\x1b";
constexpr int kVgaBlack = 0x000000, kVgaGrey = 0xAAAAAA;

// An SGR mouse report of the left button: press (M), motion with it held, or release (m).
std::string Left(int row, int col, const char* kind) {
  const std::string k = kind;
  const int code = k == "drag" ? 32 : 0;
  return "\x1b[<" + std::to_string(code) + ";" + std::to_string(col) + ";" + std::to_string(row) +
         (k == "release" ? "m" : "M");
}

class DialogsEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    probe_ = std::make_unique<PtyProgram>(std::vector<std::string>{BinaryPath("e2e-dialogs_probe")},
                                          TestEnvironment());
    ASSERT_TRUE(probe_->WaitForText("dialogs probe")) << Screen();
    ASSERT_TRUE(probe_->WaitForText("ready")) << Screen();  // the whole start screen
    ASSERT_TRUE(probe_->WaitUntil([&] { return probe_->MouseMode() != 0; })) << Screen();
  }
  void TearDown() override {
    probe_->Send("q");
    const std::optional<int> status = probe_->WaitExit();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
  }
  // The screen but its result row.
  std::string WithoutResult() const {
    std::string rows;
    for (int row = 1; row <= 25; ++row)
      if (row != 23) rows += probe_->RowText(row) + "\n";
    return rows;
  }
  std::string Screen() const { return "\n" + probe_->ScreenText(); }

  std::unique_ptr<PtyProgram> probe_;
};

TEST_F(DialogsEndToEnd, PickerAnsweredByDraggingAndReleasing) {
  const std::string before = WithoutResult();
  probe_->Send("p");
  ASSERT_TRUE(probe_->WaitForText("Pick a colour")) << Screen();
  EXPECT_EQ(probe_->RowText(5).find("╔═╡Colour╞╗"), 9u) << Screen();
  EXPECT_EQ(probe_->Cell(6, 11).back, kVgaBlack);  // " Red " reversed: grey on black
  EXPECT_EQ(probe_->Cell(6, 11).fore, kVgaGrey);
  EXPECT_EQ(probe_->Cell(7, 11).back, kVgaGrey);
  probe_->Send(Left(6, 13, "press"));
  probe_->Drain(0.1);
  probe_->Send(Left(7, 13, "drag"));
  ASSERT_TRUE(probe_->WaitUntil([&] { return probe_->Cell(7, 12).back == kVgaBlack; }))
      << Screen();  // the highlight followed the pointer to " Green "
  EXPECT_EQ(probe_->Cell(6, 12).back, kVgaGrey);
  probe_->Send(Left(8, 13, "drag"));
  ASSERT_TRUE(probe_->WaitUntil([&] { return probe_->Cell(8, 12).back == kVgaBlack; })) << Screen();
  probe_->Send(Left(8, 13, "release"));
  ASSERT_TRUE(probe_->WaitForText("picked 3")) << Screen();
  EXPECT_EQ(WithoutResult(), before);
}

TEST_F(DialogsEndToEnd, CheckBoxesByKeysClosedWithEsc) {
  probe_->Send("c");
  ASSERT_TRUE(probe_->WaitForText("[X] Sound")) << Screen();
  EXPECT_EQ(probe_->RowText(7).find("│[ ] Mouse  "), 39u) << Screen();
  EXPECT_TRUE(probe_->Cursor().visible);
  EXPECT_EQ(probe_->Cursor().row, 6);
  EXPECT_EQ(probe_->Cursor().col, 42);  // on the first item's mark
  probe_->Send(" ");
  probe_->Send(kDown);
  probe_->Send(" ");
  ASSERT_TRUE(probe_->WaitForText("[X] Mouse")) << Screen();
  EXPECT_EQ(probe_->Cursor().row, 7);
  probe_->Send(kEsc);
  ASSERT_TRUE(probe_->WaitForText("checks 0 1 1 Escape")) << Screen();
}

TEST_F(DialogsEndToEnd, RadioButtonsByClickAndByKeys) {
  probe_->Send("r");
  ASSERT_TRUE(probe_->WaitForText("< Cancel >")) << Screen();
  EXPECT_NE(probe_->RowText(14).find("(*)  Medium"), std::string::npos) << Screen();
  // The least width, 18: "< OK >" from column 12, "< Cancel >" from column 19, on row 19.
  EXPECT_EQ(probe_->RowText(19).find("│ < OK > < Cancel >│"), 9u) << Screen();
  probe_->Send(Left(19, 22, "press"));
  probe_->Drain(0.1);
  probe_->Send(Left(19, 22, "release"));
  ASSERT_TRUE(probe_->WaitForText("radio 0")) << Screen();

  probe_->Send("r");
  ASSERT_TRUE(probe_->WaitForText("< Cancel >")) << Screen();
  probe_->Send(kDown);
  probe_->Send("\r");
  ASSERT_TRUE(probe_->WaitForText("radio 3")) << Screen();
}

}  // namespace
}  // namespace varquen::e2e
