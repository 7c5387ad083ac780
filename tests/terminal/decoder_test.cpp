// The terminal input decoder fed the bytes real terminals send: keys of every family,
// ALT in its forms, the ESC timeout, split reads, UTF-8, paste, mouse, replies, junk.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <varquen/console/keyboard.h>

#include "platform/terminal/input_decoder.h"
#include "platform/terminal/input_internals.h"

namespace varquen::terminal {
namespace {

using Kind = InputEvent::Kind;

// Everything the bytes mean, read in one go and left until the timeout has passed.
std::vector<InputEvent> DecodeAll(std::string_view bytes) {
  InputDecoder decoder;
  std::vector<InputEvent> out;
  decoder.Feed(bytes, 0.0, out);
  // 100 s lies far beyond both waits the tests below measure, 0.05 s after an ESC and 1 s inside a
  // paste, so whatever the decoder still holds is settled here: a lone ESC becomes a key, an
  // unfinished sequence is dropped.
  decoder.Expire(100.0, out);
  return out;
}

// A readable line per event, for comparisons and failure messages.
std::string Describe(const InputEvent& e) {
  switch (e.kind) {
    case Kind::Key: {
      // A key with a character shows only its ascii code, one without shows its scan code. A wrong
      // scan code on a character key therefore goes unseen in this text; a test that cares about
      // it has to look at the event's own fields.
      std::string s = e.key.ascii != 0 ? "key " + std::to_string(e.key.ascii)
                                       : "ext " + std::to_string(e.key.scan);
      if (e.alt) s += " alt";
      if (e.pasted) s += " pasted";
      return s;
    }
    case Kind::AltPress: return "alt-press";
    case Kind::AltRelease: return "alt-release";
    case Kind::FocusIn: return "focus-in";
    case Kind::FocusOut: return "focus-out";
    case Kind::KittyFlags: return "kitty-flags " + std::to_string(e.value);
    case Kind::DeviceAttributes: return "device-attributes";
    case Kind::SecondaryAttributes:
      return "secondary " + std::to_string(e.value) + ";" + std::to_string(e.detail);
    case Kind::StringReply: return "reply " + e.text;
    case Kind::Mouse: {
      const MouseReport& m = e.mouse;
      std::string s = "mouse " + std::to_string(m.col) + "," + std::to_string(m.row);
      // The button is printed only next to a press, release or motion. The flags are tested one by
      // one, so a report that wrongly sets two of them shows both and fails the comparison.
      if (m.press) s += " press " + std::to_string(m.button);
      if (m.release) s += " release " + std::to_string(m.button);
      if (m.motion) s += " motion " + std::to_string(m.button);
      if (m.wheel != 0) s += " wheel " + std::to_string(m.wheel);
      if (m.alt) s += " alt";
      return s;
    }
  }
  // Reached only by a kind the switch does not list; the text matches no expected line, so such an
  // event fails its test.
  return "?";
}

// One line per event in order of arrival, so comparing two lists checks the number and the order
// of events as well as their content.
std::vector<std::string> Describe(const std::vector<InputEvent>& events) {
  std::vector<std::string> lines;
  for (const auto& e : events) lines.push_back(Describe(e));
  return lines;
}

// Ext, Chr and Pasted spell their lines exactly as Describe does for a key. A change to the
// wording there has to be made here too, or every expectation built from them fails.
std::string Ext(int scan, bool alt = false) {
  return "ext " + std::to_string(scan) + (alt ? " alt" : "");
}
std::string Chr(int ascii, bool alt = false) {
  return "key " + std::to_string(ascii) + (alt ? " alt" : "");
}
std::string Pasted(int ascii) { return "key " + std::to_string(ascii) + " pasted"; }

// One row of a key table. The bytes may hold several sequences, such as a press and its release,
// and still have to make a single event.
struct KeyCase {
  const char* key;
  std::string bytes;
  std::string expected;  // the one event the bytes make
};

void ExpectKeys(const char* family, const std::vector<KeyCase>& cases) {
  for (const auto& c : cases) {
    // The expected side is a list of one, so a second event fails the row just as a missing one
    // does.
    EXPECT_EQ(Describe(DecodeAll(c.bytes)), std::vector<std::string>{c.expected})
        << family << ": " << c.key;
  }
}

// Extended codes of the PC keyboard. Each modifier has its own run over F1 to F10, so a key is the
// run's start plus its number less one: ALT+F4 is 104 + 3 = 107, SHIFT+F3 is 84 + 2 = 86.
constexpr int kAltF4 = 107, kShiftF1 = 84, kShiftF3 = 86, kCtrlF1 = 94, kAltF1 = 104;
constexpr int kAltUp = 152, kAltDown = 160, kAltIns = 162, kCtrlDel = 147, kBegin = 76;
// ALT with a letter gives the scan code of the letter's key, counted along its row: o is the ninth
// key of a row that starts at 16, so 24; x is 44 + 1 and f is 30 + 3.
constexpr int kAltBackspace = 14, kAltO = 24, kAltX = 45, kAltF = 33;

// ----- keys by terminal family -----

TEST(DecoderKeys, Xterm) {
  // The modifier parameter is one more than a sum of bits: SHIFT 1, ALT 2, CTRL 4. So "1;5P" is 5
  // - 1 = 4, CTRL with F1, and "27;4;79~" is 3, ALT and SHIFT with 'O', which gives the same code
  // as ALT+o. In the 8-bit case 'o' (0x6f) with its top bit set is U+00EF, whose CP437 code is
  // 139.
  ExpectKeys("xterm", {
                          {"F1", "\x1bOP", Ext(scan::kF1)},
                          {"F8", "\x1b[19~", Ext(scan::kF8)},
                          {"F10", "\x1b[21~", Ext(scan::kF10)},
                          {"F11", "\x1b[23~", Ext(scan::kF11)},
                          {"F12", "\x1b[24~", Ext(scan::kF12)},
                          {"SHIFT+F1", "\x1b[1;2P", Ext(kShiftF1)},
                          {"SHIFT+F3", "\x1b[1;2R", Ext(kShiftF3)},
                          {"CTRL+F1", "\x1b[1;5P", Ext(kCtrlF1)},
                          {"ALT+F4", "\x1b[1;3S", Ext(kAltF4, true)},
                          {"Up", "\x1b[A", Ext(scan::kUp)},
                          {"Down", "\x1b[B", Ext(scan::kDown)},
                          {"Left", "\x1b[D", Ext(scan::kLeft)},
                          {"Right", "\x1b[C", Ext(scan::kRight)},
                          {"Up, cursor-key mode", "\x1bOA", Ext(scan::kUp)},
                          {"Home", "\x1b[H", Ext(scan::kHome)},
                          {"End", "\x1b[F", Ext(scan::kEnd)},
                          {"Home, cursor-key mode", "\x1bOH", Ext(scan::kHome)},
                          {"End, cursor-key mode", "\x1bOF", Ext(scan::kEnd)},
                          {"PgUp", "\x1b[5~", Ext(scan::kPgUp)},
                          {"PgDn", "\x1b[6~", Ext(scan::kPgDn)},
                          {"Ins", "\x1b[2~", Ext(scan::kIns)},
                          {"Del", "\x1b[3~", Ext(scan::kDel)},
                          {"CTRL+Left", "\x1b[1;5D", Ext(scan::kCtrlLeft)},
                          {"CTRL+Right", "\x1b[1;5C", Ext(scan::kCtrlRight)},
                          {"CTRL+Home", "\x1b[1;5H", Ext(scan::kCtrlHome)},
                          {"CTRL+PgUp", "\x1b[5;5~", Ext(scan::kCtrlPgUp)},
                          {"ALT+Down", "\x1b[1;3B", Ext(kAltDown, true)},
                          {"CTRL+Y", "\x19", Chr(25)},
                          {"CTRL+N", "\x0e", Chr(14)},
                          {"Escape", "\x1b", Chr(27)},
                          {"BackSpace", "\x7f", Chr(8)},
                          {"BackSpace as ^H", "\x08", Chr(8)},
                          {"Tab", "\t", Chr(9)},
                          {"SHIFT+Tab", "\x1b[Z", Ext(scan::kShiftTab)},
                          {"Return", "\r", Chr(13)},
                          {"a", "a", Chr('a')},
                          {"ALT+o (metaSendsEscape)", "\x1bo", Ext(kAltO, true)},
                          {"ALT+SHIFT+o", "\x1b[27;4;79~", Ext(kAltO, true)},
                          {"ALT+x", "\x1bx", Ext(kAltX, true)},
                          {"ALT+o (modifyOtherKeys)", "\x1b[27;3;111~", Ext(kAltO, true)},
                          {"CTRL+Y (modifyOtherKeys)", "\x1b[27;5;121~", Chr(25)},
                          {"CTRL+N (modifyOtherKeys)", "\x1b[27;5;110~", Chr(14)},
                          // Without metaSendsEscape xterm types ALT+o as the 8-bit
                          // character: it can only be read as the character it is.
                          {"ALT+o (8-bit meta)", "\xc3\xaf", Chr(139)},
                      });
}

TEST(DecoderKeys, VteAndGnomeTerminal) {
  // Combined modifiers fall back to the codes the PC has: 6 - 1 = 5 is CTRL and SHIFT and reads as
  // plain CTRL+Left, while 7 - 1 = 6 is CTRL and ALT, where ALT decides the code. SHIFT+Home has
  // no code of its own and stays Home. In application keypad mode the keys come as ESC O and a
  // letter, and still give their characters.
  ExpectKeys("VTE", {
                        {"Home", "\x1bOH", Ext(scan::kHome)},
                        {"End", "\x1bOF", Ext(scan::kEnd)},
                        {"Left, cursor-key mode", "\x1bOD", Ext(scan::kLeft)},
                        {"F2", "\x1bOQ", Ext(scan::kF2)},
                        {"F4", "\x1bOS", Ext(scan::kF4)},
                        {"ALT+Up", "\x1b[1;3A", Ext(kAltUp, true)},
                        {"ALT+Ins", "\x1b[2;3~", Ext(kAltIns, true)},
                        {"CTRL+Del", "\x1b[3;5~", Ext(kCtrlDel)},
                        {"SHIFT+Home", "\x1b[1;2H", Ext(scan::kHome)},
                        {"keypad 5", "\x1b[E", Ext(kBegin)},
                        {"keypad Enter, application keypad", "\x1bOM", Chr(13)},
                        {"keypad 7, application keypad", "\x1bOw", Chr('7')},
                        {"CTRL+SHIFT+Left", "\x1b[1;6D", Ext(scan::kCtrlLeft)},
                        {"ALT+CTRL+Left", "\x1b[1;7D", Ext(155, true)},
                    });
}

TEST(DecoderKeys, Rxvt) {
  // Here the modifier sits in the final byte instead of a parameter: '^' is CTRL, '$' is SHIFT,
  // '@' is both, and the arrows use lower-case letters. ALT is one more ESC in front of the whole
  // sequence. Shifted function keys have numbers of their own, so "25~" is SHIFT+F3 without any
  // modifier field.
  ExpectKeys("rxvt", {
                         {"Home", "\x1b[7~", Ext(scan::kHome)},
                         {"End", "\x1b[8~", Ext(scan::kEnd)},
                         {"F1", "\x1b[11~", Ext(scan::kF1)},
                         {"F4", "\x1b[14~", Ext(scan::kF4)},
                         {"F5", "\x1b[15~", Ext(scan::kF5)},
                         {"F6", "\x1b[17~", Ext(scan::kF6)},
                         {"SHIFT+F3", "\x1b[25~", Ext(kShiftF3)},
                         {"SHIFT+F10", "\x1b[34~", Ext(93)},
                         {"CTRL+F1", "\x1b[11^", Ext(kCtrlF1)},
                         {"SHIFT+Home", "\x1b[7$", Ext(scan::kHome)},
                         {"CTRL+Home", "\x1b[7^", Ext(scan::kCtrlHome)},
                         {"CTRL+End", "\x1b[8^", Ext(scan::kCtrlEnd)},
                         {"CTRL+SHIFT+Del", "\x1b[3@", Ext(kCtrlDel)},
                         {"CTRL+Left", "\x1bOd", Ext(scan::kCtrlLeft)},
                         {"CTRL+Right", "\x1bOc", Ext(scan::kCtrlRight)},
                         {"SHIFT+Up", "\x1b[a", Ext(scan::kUp)},
                         {"ALT+Up", "\x1b\x1b[A", Ext(kAltUp, true)},
                         {"ALT+F1", "\x1b\x1b[11~", Ext(kAltF1, true)},
                         {"ALT+Home, cursor-key mode", "\x1b\x1bOH", Ext(151, true)},
                     });
}

// rxvt ends its SHIFT form of the editing keys with '$'; replies use '$' as an intermediate
// byte before their final byte. Which one it is shows only in the byte after the '$'.
TEST(DecoderKeys, DollarIsRxvtShiftOnlyWhereTheSequenceEndsThere) {
  // The rows pair keys that end at the '$' with reports that go on after it. An ESC or a digit
  // cannot follow an intermediate byte, so either one shows that the sequence ended at the '$',
  // and is then read as the start of the next input.
  struct Case {
    const char* what;
    std::string first, second;  // the second read comes 10 ms later, inside the ESC wait
    std::vector<std::string> expected;
    // Seconds between the two reads. Only the row with 0.2 goes past the wait of 0.05, so its "$"
    // is settled as SHIFT before the 'x' comes. Inside the wait an 'x' would be taken as the final
    // byte, as 'z' is in a later row.
    double gap = 0.01;
  } cases[] = {
      {"SHIFT+Ins", "\x1b[2$", "", {Ext(scan::kIns)}},
      {"SHIFT+Del", "\x1b[3$", "", {Ext(scan::kDel)}},
      {"SHIFT+PgUp", "\x1b[5$", "", {Ext(scan::kPgUp)}},
      {"SHIFT+F11", "\x1b[23$", "", {Ext(135)}},
      {"SHIFT+F12", "\x1b[24$", "", {Ext(136)}},
      {"ALT+SHIFT+Home", "\x1b\x1b[7$", "", {Ext(151, true)}},
      {"SHIFT+Home, then a key after the ESC wait",
       "\x1b[7$",
       "x",
       {Ext(scan::kHome), Chr('x')},
       0.2},
      {"SHIFT+End, then Up in the same read",
       "\x1b[8$\x1b[A",
       "",
       {Ext(scan::kEnd), Ext(scan::kUp)}},
      {"SHIFT+End, then a digit in the same read", "\x1b[8$1", "", {Ext(scan::kEnd), Chr('1')}},
      {"a final byte after the '$'", "\x1b[25$z", "", {}},
      {"ANSI mode report", "\x1b[2;1$y", "", {}},
      {"ANSI mode report split after the '$'", "\x1b[2;1$", "y", {}},
      {"private mode report", "\x1b[?2026;2$y", "", {}},
      {"intermediate bytes after the '$'", "\x1b[4$ q", "", {}},
  };
  for (const auto& c : cases) {
    InputDecoder decoder;
    std::vector<InputEvent> out;
    decoder.Feed(c.first, 1.0, out);
    decoder.Feed(c.second, 1.0 + c.gap, out);
    // A sequence that stops at '$' with nothing behind it can only be decided by time, so the rows
    // with an empty second read need this call.
    decoder.Expire(100.0, out);
    EXPECT_EQ(Describe(out), c.expected) << c.what;
  }
}

TEST(DecoderKeys, TmuxAndScreen) {
  // Home and End come as numbers 1 and 4 here, where rxvt sends 7 and 8. ESC and BackSpace
  // arriving in one read cannot be told from ALT+BackSpace, and are read as that.
  ExpectKeys("tmux", {
                         {"Home", "\x1b[1~", Ext(scan::kHome)},
                         {"End", "\x1b[4~", Ext(scan::kEnd)},
                         {"F1", "\x1bOP", Ext(scan::kF1)},
                         {"CTRL+Left", "\x1b[1;5D", Ext(scan::kCtrlLeft)},
                         {"ALT+F4", "\x1b[1;3S", Ext(kAltF4, true)},
                         {"ALT+o", "\x1bo", Ext(kAltO, true)},
                         // tmux held a slow ESC and sent it with the next key
                         {"ESC then BackSpace", "\x1b\x7f", Ext(kAltBackspace, true)},
                         {"CTRL+Y", "\x19", Chr(25)},
                     });
}

TEST(DecoderKeys, LinuxConsole) {
  // The console puts a second '[' before the letters of F1 to F5. It has to be taken as part of
  // the introducer: "[[A" is F1 where "[A" is Up, and "[[E" is F5 where "[E" is keypad 5 on other
  // terminals.
  ExpectKeys("linux", {
                          {"F1", "\x1b[[A", Ext(scan::kF1)},
                          {"F2", "\x1b[[B", Ext(scan::kF2)},
                          {"F5", "\x1b[[E", Ext(scan::kF5)},
                          {"F6", "\x1b[17~", Ext(scan::kF6)},
                          {"Home", "\x1b[1~", Ext(scan::kHome)},
                          {"End", "\x1b[4~", Ext(scan::kEnd)},
                          {"keypad 5", "\x1b[G", Ext(kBegin)},
                          {"SHIFT+F3", "\x1b[25~", Ext(kShiftF3)},
                          {"ALT+F1", "\x1b\x1b[[A", Ext(kAltF1, true)},
                      });
}

TEST(DecoderKeys, KittyProtocol) {
  // The fields are code:shifted:base;modifiers:event;text. Event 1 is a press, 2 a repeat that
  // types again, 3 a release that makes nothing. Text wins over a guess from the code: 55 with
  // SHIFT and text 38 is '&', not what SHIFT+7 gives elsewhere. CAPS LOCK is bit 64, so 66 - 1 =
  // 65 is CAPS LOCK with SHIFT, and the two cancel to 'a'. With CTRL the base key counts:
  // 1085::121 is read as 'y' and gives 25.
  ExpectKeys("kitty", {
                          {"a", "\x1b[97u\x1b[97;1:3u", Chr('a')},
                          {"a with text", "\x1b[97;1:1;97u\x1b[97;1:3u", Chr('a')},
                          {"o with empty modifiers", "\x1b[111;;111u", Chr('o')},
                          {"o repeated", "\x1b[111;1:2u", Chr('o')},
                          {"SHIFT+a", "\x1b[97;2u", Chr('A')},
                          {"SHIFT+1", "\x1b[49;2u", Chr('!')},
                          {"SHIFT+a, alternate key", "\x1b[97:65;2u", Chr('A')},
                          {"SHIFT+7 on a German layout, with text", "\x1b[55;2;38u", Chr('&')},
                          {"CAPS LOCK a", "\x1b[97;65u", Chr('A')},
                          {"CAPS LOCK SHIFT+a", "\x1b[97;66u", Chr('a')},
                          {"text only", "\x1b[0;;233u", Chr(130)},
                          {"ALT+o", "\x1b[111;3u\x1b[111;3:3u", Ext(kAltO, true)},
                          {"ALT+o (foot)", "\x1b[111;3:1u\x1b[111;1:3u", Ext(kAltO, true)},
                          {"ALT+SHIFT+o", "\x1b[111;4u", Ext(kAltO, true)},
                          {"ALT+x", "\x1b[120;3u", Ext(kAltX, true)},
                          {"CTRL+Y", "\x1b[121;5u\x1b[121;1:3u", Chr(25)},
                          {"CTRL+N", "\x1b[110;5u", Chr(14)},
                          {"CTRL+SHIFT+Y", "\x1b[121;6u", Chr(25)},
                          {"CTRL+Cyrillic with base key", "\x1b[1085::121;5u", Chr(25)},
                          {"Escape", "\x1b[27u\x1b[27;1:3u", Chr(27)},
                          {"BackSpace", "\x1b[127u", Chr(8)},
                          {"Tab", "\x1b[9u", Chr(9)},
                          {"SHIFT+Tab", "\x1b[9;2u", Ext(scan::kShiftTab)},
                          {"Return", "\x1b[13u", Chr(13)},
                          {"F1", "\x1b[P\x1b[1;1:3P", Ext(scan::kF1)},
                          {"F1 (foot)", "\x1b[1;1:1P", Ext(scan::kF1)},
                          {"F3", "\x1b[13~", Ext(scan::kF3)},
                          {"F3 (kitty 0.26)", "\x1b[R\x1b[1;1:3R", Ext(scan::kF3)},
                          {"F3 (foot)", "\x1b[1;1:1R\x1b[1;1:3R", Ext(scan::kF3)},
                          {"SHIFT+F3 (foot)", "\x1b[1;2:1R", Ext(kShiftF3)},
                          {"F8", "\x1b[19;1:1~\x1b[19;1:3~", Ext(scan::kF8)},
                          {"F10 repeated", "\x1b[21;1:2~", Ext(scan::kF10)},
                          {"ALT+F4", "\x1b[1;3:1S", Ext(kAltF4, true)},
                          {"Up", "\x1b[1;1:1A\x1b[1;1:3A", Ext(scan::kUp)},
                          {"CTRL+Left", "\x1b[1;5:1D\x1b[1;1:3D", Ext(scan::kCtrlLeft)},
                          {"PgDn", "\x1b[6;1:1~", Ext(scan::kPgDn)},
                          {"keypad 0", "\x1b[57399u", "key 48"},
                          {"keypad Enter", "\x1b[57414u", Chr(13)},
                          {"keypad Left", "\x1b[57417u", Ext(scan::kLeft)},
                          {"keypad Home", "\x1b[57423u", Ext(scan::kHome)},
                          {"keypad Begin", "\x1b[57427~", Ext(kBegin)},
                          {"SHIFT pressed, then a", "\x1b[57441u\x1b[97;2u", Chr('A')},
                      });
}

TEST(DecoderKeys, KeypadKeysKeepTheirOwnScanCodes) {
  // Both keys also exist on the top row with the same characters. Only the scan code tells the
  // keypad ones apart, and Describe leaves it out, so the fields are read directly. Kitty numbers
  // the keypad digits from 57399, hence 57406 for 7.
  const auto events = DecodeAll("\x1b[57406u\x1bOy");  // kitty KP_7, legacy keypad 9
  // Stops the test here when the count is wrong, since the lines below index the list.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].key.ascii, '7');
  EXPECT_EQ(events[0].key.scan, 71);
  EXPECT_EQ(events[1].key.ascii, '9');
  EXPECT_EQ(events[1].key.scan, 73);
}

// ALT+letter and ALT+digit in both forms give the PC codes the menus decode.
TEST(DecoderKeys, AltLettersAndDigitsGiveThePcScanCodes) {
  // A row of neighbouring keys and the code of its first one; the key at index i has firstScan +
  // i.
  struct Row {
    const char* letters;
    int firstScan;
  };
  // Traced: 'e' is at index 2 of the first row, so 16 + 2 = 18; '0' closes the digits at 120 + 9 =
  // 129.
  const Row rows[] = {{"qwertyuiop", 16}, {"asdfghjkl", 30}, {"zxcvbnm", 44}, {"1234567890", 120}};
  for (const auto& row : rows) {
    for (int i = 0; row.letters[i] != '\0'; ++i) {
      const char c = row.letters[i];
      const std::string expected = Ext(row.firstScan + i, true);
      EXPECT_EQ(Describe(DecodeAll(std::string("\x1b") + c)), std::vector{expected}) << c;
      // Modifier 3 is 1 + 2, ALT alone, so 'q' is sent as "113;3u" and must give the same 16 as
      // ESC followed by 'q'.
      const std::string kitty = "\x1b[" + std::to_string(static_cast<int>(c)) + ";3u";
      EXPECT_EQ(Describe(DecodeAll(kitty)), std::vector{expected}) << "kitty " << c;
    }
  }
  // The literal is split because a hex escape takes every hex digit after it: written in one
  // piece, the F would become part of the \x1b.
  EXPECT_EQ(Describe(DecodeAll("\x1b"
                               "F")),
            std::vector{Ext(kAltF, true)});  // ALT+SHIFT+F
  // The two keys to the right of '0' carry the digit row's count on from 129, to 130 and 131.
  EXPECT_EQ(Describe(DecodeAll("\x1b-")), std::vector{Ext(130, true)});
  EXPECT_EQ(Describe(DecodeAll("\x1b=")), std::vector{Ext(131, true)});
}

TEST(DecoderKeys, KittyAltKeyEvents) {
  // 57443 and 57449 are the left and right ALT keys, and both give the same events. In the
  // releases ":3" is the event type and the 3 before it still holds the ALT bit, so the type has
  // to decide and not the modifiers.
  EXPECT_EQ(Describe(DecodeAll("\x1b[57443u\x1b[57443;3:3u\x1b[57449u\x1b[57449;3:3u")),
            (std::vector<std::string>{"alt-press", "alt-release", "alt-press", "alt-release"}));
  // foot's explicit press type, kitty's press carrying its own ALT bit, a release seen
  // with no modifiers left (after a focus change)
  EXPECT_EQ(Describe(DecodeAll("\x1b[57443;1:1u\x1b[57443;3u\x1b[O\x1b[57443;1:3u")),
            (std::vector<std::string>{"alt-press", "alt-press", "focus-out", "alt-release"}));
  // other modifier keys, lock keys and media keys make nothing
  EXPECT_TRUE(DecodeAll("\x1b[57441u\x1b[57442;5:3u\x1b[57358u\x1b[57428u").empty());
}

// ----- the ESC timeout and split reads -----

TEST(DecoderTimeout, LoneEscWaitsForTheDeadlineThenIsTheEscKey) {
  InputDecoder decoder;
  std::vector<InputEvent> out;
  decoder.Feed("\x1b", 1.0, out);
  EXPECT_TRUE(out.empty());
  // Asserted, because the next line dereferences the optional.
  ASSERT_TRUE(decoder.Deadline().has_value());
  // The default wait is 0.05 s, counted from the time passed to Feed. The decoder reads no clock
  // here: all times come from the caller, so the test needs no sleeping.
  EXPECT_DOUBLE_EQ(*decoder.Deadline(), 1.05);
  decoder.Expire(1.04, out);  // too early: nothing
  EXPECT_TRUE(out.empty());
  // The deadline itself counts as reached. A caller that wakes exactly then gets the key and need
  // not come back a moment later.
  decoder.Expire(1.05, out);
  EXPECT_EQ(Describe(out), std::vector{Chr(27)});
  // With nothing held there is no deadline, so a caller that waits on it can sleep until the next
  // byte.
  EXPECT_FALSE(decoder.Deadline().has_value());
}

TEST(DecoderTimeout, UnfinishedSequencesAreDroppedNeverTyped) {
  // Each of these is cut where more bytes must follow: inside parameters, a mouse report, a
  // doubled ESC or a UTF-8 character. None may leave a stray '[' or digit behind as a typed key.
  for (const char* bytes : {"\x1b[1;5", "\x1bO1", "\x1b[<0;10", "\x1b[M!", "\x1b\x1b[", "\x1b[[",
                            "\xc3", "\x1b\xe2\x82"}) {
    EXPECT_TRUE(DecodeAll(bytes).empty()) << testing::PrintToString(std::string(bytes));
  }
  // The exception among unfinished input: two ESCs with nothing after them are no prefix worth
  // dropping, but two presses of the Escape key.
  EXPECT_EQ(Describe(DecodeAll("\x1b\x1b")), (std::vector{Chr(27), Chr(27)}));
}

TEST(DecoderTimeout, EscAndTheRestOfAReadTellAltFromEsc) {
  // Every row is two reads and a gap. With the wait at 0.05 s, gaps up to 0.03 join the reads into
  // one sequence, and 0.2 keeps them apart. An introducer with nothing behind it becomes the ALT
  // key it also spells: ESC O is ALT+SHIFT+O (24) and ESC [ is ALT+[ (26).
  struct Case {
    const char* what;
    std::string first, second;
    double gap;
    std::vector<std::string> expected;
  } cases[] = {
      {"ESC + letter in one read", "\x1bo", "", 0, {Ext(kAltO, true)}},
      {"ESC, letter before the deadline", "\x1b", "o", 0.02, {Ext(kAltO, true)}},
      {"ESC, letter after the deadline", "\x1b", "o", 0.2, {Chr(27), Chr('o')}},
      {"sequence split after ESC", "\x1b", "[A", 0.02, {Ext(scan::kUp)}},
      {"sequence split after ESC [", "\x1b[", "A", 0.02, {Ext(scan::kUp)}},
      {"sequence split in its parameters", "\x1b[1;", "5D", 0.02, {Ext(scan::kCtrlLeft)}},
      {"SS3 split", "\x1bO", "P", 0.03, {Ext(scan::kF1)}},
      {"UTF-8 split", "\xc3", "\xa9", 0.02, {Chr(130)}},
      {"mouse report split", "\x1b[<0;1", "0;5M", 0.01, {"mouse 10,5 press 0"}},
      {"unfinished sequence, then a key too late", "\x1b[1;", "a", 0.2, {Chr('a')}},
      {"ESC O alone is ALT+SHIFT+O", "\x1bO", "", 0, {Ext(kAltO, true)}},
      {"ESC [ alone is ALT+[", "\x1b[", "", 0, {Ext(26, true)}},
  };
  for (const auto& c : cases) {
    InputDecoder decoder;
    std::vector<InputEvent> out;
    decoder.Feed(c.first, 5.0, out);
    // No Expire is called between the reads, so Feed itself has to settle an overdue wait before
    // it looks at the new bytes: with "o" at 5.2 the ESC from 5.0 comes out first as its own key,
    // and the 'o' carries no ALT.
    decoder.Feed(c.second, 5.0 + c.gap, out);
    decoder.Expire(100.0, out);
    EXPECT_EQ(Describe(out), c.expected) << c.what;
  }
}

TEST(DecoderTimeout, EveryReadRestartsTheWait) {
  // Sets the wait explicitly, because the times below are chosen around it.
  InputDecoder decoder({.escTimeout = 0.05});
  std::vector<InputEvent> out;
  decoder.Feed("\x1b[1", 0.0, out);
  decoder.Feed(";5", 0.04, out);
  // 0.04 + 0.05: the wait runs from the latest read, not from the ESC.
  EXPECT_DOUBLE_EQ(*decoder.Deadline(), 0.09);
  // Past the first deadline of 0.05 but before the new one, so the half sequence has to survive
  // this call. The 'D' at 0.08 then completes CTRL+Left.
  decoder.Expire(0.06, out);
  decoder.Feed("D", 0.08, out);
  EXPECT_EQ(Describe(out), std::vector{Ext(scan::kCtrlLeft)});
}

// A tier that sees the Escape key pressed decides a lone ESC at once, whichever of the press
// and the byte comes first; the bytes of any other key still wait for the timeout.
TEST(DecoderTimeout, AnEscapePressSeenByTheTierDecidesALoneEscAtOnce) {
  // One step of a scenario, in order of time: either bytes that were read or a press seen on the
  // keyboard itself.
  struct Input {
    double at;
    const char* bytes;  // nullptr: the tier's Escape press
  };
  // Rows with one press check how it is matched to a byte. It holds only as long as the ESC wait:
  // from 1.0 to 1.2 it has gone stale and the ESC waits as usual. It counts only for an ESC that
  // stands alone, so "[A" behind it still makes Up, and a doubled ESC stays undecided. After a
  // decided ESC, a '[' 20 ms later is a typed character and not an introducer.
  struct Case {
    const char* what;
    std::vector<Input> inputs;
    std::vector<std::string> atOnce;  // what the decoder gave by the last input
    // In the paste row the ESC may be the start of the end marker, so the press does not decide it
    // and the decoder keeps waiting.
    bool waits;                       // bytes still wait for the timeout
  } cases[] = {
      {"the byte, then the press", {{1.0, "\x1b"}, {1.001, nullptr}}, {Chr(27)}, false},
      {"the press, then the byte", {{1.0, nullptr}, {1.002, "\x1b"}}, {Chr(27)}, false},
      {"the press, then another key's whole sequence",
       {{1.0, nullptr}, {1.001, "\x1b[A"}},
       {Ext(scan::kUp)},
       false},
      {"no press", {{1.0, "\x1b"}}, {}, true},
      {"a press from before the ESC wait", {{1.0, nullptr}, {1.2, "\x1b"}}, {}, true},
      {"two presses, two ESCs",
       {{1.0, "\x1b"}, {1.0, nullptr}, {1.01, "\x1b"}, {1.01, nullptr}},
       {Chr(27), Chr(27)},
       false},
      {"one press, ESC ESC (ALT+ESC maybe)", {{1.0, nullptr}, {1.0, "\x1b\x1b"}}, {}, true},
      {"ESC then [ typed apart",
       {{1.0, nullptr}, {1.0, "\x1b"}, {1.02, "["}},
       {Chr(27), Chr('[')},
       false},
      {"inside a paste",
       {{1.0, "\x1b[200~a"}, {1.01, nullptr}, {1.01, "\x1b"}},
       {Pasted('a')},
       true},
  };
  for (const auto& c : cases) {
    InputDecoder decoder({.escTimeout = 0.05});
    std::vector<InputEvent> out;
    for (const Input& in : c.inputs) {
      if (in.bytes)
        decoder.Feed(in.bytes, in.at, out);
      else
        decoder.EscapeKeyPressed(in.at, out);
    }
    // Expire is left out on purpose: the list holds only what came without the timeout, and the
    // deadline then shows whether anything is still held back.
    EXPECT_EQ(Describe(out), c.atOnce) << c.what;
    EXPECT_EQ(decoder.Deadline().has_value(), c.waits) << c.what;
  }
}

// ----- typed characters -----

TEST(DecoderText, Utf8BecomesCp437AndBrokenBytesNeverEatTheNextKey) {
  // A broken character is dropped, and the byte that broke it is read afresh, so "\xc3(" still
  // types '('. The arrow and the smiley have CP437 glyphs in the range of the control codes: the
  // arrow down is 25, the code CTRL+Y makes, so passing it on would act as a command. ALT with e
  // acute keeps its character code and the ALT mark, having no scan code to become.
  struct Case {
    const char* what;
    // A std::string and not a pointer, because the last row holds a NUL, at which a plain literal
    // would end.
    std::string bytes;
    std::vector<std::string> expected;
  } cases[] = {
      {"e acute", "\xc3\xa9", {Chr(130)}},
      {"sharp s, pound, shade", "\xc3\x9f\xc2\xa3\xe2\x96\x91", {Chr(225), Chr(156), Chr(176)}},
      {"no CP437 code: euro, CJK, emoji", "\xe2\x82\xac\xe4\xb8\xad\xf0\x9f\x98\x80x", {Chr('x')}},
      {"glyphs of control codes: arrow down, smiley", "\xe2\x86\x93\xe2\x98\xba", {}},
      {"truncated character before a letter", "\xc3(", {Chr('(')}},
      {"truncated three-byte character",
       "\xe2\x82"
       "a",
       {Chr('a')}},
      {"stray continuation and invalid bytes",
       "\x80\xbf\xff\xfe"
       "b",
       {Chr('b')}},
      {"overlong slash",
       "\xc0\xaf"
       "c",
       {Chr('c')}},
      {"surrogate",
       "\xed\xa0\x80"
       "d",
       {Chr('d')}},
      {"above U+10FFFF",
       "\xf4\x90\x80\x80"
       "e",
       {Chr('e')}},
      {"truncated character before ESC", "\xe2\x82\x1b[A", {Ext(scan::kUp)}},
      {"ALT + e acute", "\x1b\xc3\xa9", {Chr(130, true)}},
      {"NUL is CTRL+2", std::string(1, '\0'), {Ext(3)}},
  };
  for (const auto& c : cases) EXPECT_EQ(Describe(DecodeAll(c.bytes)), c.expected) << c.what;
}

// ----- bracketed paste -----

TEST(DecoderPaste, PastedTextArrivesAsTypedKeysNeverAsCommands) {
  // Traced: CR LF makes one 13 and the lone LF another; the tab stays 9; the ESC goes, but its
  // "[A" stays as text, so no Up key is made; 0x03, 0x7f and 0x08 vanish, as does the arrow with
  // its control-code glyph. The 'z' behind the end marker is an ordinary key again.
  const auto events =
      Describe(DecodeAll("\x1b[200~a\r\nb\nc\td\x1b[Ae\x03\x7f\x08\xc3\xa9\xe2\x86\x93\x1b[201~z"));
  EXPECT_EQ(events, (std::vector<std::string>{Pasted('a'), Pasted(13), Pasted('b'), Pasted(13),
                                              Pasted('c'), Pasted(9), Pasted('d'), Pasted('['),
                                              Pasted('A'), Pasted('e'), Pasted(130), Chr('z')}));
}

TEST(DecoderPaste, CarriageReturnLineFeedSplitAcrossReadsIsOneEnter) {
  InputDecoder decoder;
  std::vector<InputEvent> out;
  // The read ends on the CR. The decoder has to remember it, or the LF that opens the next read
  // would make a second Enter.
  decoder.Feed("\x1b[200~x\r", 0.0, out);
  decoder.Feed("\ny\x1b[20", 0.001, out);
  // The "\x1b[20" at the end of that read may be the start of the end marker, so it is held back:
  // the paste is still open and no "[20" has been typed.
  EXPECT_TRUE(decoder.InPaste());
  // Completes the marker across the reads; the 'q' in the same read already counts as typed.
  decoder.Feed("1~q", 0.002, out);
  EXPECT_FALSE(decoder.InPaste());
  EXPECT_EQ(Describe(out),
            (std::vector<std::string>{Pasted('x'), Pasted(13), Pasted('y'), Chr('q')}));
}

TEST(DecoderPaste, FiftyKilobytesDecodeFully) {
  std::string text;
  // The number varies the length of the lines, so the cuts at every 4000 bytes fall on different
  // places in them.
  for (int i = 0; text.size() < 50 * 1024; ++i) text += "line " + std::to_string(i) + "\r\n";
  const std::string bytes = "\x1b[200~" + text + "\x1b[201~";
  InputDecoder decoder;
  std::vector<InputEvent> out;
  for (std::size_t pos = 0; pos < bytes.size(); pos += 4000) {
    // A ten-millionth of a second per byte puts the last read at about 0.005 s, so no wait can run
    // out between reads.
    decoder.Feed(std::string_view(bytes).substr(pos, 4000), static_cast<double>(pos) * 1e-7, out);
    // Checked after every read, so a decoder that collects the whole paste before giving it out
    // fails early on.
    EXPECT_LE(DecoderInternals::BufferedBytes(decoder), kMaxBufferedBytes);
  }
  EXPECT_FALSE(decoder.InPaste());
  std::string typed;
  for (const auto& e : out) {
    // Stops at the first wrong event; without that one fault could print thousands of failures.
    ASSERT_TRUE(e.kind == Kind::Key && e.pasted);
    // Undoes the folding of CR LF into one key of code 13, so the result can be compared with the
    // text byte for byte.
    typed +=
        e.key.ascii == 13 ? std::string("\r\n") : std::string(1, static_cast<char>(e.key.ascii));
  }
  EXPECT_EQ(typed, text);
}

TEST(DecoderPaste, APasteWhoseEndIsLostEndsWhenInputGoesQuiet) {
  InputDecoder decoder;
  std::vector<InputEvent> out;
  decoder.Feed("\x1b[200~ab\x1b[", 0.0, out);
  EXPECT_TRUE(decoder.InPaste());
  // Inside a paste the wait is a full second from the last read, not 0.05 s, so a pause in a slow
  // transfer does not end it.
  EXPECT_DOUBLE_EQ(*decoder.Deadline(), 1.0);
  decoder.Expire(0.5, out);
  EXPECT_TRUE(decoder.InPaste());
  // Feed notices that the second has passed, closes the paste and only then reads the new bytes.
  // The "\x1b[" held since the first read is dropped: it neither joins this sequence nor is typed
  // as a pasted '['.
  decoder.Feed("\x1b[A", 3.0, out);  // typed long after: the paste is over
  EXPECT_FALSE(decoder.InPaste());
  decoder.Expire(100.0, out);
  EXPECT_EQ(Describe(out), (std::vector<std::string>{Pasted('a'), Pasted('b'), Ext(scan::kUp)}));
}

TEST(DecoderPaste, AMouseReportEndsAPasteWhoseEndWasLost) {
  const std::string release = "\x1b[<0;10;5m";
  // Tries every split of the report, from all of it in the second read (cut 0) to only its final
  // 'm' there. A prefix has to be held back whole, since typing part of it as pasted text would
  // add events before the report.
  for (std::size_t cut = 0; cut < release.size(); ++cut) {
    InputDecoder decoder;
    std::vector<InputEvent> out;
    decoder.Feed("\x1b[200~ab" + release.substr(0, cut), 0.0, out);
    // The 'x' proves that the paste is over from the report on: it has to come out unmarked.
    decoder.Feed(release.substr(cut) + "x", 0.01, out);
    EXPECT_FALSE(decoder.InPaste()) << "cut after " << cut;
    EXPECT_EQ(Describe(out), (std::vector<std::string>{Pasted('a'), Pasted('b'),
                                                       "mouse 10,5 release 0", Chr('x')}))
        << "cut after " << cut;
  }
  // the X10 and urxvt forms too; a key sequence stays pasted text
  EXPECT_EQ(Describe(DecodeAll("\x1b[200~\x1b[Bq\x1b[M#*%\x1b[200~\x1b[32;10;5Mr")),
            (std::vector<std::string>{Pasted('['), Pasted('B'), Pasted('q'), "mouse 10,5 release 3",
                                      "mouse 10,5 press 0", Chr('r')}));
}

TEST(DecoderPaste, APastePastTheLengthBoundIsCutAndTheRestOfItDropped) {
  // The bound counts the keys given: a to e fill it, and "fgh", the cursor sequence, 0x03 and
  // "ijk" are discarded.
  InputDecoder decoder({.maxPasteLength = 5});
  std::vector<InputEvent> out;
  decoder.Feed("\x1b[200~abcdefgh\x1b[A\x03ijk", 0.0, out);
  // Reaching the bound does not close the paste. If it did, the rest would arrive as typed keys,
  // with the sequence and the control code acting as commands.
  EXPECT_TRUE(decoder.InPaste());
  // The end marker is still recognised while text is being dropped, and a new paste starts with
  // the full bound, so "12" comes through.
  decoder.Feed("\x1b[201~z\x1b[200~12\x1b[201~", 0.01, out);
  EXPECT_EQ(Describe(out),
            (std::vector<std::string>{Pasted('a'), Pasted('b'), Pasted('c'), Pasted('d'),
                                      Pasted('e'), Chr('z'), Pasted('1'), Pasted('2')}));
}

// ----- mouse -----

TEST(DecoderMouse, SgrReports) {
  // The first field is a sum: the low two bits are the button, 4 SHIFT, 8 ALT, 16 CTRL, 32 motion,
  // 64 the wheel. So 43 is 32 + 8 + 3, motion with no button held and ALT down, and 20 is 16 + 4
  // with button 0. Middle and right change places on the way: 1 becomes button 2 and 2 becomes
  // button 1. A final 'M' is a press, 'm' a release.
  struct Case {
    std::string bytes;
    std::string expected;
  } cases[] = {
      {"\x1b[<0;10;5M", "mouse 10,5 press 0"},
      {"\x1b[<0;10;5m", "mouse 10,5 release 0"},
      {"\x1b[<2;30;12M", "mouse 30,12 press 1"},
      {"\x1b[<2;30;12m", "mouse 30,12 release 1"},
      {"\x1b[<1;3;4M", "mouse 3,4 press 2"},
      {"\x1b[<32;11;5M", "mouse 11,5 motion 0"},
      {"\x1b[<35;80;25M", "mouse 80,25 motion 3"},
      {"\x1b[<64;5;5M", "mouse 5,5 wheel -1"},
      {"\x1b[<65;5;5M", "mouse 5,5 wheel 1"},
      {"\x1b[<8;15;6M", "mouse 15,6 press 0 alt"},
      {"\x1b[<43;15;6M", "mouse 15,6 motion 3 alt"},
      {"\x1b[<20;3;3M", "mouse 3,3 press 0"},  // SHIFT and CTRL bits ignored
      {"\x1b[<0;200;60M", "mouse 200,60 press 0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Describe(DecodeAll(c.bytes)), std::vector{c.expected})
        << testing::PrintToString(c.bytes);
  }
}

TEST(DecoderMouse, LegacyReportsAndReportsToDrop) {
  // In this form each of the three bytes has 32 added: "#*%" is 35, 42, 37, so button 3 (a release
  // that does not say of which button), column 10, row 5. '`' is 96 - 32 = 64, the wheel, and '('
  // is 8, ALT. The largest byte, 255, gives 223, the last cell the form can name.
  EXPECT_EQ(Describe(DecodeAll("\x1b[M !!\x1b[M#*%\x1b[M`!!\x1b[M(\xff\xff")),
            (std::vector<std::string>{"mouse 1,1 press 0", "mouse 10,5 release 3",
                                      "mouse 1,1 wheel -1", "mouse 223,223 press 0 alt"}));
  // The urxvt form adds 32 to the button only: 32 - 32 = 0, while column and row are plain decimal
  // numbers.
  EXPECT_EQ(Describe(DecodeAll("\x1b[32;10;5M")), std::vector<std::string>{"mouse 10,5 press 0"});
  // an ESC before a report is ALT, in every form
  EXPECT_EQ(Describe(DecodeAll("\x1b\x1b[32;10;5M\x1b\x1b[<0;3;4M\x1b\x1b[M !!")),
            (std::vector<std::string>{"mouse 10,5 press 0 alt", "mouse 3,4 press 0 alt",
                                      "mouse 1,1 press 0 alt"}));
  // horizontal wheel, extra buttons, column 0, too few fields, a report cut by ESC
  EXPECT_EQ(Describe(DecodeAll("\x1b[<66;1;1M\x1b[<128;1;1M\x1b[<0;0;5M\x1b[<0;5M\x1b[M \x1b[B")),
            std::vector{Ext(scan::kDown)});
}

TEST(DecoderMouse, AFloodOfReportsIsDecodedWithBoundedBuffering) {
  std::string report = "\x1b[<32;40;12M";
  InputDecoder decoder;
  std::vector<InputEvent> out;
  for (int i = 0; i < 20000; ++i) {
    // reports cut at every possible point, as a busy pipe delivers them
    const std::size_t cut = static_cast<std::size_t>(i) % report.size();
    // Both halves carry the same time, so no wait ends between them; an empty first half at cut 0
    // must do no harm either.
    decoder.Feed(report.substr(0, cut), i * 1e-4, out);
    decoder.Feed(report.substr(cut), i * 1e-4, out);
    // The bound is the length of one report, 12 bytes. Anything kept over from finished reports
    // would pass it within a few rounds.
    ASSERT_LE(DecoderInternals::BufferedBytes(decoder), report.size());
  }
  decoder.Feed("k", 3.0, out);
  // 20000 reports and the one key: none lost, none merged, none split in two. Asserted because the
  // next line indexes the list.
  ASSERT_EQ(out.size(), 20001u);
  // 32 is the motion bit with button 0, so even the last report is read in full.
  EXPECT_EQ(Describe(out[19999]), "mouse 40,12 motion 0");
  EXPECT_EQ(Describe(out.back()), Chr('k'));
}

// ----- replies -----

TEST(DecoderReplies, ProbeRepliesAreEventsAndOtherRepliesAreSilent) {
  // The two reply kinds differ in their final byte: 'u' carries the kitty flags as a value, 'c'
  // gives the attributes, whose numbers Describe leaves out. The empty field in "?62;c" must not
  // spoil the reply.
  EXPECT_EQ(Describe(DecodeAll("\x1b[?0u\x1b[?62;c\x1b[?11u\x1b[?62;4;22c")),
            (std::vector<std::string>{"kitty-flags 0", "device-attributes", "kitty-flags 11",
                                      "device-attributes"}));
  // A long list of attributes must fit the parameter limit, since a reply dropped as over-long
  // would look to a prober like no answer at all.
  EXPECT_EQ(Describe(DecodeAll("\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c\x1b[?1;2c\x1b[I\x1b[O")),
            (std::vector<std::string>{"device-attributes", "device-attributes", "focus-in",
                                      "focus-out"}));
  // cursor position, mode report, DA2, window size, OSC colour, XTVERSION: none is a key;
  // DA2 and the strings are given as replies
  EXPECT_EQ(Describe(DecodeAll("\x1b[12;40R\x1b[1;1R\x1b[?2026;2$y\x1b[>1;4000;0c\x1b[8;25;80t"
                               "\x1b]11;rgb:0000/0000/0000\x1b\\\x1b]10;?\a"
                               "\x1bP>|xterm(388)\x1b\\q")),
            (std::vector<std::string>{"secondary 1;4000", "reply ]11;rgb:0000/0000/0000",
                                      "reply ]10;?", "reply P>|xterm(388)", Chr('q')}));
}

// What xterm, kitty and foot answer to colour, version, setting and graphics queries, and
// the reply event each gives (none for APC).
const struct {
  const char* bytes;
  // The line Describe makes, or nullptr when the string is swallowed without an event. The text
  // keeps the introducer's second byte, ']' or 'P', which tells the kinds apart; the ESC in front
  // and the terminator are gone.
  const char* event;
} kStringReplies[] = {
    {"\x1b]11;rgb:0000/0000/0000\x1b\\", "reply ]11;rgb:0000/0000/0000"},  // OSC 11, ST
    {"\x1b]10;rgb:ffff/ffff/ffff\a", "reply ]10;rgb:ffff/ffff/ffff"},      // OSC 10, BEL
    {"\x1bP>|xterm(379)\x1b\\", "reply P>|xterm(379)"},                    // XTVERSION
    {"\x1bP1$r0m\x1b\\", "reply P1$r0m"},                                  // DECRQSS
    {"\x1b_Gi=31;OK\x1b\\", nullptr},                                      // APC graphics
};

TEST(DecoderReplies, StringRepliesSplitAtEveryPointAreGivenWholeAndNeverTyped) {
  for (const auto& [bytes, event] : kStringReplies) {
    const std::string reply = bytes;
    std::vector<std::string> expected{Chr('q')};
    // The reply comes before the 'q' typed after it, so the order is checked as well.
    if (event) expected.insert(expected.begin(), event);
    // Starts at 1, so the first cut leaves a lone ESC, and the last ones fall between the ESC and
    // the backslash of the terminator. Both reads are 5 ms apart, well inside the ESC wait.
    for (std::size_t cut = 1; cut < reply.size(); ++cut) {
      InputDecoder decoder;
      std::vector<InputEvent> out;
      decoder.Feed(reply.substr(0, cut), 1.0, out);
      decoder.Feed(reply.substr(cut) + "q", 1.005, out);
      decoder.Expire(100.0, out);
      EXPECT_EQ(Describe(out), expected) << testing::PrintToString(reply) << " cut after " << cut;
    }
    // a byte per millisecond, inside the ESC wait
    InputDecoder decoder;
    std::vector<InputEvent> out;
    double now = 0;
    // There is no Expire after this loop: the reply has to come out at its terminator and 'q' at
    // its own byte, without help from the timeout.
    for (const char b : reply + "q") decoder.Feed(std::string(1, b), now += 0.001, out);
    EXPECT_EQ(Describe(out), expected) << testing::PrintToString(reply);
  }
}

TEST(DecoderReplies, AStringEndsAtItsTerminatorACancelOrAnEscOrWhenItGoesQuiet) {
  // The ways a string can stop. CAN and SUB discard it without an event, a key's sequence cuts it
  // short and is still read, and a bare ESC ends it as a complete reply where the next sequence
  // follows. While a string is open the wait is longer than after a plain ESC: a gap of 0.2 s
  // before the backslash still completes it, but after 0.5 s the string is given up and 'q' is a
  // key.
  struct Case {
    const char* what;
    std::string first, second;
    double gap;
    std::vector<std::string> expected;
  } cases[] = {
      {"cancelled by CAN", "\x1bPabc\x18", "q", 0.001, {Chr('q')}},
      {"cancelled by SUB", "\x1b]0;t\x1a", "q", 0.001, {Chr('q')}},
      {"a key typed into it", "\x1b]11;rgb:00", "\x1b[A", 0.001, {Ext(scan::kUp)}},
      {"ESC then its backslash, slower than the ESC wait",
       "\x1b]0;t\x1b",
       "\\q",
       0.2,
       {"reply ]0;t", Chr('q')}},
      {"nothing more came: the rest is typed input", "\x1b]11;rgb:00", "q", 0.5, {Chr('q')}},
      {"nothing more came after its ESC", "\x1b]0;t\x1b", "", 0, {}},
      {"urxvt's replies, each ended by a bare ESC",
       "\x1b]4;0;rgb:0000/0000/0000\x1b\x1b]4;1;rgb:cdcd/0000/0000\x1b",
       "\x1b[?1;2cq",
       0.001,
       {"reply ]4;0;rgb:0000/0000/0000", "reply ]4;1;rgb:cdcd/0000/0000", "device-attributes",
        Chr('q')}},
      {"a long string in many reads: too long to be a reply",
       "\x1b]52;c;" + std::string(100000, 'A'),
       "\aq",
       0.001,
       {Chr('q')}},
  };
  for (const auto& c : cases) {
    InputDecoder decoder;
    std::vector<InputEvent> out;
    // The long string is 100007 bytes and takes 25 reads; the other rows fit in one. All reads
    // carry the same time.
    for (std::size_t pos = 0; pos < c.first.size(); pos += 4096) {
      decoder.Feed(std::string_view(c.first).substr(pos, 4096), 1.0, out);
      // The text of an open string must not pile up among the held bytes. One byte is allowed for
      // an ESC at the end of a read, which may begin the terminator.
      EXPECT_LE(DecoderInternals::BufferedBytes(decoder), 1u) << c.what;
    }
    decoder.Feed(c.second, 1.0 + c.gap, out);
    decoder.Expire(100.0, out);
    EXPECT_EQ(Describe(out), c.expected) << c.what;
  }
}

TEST(DecoderReplies, AnIntroducerAloneIsAnAltKey) {
  // Each of these bytes opens a string when more follows. With nothing behind it until the timeout
  // it is the ALT key, with the code of the key that types it: 'P' is 16 + 9 = 25, '^' is on the 6
  // key, 120 + 5 = 125, and '_' is on the '-' key, 130.
  struct Case {
    const char* bytes;
    std::string expected;
  } cases[] = {
      {"\x1b]", Ext(27, true)},                                // ALT+]
      {"\x1bP", Ext(25, true)},                                // ALT+SHIFT+P
      {"\x1b_", Ext(130, true)},                               // ALT+SHIFT+-
      {"\x1bX", Ext(kAltX, true)}, {"\x1b^", Ext(125, true)},  // ALT+SHIFT+6
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Describe(DecodeAll(c.bytes)), std::vector{c.expected})
        << testing::PrintToString(std::string(c.bytes));
  }
}

// ----- junk -----

TEST(DecoderJunk, BrokenSequencesLeaveNoStrayCharacters) {
  // A hundred fields before the final 'A'. It must not be shortened to fit and then read as Up.
  const std::string manyFields = [] {
    std::string s = "\x1b[";
    for (int i = 0; i < 100; ++i) s += "1;";
    return s + "A";
  }();
  // Most rows end in a plain letter, which has to be the only event: a sequence that cannot be
  // used is still read up to its final byte, so none of its digits or letters are typed. A byte
  // that cannot belong to a sequence ends it instead, and an ESC or a CR then counts as new input.
  // Numbers too large to hold make the sequence void, so the one with ";5D" is not CTRL+Left.
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> expected;
  } cases[] = {
      {"sequence cut by the next one", "\x1b[1;\x1b[A", {Ext(scan::kUp)}},
      {"sequence cut by a high byte",
       "\x1b[1\x80"
       "b",
       {Chr('b')}},
      {"sequence cut by a control", "\x1b[2\r", {Chr(13)}},
      {"unknown final bytes", "\x1b[5z\x1b[?7y\x1b[1;2;3q\x1bO~c", {Chr('c')}},
      {"over-long parameter list", manyFields + "x", {Chr('x')}},
      {"subfields beyond the limit",
       "\x1b[97:1:2:3:4:5u"
       "y",
       {Chr('y')}},
      {"huge numbers",
       "\x1b[99999999999999999999;5D\x1b[<0;99999999;1M"
       "z",
       {Chr('z')}},
      {"over-long sequence",
       "\x1b[" + std::string(300, '1') +
           "A"
           "w",
       {Chr('w')}},
      {"intermediates",
       "\x1b[1 q\x1b[!p"
       "v",
       {Chr('v')}},
  };
  for (const auto& c : cases) EXPECT_EQ(Describe(DecodeAll(c.bytes)), c.expected) << c.what;
}

TEST(DecoderJunk, RandomBytesNeverLeaveTheDecoderStuck) {
  // A fixed seed, so that a failure comes back on the next run.
  std::mt19937 random(1234);
  std::uniform_int_distribution<int> byte(0, 255);
  // About one byte in eight is made an ESC; evenly drawn bytes would open a sequence only once in
  // 256.
  std::uniform_int_distribution<int> escapeOften(0, 7);
  InputDecoder decoder;
  std::vector<InputEvent> out;
  double now = 0;
  for (int read = 0; read < 2000; ++read) {
    std::string junk;
    for (int i = 0; i < 64; ++i) {
      const int b = byte(random);
      junk += escapeOften(random) == 0 ? '\x1b' : static_cast<char>(b);
    }
    // Reads 10 ms apart stay inside the ESC wait, so unfinished input is carried from one read to
    // the next instead of being cleared by time.
    decoder.Feed(junk, now += 0.01, out);
    // Holds for any input, not only for well-formed sequences: junk that never finishes must not
    // grow the buffer.
    ASSERT_LE(DecoderInternals::BufferedBytes(decoder), kMaxBufferedBytes);
  }
  decoder.Expire(now += 10, out);
  // The junk may have opened a paste. If the first quiet spell settled only what was held and left
  // it open, a second one has to end it, or the keys below would come out marked as pasted.
  if (decoder.InPaste()) decoder.Expire(now += 10, out);
  // What the junk decoded to does not matter; only the keys typed after it are compared.
  out.clear();
  decoder.Feed("key", now += 10, out);
  EXPECT_EQ(Describe(out), (std::vector<std::string>{Chr('k'), Chr('e'), Chr('y')}));
}

}  // namespace
}  // namespace varquen::terminal
