// Text for messages a program writes to a terminal (its stderr): every byte a terminal would
// act on is written as a visible escape, so an argument, a file name or a file's text quoted
// in a message can never send the terminal a command.
#pragma once

#include <string>
#include <string_view>

#include <varquen/export.h>

VARQUEN_PUBLIC_BEGIN
namespace varquen {

// `text` with each control byte (0-31 and 127), each C1 control (U+0080-U+009F in UTF-8) and
// each byte outside valid UTF-8 written as \xHH (ESC is \x1b); every other byte as it is.
std::string MessageText(std::string_view text);

}  // namespace varquen
VARQUEN_PUBLIC_END
