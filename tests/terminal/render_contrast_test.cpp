// Sixteen colours on a terminal whose palette is not known: every pair of the colour scheme
// stays as readable as on a VGA.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include <varquen/console/color_scheme.h>

#include "platform/terminal/render_style.h"
#include "renderer_vterm.h"

namespace varquen::terminal {
namespace {

// xterm's default 16 colours, written out by hand.
constexpr std::array<int, 16> kXtermAnsi = {
    0x000000, 0xCD0000, 0x00CD00, 0xCDCD00, 0x0000EE, 0xCD00CD, 0x00CDCD, 0xE5E5E5,
    0x7F7F7F, 0xFF0000, 0x00FF00, 0xFFFF00, 0x5C5CFF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

double Luminance(int rgb) {
  double sum = 0;
  const double weights[] = {0.2126, 0.7152, 0.0722};
  for (int i = 0; i < 3; ++i) {
    const double v = ((rgb >> (16 - 8 * i)) & 0xFF) / 255.0;
    sum += weights[i] * (v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
  }
  return sum;
}

double ContrastRatio(int a, int b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Every foreground of the scheme on its background, in xterm's palette, is at least as
// readable as the VGA's pair (WCAG's 4.5 being readable enough, within a twentieth); the
// areas (desktop, boxes, status line) keep their own colours.
TEST(SixteenColours, EverySchemePairIsAsReadableAsOnAVga) {
  SetColorScheme(false);
  struct Case {
    const char* what;
    int fore, back;
    bool plain;  // shown in its plain ANSI colours
  } cases[] = {
      {"desktop text", deskFore, deskBack, true},
      {"box text", boxFore, boxBack, true},
      {"hotkey letter in a box", hotkeyFore, boxBack, false},
      {"highlighted item", boxBack, boxFore, true},
      {"hotkey letter highlighted", hotkeyFore, 0, true},
      {"unavailable item", disabledFore, boxBack, true},
      {"status line", boxFore, statusColor, true},
      {"desktop frame", deskBack, boxBack, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Look look = LookFor(ColorDepth::Ansi16, c.fore, c.back, false);
    ASSERT_GE(look.pen.fg, 0);
    ASSERT_GE(look.pen.bg, 0);
    const double vga = ContrastRatio(testing::kVgaHex[c.fore], testing::kVgaHex[c.back]);
    const double shown = ContrastRatio(kXtermAnsi[look.pen.fg], kXtermAnsi[look.pen.bg]);
    EXPECT_GE(shown, 0.95 * std::min(vga, 4.5)) << "VGA " << vga;
    const bool plain =
        look.pen.fg == testing::kAnsiOfCga[c.fore] && look.pen.bg == testing::kAnsiOfCga[c.back];
    EXPECT_EQ(plain, c.plain) << look.pen.fg << " on " << look.pen.bg;
    // Where the palette is the VGA's, every pair is its plain self.
    const Look exact = LookFor(ColorDepth::Ansi16, c.fore, c.back, false, true);
    EXPECT_EQ(exact.pen.fg, testing::kAnsiOfCga[c.fore]);
    EXPECT_EQ(exact.pen.bg, testing::kAnsiOfCga[c.back]);
  }
}

}  // namespace
}  // namespace varquen::terminal
