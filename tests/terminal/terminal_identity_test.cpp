// The terminal named by its answers, and the answers read from the replies' byte forms.
#include "platform/terminal/terminal_identity.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/terminal/input_decoder.h"

namespace varquen::terminal {
namespace {

// The answers a terminal gives, through the decoder as the host reads them.
TerminalAnswers Answered(const std::string& bytes) {
  InputDecoder decoder;
  std::vector<InputEvent> events;
  decoder.Feed(bytes, 0.0, events);
  TerminalAnswers answers;
  for (const InputEvent& e : events) {
    if (e.kind == InputEvent::Kind::StringReply) TakeStringAnswer(e.text, answers);
    if (e.kind == InputEvent::Kind::SecondaryAttributes) {
      answers.secondaryKind = e.value;
      answers.secondaryVersion = e.detail;
    }
  }
  return answers;
}

// XTVERSION wins over DA2, which names only the terminals with a number of their own.
TEST(TerminalIdentity, TheAnswersNameTheTerminalAndItsColours) {
  struct Case {
    std::string bytes;
    TerminalKind kind;
    ColorDepth fromAnsi16;
    bool erases;  // in the pen's background
  } cases[] = {
      {"\x1bP>|XTerm(390)\x1b\\\x1b[>41;390;0c", TerminalKind::Xterm, ColorDepth::Palette256, true},
      {"\x1b[>41;379;0c", TerminalKind::Xterm, ColorDepth::Palette256, true},  // no XTVERSION
      {"\x1bP>|kitty(0.26.5)\x1b\\\x1b[>1;4000;29c", TerminalKind::Kitty, ColorDepth::TrueColor,
       true},
      {"\x1bP>|foot(1.13.1)\x1b\\\x1b[>1;11301;0c", TerminalKind::Foot, ColorDepth::TrueColor,
       true},
      {"\x1bP>|tmux 3.3a\x1b\\\x1b[>84;0;0c", TerminalKind::Tmux, ColorDepth::Palette256, false},
      {"\x1b[>65;7600;1c", TerminalKind::Vte, ColorDepth::TrueColor, true},
      {"\x1b[>85;95;0c", TerminalKind::Urxvt, ColorDepth::Palette256, true},
      {"\x1bP>|WezTerm 20230712\x1b\\\x1b[>1;277;0c", TerminalKind::WezTerm, ColorDepth::TrueColor,
       true},
      {"\x1b[>0;10;1c", TerminalKind::Unknown, ColorDepth::Ansi16, false},  // a VT100 says nothing
      {"", TerminalKind::Unknown, ColorDepth::Ansi16, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    const TerminalKind kind = IdentifyTerminal(Answered(c.bytes));
    EXPECT_EQ(TerminalName(kind), TerminalName(c.kind));
    EXPECT_EQ(DepthAfterAnswers(ColorDepth::Ansi16, TraitsOf(kind)), c.fromAnsi16);
    EXPECT_EQ(TraitsOf(kind).backColorErase, c.erases);
    // What the user or the environment settled stays: no colours, the console, true colour.
    for (ColorDepth kept : {ColorDepth::Monochrome, ColorDepth::Linux8, ColorDepth::TrueColor})
      EXPECT_EQ(DepthAfterAnswers(kept, TraitsOf(kind)), kept);
  }
  EXPECT_FALSE(TraitsOf(TerminalKind::Urxvt).cursorColourReset);
  EXPECT_TRUE(TraitsOf(TerminalKind::Xterm).cursorColourReset);
}

TEST(TerminalIdentity, CursorAndPaletteAnswersAreRead) {
  const TerminalAnswers a = Answered(
      "\x1bP1$r2 q\x1b\\"                                     // steady block
      "\x1b]12;rgb:ffff/0000/8080\x1b\\"                      // cursor colour, 4 digits
      "\x1b]4;1;rgb:cd/00/00\a\x1b]4;7;rgb:e5e5/e5e5/e5e5\a"  // palette, one reply each
      "\x1b]4;15;rgb:f/f/f;8;rgb:7f7f/7f7f/7f7f\x1b\\");      // two in one, 1 digit
  ASSERT_TRUE(a.cursorShape);
  EXPECT_EQ(*a.cursorShape, 2);
  EXPECT_EQ(a.cursorColour, "rgb:ffff/0000/8080");
  EXPECT_EQ(a.palette[1], 0xCD0000);
  EXPECT_EQ(a.palette[7], 0xE5E5E5);
  EXPECT_EQ(a.palette[15], 0xFFFFFF);
  EXPECT_EQ(a.palette[8], 0x7F7F7F);
  EXPECT_EQ(a.palette[0], -1);
  EXPECT_TRUE(a.PaletteAnswered());
  EXPECT_FALSE(a.PaletteIsVga());

  // Refusals and junk are no answers: DECRQSS "invalid", a colour that is no rgb: value.
  const TerminalAnswers none =
      Answered("\x1bP0$r\x1b\\\x1b]12;?\x1b\\\x1b]4;3;bogus\x1b\\\x1b]4;99;rgb:00/00/00\x1b\\");
  EXPECT_FALSE(none.cursorShape);
  EXPECT_EQ(none.cursorColour, "");
  EXPECT_FALSE(none.PaletteAnswered());
}

// The palette set for the run reads back as the VGA's, as a terminal would answer it.
TEST(TerminalIdentity, TheVgaPaletteSetIsTheVgaPaletteAnswered) {
  std::string answer = VgaPaletteSequence();
  ASSERT_TRUE(answer.starts_with("\x1b]4;"));
  TerminalAnswers a = Answered(answer);
  EXPECT_TRUE(a.PaletteIsVga());
  EXPECT_EQ(a.palette[4], 0x0000AA) << "ANSI 4 shows CGA blue";
  EXPECT_EQ(a.palette[3], 0xAA5500) << "ANSI 3 shows CGA brown";
}

}  // namespace
}  // namespace varquen::terminal
