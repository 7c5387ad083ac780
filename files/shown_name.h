// File names as the selector shows them.
#pragma once

#include <string>

namespace varquen {

// A name in UTF-8 in its code-page-437 characters ("?" for those it lacks), any other name
// byte for byte; every byte is then shown as a glyph, so no name reaches the terminal raw.
std::string ShownName(const std::string& name);

}  // namespace varquen
