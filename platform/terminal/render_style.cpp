#include "platform/terminal/render_style.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <tuple>
#include <utility>

namespace varquen::terminal {
namespace {

constexpr std::array<int, 16> kVga = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                      0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                      0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};

constexpr int Red(int rgb) { return (rgb >> 16) & 0xFF; }
constexpr int Green(int rgb) { return (rgb >> 8) & 0xFF; }
constexpr int Blue(int rgb) { return rgb & 0xFF; }

constexpr int Distance(int a, int b) {
  int dr = Red(a) - Red(b), dg = Green(a) - Green(b), db = Blue(a) - Blue(b);
  return dr * dr + dg * dg + db * db;
}

constexpr int Cube256Rgb(int index) {
  int i = index - 16;
  return (kCubeLevels[i / 36] << 16) | (kCubeLevels[i / 6 % 6] << 8) | kCubeLevels[i % 6];
}

constexpr int Grey256Rgb(int index) {
  int level = 8 + 10 * (index - 232);
  return (level << 16) | (level << 8) | level;
}

// The nearest colour of the xterm 256-colour cube and grey ramp (16-255) to 0xRRGGBB.
constexpr int Nearest256(int rgb) {
  int best = 16, bestDistance = Distance(rgb, Cube256Rgb(16));
  for (int index = 17; index < 256; ++index) {
    int candidate = index < 232 ? Cube256Rgb(index) : Grey256Rgb(index);
    int distance = Distance(rgb, candidate);
    if (distance < bestDistance) {
      best = index;
      bestDistance = distance;
    }
  }
  return best;
}

// The 16 text colours in the 256-colour palette, found when the toolkit is compiled.
constexpr std::array<int, 16> kVgaIn256 = [] {
  std::array<int, 16> table{};
  for (std::size_t c = 0; c < 16; ++c) table[c] = Nearest256(kVga[c]);
  return table;
}();

// The 16 ANSI colours as xterm shows them by default: what a terminal that tells nothing of
// its palette is taken to show (most defaults are near these).
constexpr std::array<int, 16> kTypicalAnsi = {
    0x000000, 0xCD0000, 0x00CD00, 0xCDCD00, 0x0000EE, 0xCD00CD, 0x00CDCD, 0xE5E5E5,
    0x7F7F7F, 0xFF0000, 0x00FF00, 0xFFFF00, 0x5C5CFF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// WCAG's contrast for readable text: a pair above it is readable whatever the VGA's pair has.
constexpr double kReadableContrast = 4.5;

// The WCAG relative luminance of 0xRRGGBB, and the contrast ratio of two colours (1 to 21).
double RelativeLuminance(int rgb) {
  const auto linear = [](int c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(Red(rgb)) + 0.7152 * linear(Green(rgb)) + 0.0722 * linear(Blue(rgb));
}

double Contrast(int a, int b) {
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// For each CGA fore on back (fore | back << 4): the ANSI pair that shows it on a terminal of
// unknown palette. The plain mapping where it is as readable as the VGA's pair (or reaches
// kReadableContrast, as xterm's white on its blue does, 9.4 against the VGA's 13.3); otherwise
// the pair nearest to the VGA colours among those that are: xterm's white on its light grey,
// 229,229,229 (1.3 against 2.4), becomes white on its grey 127,127,127, which is also nearer
// the VGA's light grey. Contrasts within a twentieth count as equal.
const std::array<std::pair<int, int>, 256>& ReadableAnsiPairs() {
  static const std::array<std::pair<int, int>, 256> table = [] {
    std::array<std::pair<int, int>, 256> pairs{};
    for (int fore = 0; fore < 16; ++fore) {
      for (int back = 0; back < 16; ++back) {
        const double wanted = 0.95 * std::min(Contrast(kVga[fore], kVga[back]), kReadableContrast);
        const auto readable = [wanted](int f, int b) {
          return Contrast(kTypicalAnsi[f], kTypicalAnsi[b]) >= wanted;
        };
        std::pair<int, int> best{CgaToAnsi(fore), CgaToAnsi(back)};
        if (fore != back && !readable(best.first, best.second)) {
          int bestDistance = std::numeric_limits<int>::max();
          for (int f = 0; f < 16; ++f) {
            for (int b = 0; b < 16; ++b) {
              const int distance =
                  Distance(kTypicalAnsi[f], kVga[fore]) + Distance(kTypicalAnsi[b], kVga[back]);
              if (readable(f, b) && distance < bestDistance) {
                best = {f, b};
                bestDistance = distance;
              }
            }
          }
        }
        pairs[static_cast<std::size_t>(fore | back << 4)] = best;
      }
    }
    return pairs;
  }();
  return table;
}

int Luminance(int color) {
  int rgb = kVga[color & 15];
  return (299 * Red(rgb) + 587 * Green(rgb) + 114 * Blue(rgb)) / 1000;
}

// No colours: light on dark is normal, dark on light reverse, a bright foreground bold;
// a glyph in its own background colour is invisible.
Look MonochromeLook(int fore, int back, bool blink) {
  Look look;
  look.pen.blink = blink;
  if (fore == back) {
    look.blank = true;
    look.pen.reverse = Luminance(back) >= 128;
    return look;
  }
  look.pen.reverse = Luminance(back) > Luminance(fore);
  look.pen.bold = !look.pen.reverse && fore >= 9;
  return look;
}

// The Linux console: 8 colours, bright foreground as bold, bright background as blink.
Look Linux8Look(int fore, int back, bool blink) {
  Look look;
  look.pen.fg = CgaToAnsi(fore & 7);
  look.pen.bg = CgaToAnsi(back & 7);
  look.pen.bold = fore >= 8;
  look.pen.blink = blink || back >= 8;
  return look;
}

int ColorValue(ColorDepth depth, int color) {
  switch (depth) {
    case ColorDepth::TrueColor: return VgaRgb(color);
    case ColorDepth::Palette256: return kVgaIn256[static_cast<std::size_t>(color & 15)];
    default: return CgaToAnsi(color);
  }
}

void AppendNumber(std::string& out, int n) { out += std::to_string(n); }

void AppendColorParam(ColorDepth depth, bool background, int value, std::string& out) {
  if (value < 0) {
    out += background ? "49" : "39";
    return;
  }
  switch (depth) {
    case ColorDepth::TrueColor:
      out += background ? "48;2;" : "38;2;";
      AppendNumber(out, Red(value));
      out += ';';
      AppendNumber(out, Green(value));
      out += ';';
      AppendNumber(out, Blue(value));
      return;
    case ColorDepth::Palette256:
      out += background ? "48;5;" : "38;5;";
      AppendNumber(out, value);
      return;
    default:
      if (value < 8) {
        AppendNumber(out, (background ? 40 : 30) + value);
      } else {
        AppendNumber(out, (background ? 100 : 90) + value - 8);
      }
      return;
  }
}

void AppendParam(std::string& params, const char* param) {
  if (!params.empty()) params += ';';
  params += param;
}

void AppendFlag(std::string& params, bool on, const char* set, const char* unset) {
  AppendParam(params, on ? set : unset);
}

// The parameters that change `from` into `to`, component by component.
std::string ChangeParams(ColorDepth depth, const Pen& from, const Pen& to) {
  std::string params;
  if (from.bold != to.bold) AppendFlag(params, to.bold, "1", "22");
  if (from.blink != to.blink) AppendFlag(params, to.blink, "5", "25");
  if (from.reverse != to.reverse) AppendFlag(params, to.reverse, "7", "27");
  if (from.fg != to.fg) {
    if (!params.empty()) params += ';';
    AppendColorParam(depth, false, to.fg, params);
  }
  if (from.bg != to.bg) {
    if (!params.empty()) params += ';';
    AppendColorParam(depth, true, to.bg, params);
  }
  return params;
}

// The parameters of `to` written from a reset: "0" first unless `to` is the plain pen.
std::string ResetParams(ColorDepth depth, const Pen& to) {
  std::string rest = ChangeParams(depth, Pen{}, to);
  return rest.empty() ? rest : "0;" + rest;
}

std::string ShortestParams(ColorDepth depth, const Pen& from, const Pen& to) {
  std::string change = ChangeParams(depth, from, to);
  std::string reset = ResetParams(depth, to);
  return reset.size() < change.size() ? reset : change;
}

Pen Swapped(const Pen& pen) {
  Pen swapped = pen;
  swapped.fg = pen.bg;
  swapped.bg = pen.fg;
  swapped.reverse = !pen.reverse;
  return swapped;
}

// Whether `pen` shows a blank of `want`: the same background seen, blink and bold.
bool ShowsBlank(const Pen& pen, const Pen& want) {
  return (pen.reverse ? pen.fg : pen.bg) == want.bg && pen.blink == want.blink &&
         pen.bold == want.bold;
}

// Where colours alone show a look, a pen left in reverse video costs "27;" later (an erase
// needs it off, and so do the looks after it more often than not): a choice counts that in.
constexpr std::size_t kReverseLeft = 3;
std::size_t Cost(const std::string& params, const Pen& pen) {
  return params.size() + (pen.reverse ? kReverseLeft : 0);
}

// A blank: the cheapest of the current pen with only the seen background changed, the same
// under reverse video toggled (a shadow's black after black on grey is then ESC [ 7 m), the
// wanted pen and that pen under reverse video.
Pen AppendBlankLook(ColorDepth depth, const Pen& current, const Pen& want, std::string& out) {
  if (ShowsBlank(current, want)) return current;
  Pen keepFore = current;
  (current.reverse ? keepFore.fg : keepFore.bg) = want.bg;
  keepFore.blink = want.blink;
  keepFore.bold = want.bold;
  Pen toggled = current;
  toggled.reverse = !current.reverse;
  (toggled.reverse ? toggled.fg : toggled.bg) = want.bg;
  toggled.blink = want.blink;
  toggled.bold = want.bold;
  Pen best = keepFore;
  std::string params = ShortestParams(depth, current, keepFore);
  for (const Pen& candidate : {toggled, want, Swapped(want)}) {
    std::string other = ShortestParams(depth, current, candidate);
    if (Cost(other, candidate) < Cost(params, best)) {
      params = std::move(other);
      best = candidate;
    }
  }
  out += "\x1b[";
  out += params;
  out += 'm';
  return best;
}

}  // namespace

int VgaRgb(int color) { return kVga[color & 15]; }

int CgaToAnsi(int color) { return (color & 0b1010) | ((color & 1) << 2) | ((color & 4) >> 2); }

Look LookFor(ColorDepth depth, int fore, int back, bool blink, bool vgaPalette) {
  fore &= 15;
  back &= 15;
  if (depth == ColorDepth::Monochrome) return MonochromeLook(fore, back, blink);
  if (depth == ColorDepth::Linux8) return Linux8Look(fore, back, blink);
  Look look;
  if (depth == ColorDepth::Ansi16 && !vgaPalette) {
    std::tie(look.pen.fg, look.pen.bg) =
        ReadableAnsiPairs()[static_cast<std::size_t>(fore | back << 4)];
  } else {
    look.pen.fg = ColorValue(depth, fore);
    look.pen.bg = ColorValue(depth, back);
  }
  look.pen.blink = blink;
  look.swappable = true;  // explicit colours on both sides: reverse video exchanges them
  return look;
}

Pen AppendLook(ColorDepth depth, const Pen& current, const Look& look, std::string& out) {
  // Most cells keep the pen: nothing is shorter than no change, so build no SGR for them.
  if (current == look.pen) return current;
  if (look.anyFore) return AppendBlankLook(depth, current, look.pen, out);
  const Pen swapped = Swapped(look.pen);
  if (look.swappable && current == swapped) return current;
  Pen pen = look.pen;
  std::string params = ShortestParams(depth, current, pen);
  if (look.swappable) {
    std::string viaSwap = ShortestParams(depth, current, swapped);
    if (Cost(viaSwap, swapped) < Cost(params, pen)) {
      params = std::move(viaSwap);
      pen = swapped;
    }
  }
  out += "\x1b[";
  out += params;
  out += 'm';
  return pen;
}

Pen AppendResetTo(ColorDepth depth, const Pen& pen, std::string& out) {
  out += "\x1b[";
  out += ResetParams(depth, pen);
  out += 'm';
  return pen;
}

ColorDepth WrittenDepth(const RenderOptions& options) {
  const bool exact = options.depth == ColorDepth::TrueColor ||
                     options.depth == ColorDepth::Palette256 || options.depth == ColorDepth::Ansi16;
  return options.vgaPalette && exact ? ColorDepth::Ansi16 : options.depth;
}

}  // namespace varquen::terminal
