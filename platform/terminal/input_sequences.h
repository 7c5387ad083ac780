// One item of terminal input outside a paste: a typed byte or UTF-8 character, or an
// escape sequence (keys of every terminal family, mouse reports, replies).
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/terminal/input_csi.h"
#include "platform/terminal/input_decoder.h"

namespace varquen::terminal {

struct ItemStep {
  enum class Status {
    Done,      // `length` bytes read (possibly meaning nothing)
    NeedMore,  // the bytes end inside the item: wait for more, or for the timeout
    Overlong,  // `length` bytes of a sequence past the length limit: skip the rest of it
  };
  // What the item opens: the bytes after it are paste text, or a string sequence's body.
  enum class Opens { Nothing, Paste, String };
  Status status = Status::Done;
  std::size_t length = 0;
  Opens opens = Opens::Nothing;
};

// Whether a whole control sequence (after ESC [) has the form of a mouse report: SGR,
// urxvt's decimal one, or the X10 introducer CSI M that three raw bytes follow.
bool IsMouseReport(const ControlSequence& seq);

// The byte after ESC that opens a string sequence: OSC ], DCS P, APC _, PM ^, SOS X.
bool IsStringIntroducer(char b);

// Reads the item at the start of `bytes` (not empty) and appends what it means.
ItemStep ReadInputItem(std::string_view bytes, std::vector<InputEvent>& out);

// What an unfinished item means when nothing more came in time: a lone ESC (or several)
// is the ESC key, ESC and an introducer alone are ALT and that key (ESC [ is ALT+[);
// anything else unfinished means nothing.
void ReadTimedOutItem(std::string_view bytes, std::vector<InputEvent>& out);

}  // namespace varquen::terminal
