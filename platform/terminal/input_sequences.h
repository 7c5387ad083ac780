// One item of terminal input outside a paste: a typed byte or UTF-8 character, or an
// escape sequence (keys of every terminal family, mouse reports, replies).
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/terminal/input_decoder.h"

namespace varquen::terminal {

struct ItemStep {
  enum class Status {
    Done,      // `length` bytes read (possibly meaning nothing)
    NeedMore,  // the bytes end inside the item: wait for more, or for the timeout
    Overlong,  // `length` bytes of a sequence past the length limit: skip the rest of it
  };
  Status status = Status::Done;
  std::size_t length = 0;
  bool startsPaste = false;  // the item was CSI 200 ~
};

// Reads the item at the start of `bytes` (not empty) and appends what it means.
ItemStep ReadInputItem(std::string_view bytes, std::vector<InputEvent>& out);

}  // namespace varquen::terminal
