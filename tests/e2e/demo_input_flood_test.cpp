// The demo in a pseudo-terminal under more input than it reads: keys typed while a button
// holds a menu, and a long paste into the editing area arriving in small reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "pty_harness.h"

namespace varquen::e2e {
namespace {

constexpr char kStatusLine[] =
    "Press ALT-Letter or Select with Mouse -- F8 to End Demo Program.                ";

std::string Mouse(int code, int col, int row, bool press) {
  return "\x1b[<" + std::to_string(code) + ";" + std::to_string(col) + ";" + std::to_string(row) +
         (press ? "M" : "m");
}

class DemoInputFlood : public ::testing::Test {
 protected:
  // The demo with the terminal bell for its sounds, past its about box.
  void SetUp() override {
    demo_ = std::make_unique<PtyProgram>(std::vector<std::string>{BinaryPath("varquen-demo")},
                                         TestEnvironment({"VARQUEN_SOUND=bell"}));
    ASSERT_TRUE(demo_->WaitForText("Varquen Test/Example Program")) << Screen();
    demo_->Send("\r");
    ASSERT_TRUE(WaitForRowWith(25, kStatusLine)) << Screen();
  }

  bool WaitForRowWith(int row, const std::string& text) {
    return demo_->WaitUntil([&] { return demo_->RowText(row).find(text) != std::string::npos; });
  }
  std::string Screen() const { return demo_ ? "\n" + demo_->ScreenText() : std::string(); }
  long BellsSince(std::size_t mark) const {
    const std::string out = demo_->Output().substr(mark);
    return std::count(out.begin(), out.end(), '\a');
  }

  std::unique_ptr<PtyProgram> demo_;
};

// While the button holds File open, the menu driver reads no key: the type-ahead fills, and
// the keys past it are dropped with one beep. Released, the menu answers the few queued keys
// (none is an item's letter) and then ESC, as soon as it comes.
TEST_F(DemoInputFlood, KeysTypedWhileAButtonHoldsAMenuAreBoundedAndEscStillClosesIt) {
  demo_->Send(Mouse(0, 5, 1, true));
  ASSERT_TRUE(WaitForRowWith(3, "New Program")) << Screen();
  const std::size_t mark = demo_->Output().size();
  for (int i = 0; i < 10; ++i) demo_->Send(std::string(100, 'q'));
  ASSERT_TRUE(demo_->WaitUntil([&] { return BellsSince(mark) > 0; }))
      << "no beep for a full type-ahead" << Screen();
  demo_->Drain(0.2);
  EXPECT_EQ(BellsSince(mark), 1) << "one beep for the burst, and nothing read while held";
  EXPECT_TRUE(demo_->RowText(3).find("New Program") != std::string::npos) << Screen();

  demo_->Send(Mouse(0, 5, 1, false));
  demo_->Send("\x1b");
  EXPECT_TRUE(WaitForRowWith(23, "ESC or Right Mouse Pressed.")) << Screen();
  EXPECT_TRUE(WaitForRowWith(25, kStatusLine)) << Screen();
  EXPECT_EQ(demo_->RowText(3).find("New Program"), std::string::npos) << "menus closed" << Screen();
}

// The paste is its own stream: all of it is typed, however slowly the editor reads it.
// Typed in insert mode on one row, the row keeps the first 77 characters, and the last
// column holds the last one.
TEST_F(DemoInputFlood, ATenThousandCharacterPasteInSmallReadsIsTypedWhole) {
  std::string text;
  for (int i = 0; i < 9999; ++i) text += static_cast<char>('a' + i % 26);
  text += '#';
  demo_->Send("\x1b[200~");
  for (std::size_t pos = 0; pos < text.size(); pos += 50) {
    demo_->Send(text.substr(pos, 50));
    demo_->Drain(0.001);
  }
  demo_->Send("\x1b[201~");
  const std::string row = "│" + text.substr(0, 77) + "#↑";
  EXPECT_TRUE(demo_->WaitUntil([&] { return demo_->RowText(3) == row; }, 20.0))
      << demo_->RowText(3) << Screen();
}

}  // namespace
}  // namespace varquen::e2e
