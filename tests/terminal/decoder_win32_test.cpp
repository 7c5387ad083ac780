// win32-input-mode's key records in their documented byte form, as Windows Terminal sends
// them: CSI Vk ; Sc ; Uc ; Kd ; Cs ; Rc _.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/input_decoder.h"

namespace varquen::terminal {
namespace {

using Kind = InputEvent::Kind;

// Flattens an event to text so a row can list its expected events as strings. A key becomes
// "ascii,scan" in decimal, plus " alt" when the flag is set: ALT+F gives "0,33 alt".
std::string Describe(const InputEvent& e) {
  std::string s;
  switch (e.kind) {
    case Kind::Key:
      s = std::to_string(e.key.ascii) + "," + std::to_string(e.key.scan) + (e.alt ? " alt" : "");
      break;
    case Kind::AltPress: s = "alt-press"; break;
    case Kind::AltRelease: s = "alt-release"; break;
    // No row expects this text, so an event of another kind fails the comparison.
    default: s = "other"; break;
  }
  // The suffix makes each expected string check keyRecord too: "97,30 (not a record)" never equals
  // "97,30".
  return e.keyRecord ? s : s + " (not a record)";
}

TEST(Win32KeyRecords, EachRecordIsItsKeyWithTheRecordsScanCode) {
  struct Case {
    const char* what;
    std::string bytes;
    // In order of arrival; empty means the bytes must yield no event. The scan code is not always
    // Sc: ALT+1 comes with Sc 2 and is expected as 120, SHIFT+F1 with 59 and as 84.
    std::vector<std::string> events;
  } cases[] = {
      {"a down", "\x1b[65;30;97;1;0;1_", {"97,30"}},
      {"a up", "\x1b[65;30;97;0;0;1_", {}},
      {"a held: three presses", "\x1b[65;30;97;1;0;3_", {"97,30", "97,30", "97,30"}},
      {"fields left out: Cs 0, Rc 1", "\x1b[65;30;97;1_", {"97,30"}},
      {"left ALT down, up", "\x1b[18;56;0;1;2;1_\x1b[18;56;0;0;0;1_", {"alt-press", "alt-release"}},
      {"right ALT down", "\x1b[18;56;0;1;257;1_", {"alt-press"}},
      {"ALT+F", "\x1b[70;33;102;1;2;1_", {"0,33 alt"}},
      {"ALT+1", "\x1b[49;2;49;1;2;1_", {"0,120 alt"}},
      {"CTRL+C", "\x1b[67;46;3;1;8;1_", {"3,46"}},
      {"CTRL+ALT+A, no character", "\x1b[65;30;0;1;10;1_", {"0,30 alt"}},
      {"ESC", "\x1b[27;1;27;1;0;1_", {"27,1"}},
      {"ENTER", "\x1b[13;28;13;1;0;1_", {"13,28"}},
      {"F1", "\x1b[112;59;0;1;0;1_", {"0,59"}},
      {"SHIFT+F1", "\x1b[112;59;0;1;16;1_", {"0,84"}},
      {"ALT+F4", "\x1b[115;62;0;1;2;1_", {"0,107 alt"}},
      {"Up, an enhanced key", "\x1b[38;72;0;1;256;1_", {"0,72"}},
      {"keypad 7 with NumLock", "\x1b[103;71;55;1;32;1_", {"55,71"}},
      {"AltGr+Q on a German layout: @, plain", "\x1b[81;16;64;1;9;1_", {"64,16"}},
      {"e acute", "\x1b[0;0;233;1;0;1_", {"130,0"}},
      {"SHIFT alone", "\x1b[16;42;0;1;16;1_", {}},
      {"a record with nothing in it", "\x1b[_", {}},
  };
  for (const Case& c : cases) {
    // A new decoder for each row, since some rows press ALT and never release it.
    InputDecoder decoder;
    std::vector<InputEvent> out;
    decoder.Feed(c.bytes, 1.0, out);
    // This also tells a record that yields nothing from one still held back as unfinished, as both
    // leave `out` empty.
    EXPECT_FALSE(decoder.Deadline()) << c.what << ": a record is whole, nothing waits";
    std::vector<std::string> described;
    for (const InputEvent& e : out) described.push_back(Describe(e));
    EXPECT_EQ(described, c.events) << c.what;
  }
}

}  // namespace
}  // namespace varquen::terminal
