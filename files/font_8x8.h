// The 8x8 glyphs standing for the display's ROM font: glyph c is bytes 8c .. 8c+7, top row
// first, bit 7 the leftmost pixel.
#pragma once

#include <array>
#include <cstdint>

namespace varquen {

extern const std::array<std::uint8_t, 2048> kFont8x8;

}  // namespace varquen
