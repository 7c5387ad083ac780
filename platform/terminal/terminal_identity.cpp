/*
 * Builds the escape sequences that ask a terminal what it is, and turns its answers into a
 * terminal kind and drawing traits. The text from IdentityQueries goes out first; each string
 * reply then passes through TakeStringAnswer, which gathers the results in a TerminalAnswers.
 * IdentifyTerminal reads that record, TraitsOf maps the kind to traits, and DepthAfterAnswers
 * merges the trait's colour depth with the detected one. The functions keep no state of their own,
 * so identifying before the replies are in just yields Unknown.
 */
#include "platform/terminal/terminal_identity.h"

#include <charconv>
#include <cstdint>

#include "platform/terminal/render_style.h"

namespace varquen::terminal {
namespace {

// Replies are matched without their leading ESC and without their terminator: P opens a DCS reply
// and ] an OSC one.
constexpr std::string_view kXtversionReply = "P>|";
constexpr std::string_view kShapeReply = "P1$r";

// One component of an X11 colour value (rgb:RRRR/GGGG/BBBB): 1 to 4 hex digits, scaled to 0-255.
std::optional<int> ColourComponent(std::string_view hex) {
  // The limit of four digits also keeps the shift and the multiplication below well inside 32
  // bits.
  if (hex.empty() || hex.size() > 4) return std::nullopt;
  unsigned value = 0;
  const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
  if (error != std::errc{} || end != hex.data() + hex.size()) return std::nullopt;
  const unsigned max = (1u << (4 * hex.size())) - 1;
  // Adding max / 2 rounds to nearest: "8" gives (8 * 255 + 7) / 15 = 136, and "aaaa" gives 170,
  // the same as "aa".
  return static_cast<int>((value * 255 + max / 2) / max);
}

// "rgb:RRRR/GGGG/BBBB" as 0xRRGGBB.
std::optional<int> ParseRgb(std::string_view spec) {
  if (!spec.starts_with("rgb:")) return std::nullopt;
  spec.remove_prefix(4);
  int rgb = 0;
  for (int part = 0; part < 3; ++part) {
    const std::size_t slash = spec.find('/');
    // The first two parts must be followed by a slash and the third must not, so both "ff/ff" and
    // "ff/ff/ff/ff" are refused.
    if ((part < 2) == (slash == std::string_view::npos)) return std::nullopt;
    const std::optional<int> value = ColourComponent(spec.substr(0, slash));
    if (!value) return std::nullopt;
    rgb = rgb << 8 | *value;
    spec.remove_prefix(part < 2 ? slash + 1 : spec.size());
  }
  return rgb;
}

// The whole text must be a decimal number: empty text, trailing characters and overflow give
// nullopt. A minus sign is accepted, so callers check the range themselves.
std::optional<int> ParseNumber(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// OSC 4 ; index ; spec [; index ; spec ...]
bool TakePalette(std::string_view body, TerminalAnswers& answers) {
  bool took = false;
  while (!body.empty()) {
    const std::size_t split = body.find(';');
    // An index with no spec after it ends the parse; pairs already stored stay.
    if (split == std::string_view::npos) break;
    const std::optional<int> index = ParseNumber(body.substr(0, split));
    body.remove_prefix(split + 1);
    const std::size_t end = body.find(';');
    const std::optional<int> rgb = ParseRgb(body.substr(0, end));
    body.remove_prefix(end == std::string_view::npos ? body.size() : end + 1);
    // A bad pair is skipped without giving up the rest, so one reply can fill the palette partly
    // and still count as taken.
    if (index && *index >= 0 && *index < 16 && rgb) {
      answers.palette[static_cast<std::size_t>(*index)] = *rgb;
      took = true;
    }
  }
  return took;
}

// DCS 1 $ r Ps SP q: the cursor shape in effect.
bool TakeCursorShape(std::string_view body, TerminalAnswers& answers) {
  if (!body.ends_with(" q")) return false;
  const std::optional<int> shape = ParseNumber(body.substr(0, body.size() - 2));
  if (!shape || *shape < 0 || *shape > 6) return false;
  answers.cursorShape = *shape;
  return true;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

TerminalKind KindFromVersion(std::string_view version) {
  struct Name {
    std::string_view prefix;
    TerminalKind kind;
  };
  static constexpr Name kNames[] = {
      {"XTerm(", TerminalKind::Xterm},    {"kitty(", TerminalKind::Kitty},
      {"foot(", TerminalKind::Foot},      {"WezTerm", TerminalKind::WezTerm},
      {"tmux ", TerminalKind::Tmux},      {"VTE(", TerminalKind::Vte},
      {"Konsole", TerminalKind::Konsole}, {"mintty", TerminalKind::Mintty},
      {"iTerm2", TerminalKind::Iterm2},
  };
  // Only the start of the text is compared, so the version number that follows does not matter;
  // the case must match.
  for (const Name& name : kNames) {
    if (StartsWith(version, name.prefix)) return name.kind;
  }
  return TerminalKind::Unknown;
}

// DA2's first number, where it names one terminal: most others answer 0 or 1 (a VT100 or
// VT220), which says nothing.
TerminalKind KindFromSecondary(int kind) {
  switch (kind) {
    case 41: return TerminalKind::Xterm;
    case 65: return TerminalKind::Vte;
    case 77: return TerminalKind::Mintty;
    case 83: return TerminalKind::Screen;
    case 84: return TerminalKind::Tmux;
    case 85: return TerminalKind::Urxvt;
    default: return TerminalKind::Unknown;
  }
}

std::string Hex2(int value) {
  static constexpr char kHex[] = "0123456789abcdef";
  // The masks keep only the low eight bits, which lets callers pass rgb >> 16 or rgb >> 8
  // unmasked.
  return {kHex[(value >> 4) & 15], kHex[value & 15]};
}

}  // namespace

// A negative entry means no answer for that colour; black, 0, counts as answered.
bool TerminalAnswers::PaletteAnswered() const {
  for (int rgb : palette) {
    if (rgb >= 0) return true;
  }
  return false;
}

bool TerminalAnswers::PaletteIsVga() const {
  for (int cga = 0; cga < 16; ++cga) {
    // The palette is stored under the terminal's own colour indices, so the CGA number is
    // translated before the comparison.
    if (palette[static_cast<std::size_t>(CgaToAnsi(cga))] != VgaRgb(cga)) return false;
  }
  return true;
}

// Returns whether the reply was recognised and stored; on false, answers is unchanged.
bool TakeStringAnswer(std::string_view reply, TerminalAnswers& answers) {
  if (StartsWith(reply, kXtversionReply)) {
    answers.version = std::string(reply.substr(kXtversionReply.size()));
    return true;
  }
  if (StartsWith(reply, kShapeReply))
    return TakeCursorShape(reply.substr(kShapeReply.size()), answers);
  if (StartsWith(reply, "]12;")) {
    const std::string_view spec = reply.substr(4);
    if (!ParseRgb(spec)) return false;
    // The spec is kept as the terminal wrote it, not as the parsed number, so CursorColourSetting
    // can send it back without losing digits.
    answers.cursorColour = std::string(spec);
    return true;
  }
  if (StartsWith(reply, "]4;")) return TakePalette(reply.substr(3), answers);
  return false;
}

std::string IdentityQueries(bool cursorShape, bool cursorColour, bool palette) {
  std::string queries = "\x1b[>q\x1b[>c";
  if (cursorShape) queries += "\x1bP$q q\x1b\\";
  if (cursorColour) queries += "\x1b]12;?\x1b\\";
  if (!palette) return queries;
  queries += "\x1b]4";
  // All sixteen questions share one OSC 4, as in 0;?;1;? and so on.
  for (int index = 0; index < 16; ++index) queries += ";" + std::to_string(index) + ";?";
  return queries + "\x1b\\";
}

TerminalKind IdentifyTerminal(const TerminalAnswers& answers) {
  const TerminalKind byVersion = KindFromVersion(answers.version);
  // The version text wins over the secondary attributes number, which is consulted only when no
  // known prefix matches.
  if (byVersion != TerminalKind::Unknown) return byVersion;
  return answers.secondaryKind ? KindFromSecondary(*answers.secondaryKind) : TerminalKind::Unknown;
}

std::string_view TerminalName(TerminalKind kind) {
  switch (kind) {
    case TerminalKind::Unknown: return "unknown";
    case TerminalKind::Xterm: return "xterm";
    case TerminalKind::Vte: return "VTE";
    case TerminalKind::Kitty: return "kitty";
    case TerminalKind::Foot: return "foot";
    case TerminalKind::WezTerm: return "WezTerm";
    case TerminalKind::Konsole: return "Konsole";
    case TerminalKind::Urxvt: return "urxvt";
    case TerminalKind::Tmux: return "tmux";
    case TerminalKind::Screen: return "screen";
    case TerminalKind::Mintty: return "mintty";
    case TerminalKind::Iterm2: return "iTerm2";
  }
  // Reached only by a value outside the enumerators; with no default label, compilers can warn
  // when a new kind is not handled.
  return "unknown";
}

TerminalTraits TraitsOf(TerminalKind kind) {
  TerminalTraits traits;
  // An unidentified terminal is treated like tmux and screen, as not erasing with the background
  // colour.
  traits.backColorErase =
      kind != TerminalKind::Tmux && kind != TerminalKind::Screen && kind != TerminalKind::Unknown;
  switch (kind) {
    case TerminalKind::Xterm:
    case TerminalKind::Tmux: traits.depth = ColorDepth::Palette256; break;
    case TerminalKind::Urxvt:
      traits.depth = ColorDepth::Palette256;
      traits.cursorColourReset = false;
      break;
    case TerminalKind::Vte:
    case TerminalKind::Kitty:
    case TerminalKind::Foot:
    case TerminalKind::WezTerm:
    case TerminalKind::Konsole:
    case TerminalKind::Mintty:
    case TerminalKind::Iterm2: traits.depth = ColorDepth::TrueColor; break;
    case TerminalKind::Screen:
    case TerminalKind::Unknown: break;
  }
  return traits;
}

ColorDepth DepthAfterAnswers(ColorDepth detected, const TerminalTraits& traits) {
  const bool fromTerm = detected == ColorDepth::Ansi16 || detected == ColorDepth::Palette256;
  if (!fromTerm || !traits.depth) return detected;
  // The depth is only ever raised: Ansi16 on Xterm becomes Palette256, while Palette256 on Xterm
  // stays. The comparison relies on ColorDepth listing its values from fewer colours to more.
  return static_cast<int>(*traits.depth) > static_cast<int>(detected) ? *traits.depth : detected;
}

std::string VgaPaletteSequence() {
  std::string s = "\x1b]4";
  for (int cga = 0; cga < 16; ++cga) {
    const int rgb = VgaRgb(cga);
    // Each colour is written under its terminal index, so 0xAA5500 becomes rgb:aa/55/00 there.
    s += ";" + std::to_string(CgaToAnsi(cga)) + ";rgb:" + Hex2(rgb >> 16) + "/" + Hex2(rgb >> 8) +
         "/" + Hex2(rgb);
  }
  return s + "\x1b\\";
}

std::string CursorColourSetting(std::string_view spec) {
  return "\x1b]12;" + std::string(spec) + "\x1b\\";
}

}  // namespace varquen::terminal
