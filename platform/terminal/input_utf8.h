// One UTF-8 character at the start of a byte range, strictly decoded.
#pragma once

#include <cstddef>
#include <string_view>

namespace varquen::terminal {

struct Utf8Char {
  enum class Status {
    Char,      // `cp` is a valid character of `length` bytes
    Invalid,   // the first `length` bytes are no character: drop them, go on after them
    NeedMore,  // a valid start that the range ends inside
  };
  Status status = Status::Invalid;
  char32_t cp = 0;
  std::size_t length = 1;
};

// `bytes` must not be empty. Overlong forms, surrogates and code points above
// U+10FFFF are invalid; a broken character never swallows the byte that broke it.
Utf8Char DecodeUtf8(std::string_view bytes);

}  // namespace varquen::terminal
