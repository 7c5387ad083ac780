// Which colours, glyphs and update mode the user's terminal gets, read from the environment.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/terminal/render_options.h"

namespace varquen::terminal {

// Looks up an environment variable; nullopt when it is not set.
using EnvLookup = std::function<std::optional<std::string>(const char*)>;

// The variable's value, with an empty value counted as not set.
std::optional<std::string> NonEmpty(const EnvLookup& env, const char* name);

// The process environment as an EnvLookup.
EnvLookup ProcessEnvironment();

// The render options for the terminal the environment describes. `terminfoColors` is the
// terminfo colour count when the host knows it, -1 otherwise.
//   colours: NO_COLOR (non-empty) -> Monochrome; COLORTERM truecolor|24bit -> TrueColor;
//            TERM=linux -> Linux8; 256 colours (terminfo or a TERM naming 256color) ->
//            Palette256; anything else -> Ansi16;
//   glyphs:  a UTF-8 locale (the first of LC_ALL, LC_CTYPE, LANG that is set) -> Unicode,
//            otherwise DecGraphics;
//   synchronized updates: on, unless VARQUEN_SYNC=0 or the Linux console (which ignores
//            them); VARQUEN_SYNC=1 forces them on;
//   cursor colour: wherever there are colours, but on the Linux console.
RenderOptions DetectRenderOptions(const EnvLookup& env, int terminfoColors);

}  // namespace varquen::terminal
