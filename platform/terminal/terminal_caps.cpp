/*
 * Chooses colour depth, glyphs, synchronized updates and cursor colour from environment variables
 * and a terminfo colour count. Variables are read through the EnvLookup passed in, so a caller can
 * hide or replace one by wrapping the lookup. The depth is settled before the cursor colour, which
 * depends on it.
 */
#include "platform/terminal/terminal_caps.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace varquen::terminal {
namespace {

std::string Lower(std::string text) {
  // The lambda takes unsigned char because std::tolower is undefined for negative values other
  // than EOF.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool IsLinuxConsole(const std::string& term) { return term == "linux"; }

// The first match wins, so the order matters: NO_COLOR=1 with COLORTERM=truecolor gives
// Monochrome.
ColorDepth DetectDepth(const EnvLookup& env, const std::string& term, int terminfoColors) {
  if (NonEmpty(env, "NO_COLOR")) return ColorDepth::Monochrome;
  std::string colorterm = Lower(NonEmpty(env, "COLORTERM").value_or(""));
  if (colorterm == "truecolor" || colorterm == "24bit") return ColorDepth::TrueColor;
  if (IsLinuxConsole(term)) return ColorDepth::Linux8;
  // Terminfo's direct-colour entries count 2^24 colours.
  if (terminfoColors >= (1 << 24)) return ColorDepth::TrueColor;
  // An unknown count of -1 fails both comparisons, leaving the name to decide: screen-256color
  // still gives Palette256.
  if (terminfoColors >= 256 || Lower(term).find("256color") != std::string::npos) {
    return ColorDepth::Palette256;
  }
  // xterm itself (it sets XTERM_VERSION) has 256 colours whatever its TERM entry says; its
  // plain "xterm" entry counts 8, and there its white and light grey are hard to tell apart.
  if (NonEmpty(env, "XTERM_VERSION") && Lower(term).starts_with("xterm")) {
    return ColorDepth::Palette256;
  }
  return ColorDepth::Ansi16;
}

bool UsesUtf8(const EnvLookup& env) {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    std::optional<std::string> locale = NonEmpty(env, name);
    if (!locale) continue;
    std::string lower = Lower(*locale);
    // The first variable with a value decides alone: LC_ALL=C gives false even when LANG is
    // en_US.UTF-8.
    return lower.find("utf-8") != std::string::npos || lower.find("utf8") != std::string::npos;
  }
  return false;
}

bool WantsSynchronized(const EnvLookup& env, const std::string& term) {
  std::optional<std::string> setting = NonEmpty(env, "VARQUEN_SYNC");
  // An unset variable equals neither string, and a value other than 0 or 1 also falls through to
  // the TERM check.
  if (setting == "0") return false;
  if (setting == "1") return true;
  return !IsLinuxConsole(term);
}

}  // namespace

std::optional<std::string> NonEmpty(const EnvLookup& env, const char* name) {
  std::optional<std::string> value = env(name);
  if (value && value->empty()) return std::nullopt;
  return value;
}

EnvLookup ProcessEnvironment() {
  return [](const char* name) -> std::optional<std::string> {
    // The text is copied into a string at once, as a later change to the environment may
    // invalidate getenv's pointer.
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
  };
}

RenderOptions DetectRenderOptions(const EnvLookup& env, int terminfoColors) {
  std::string term = NonEmpty(env, "TERM").value_or("");
  RenderOptions options;
  options.depth = DetectDepth(env, term, terminfoColors);
  options.glyphs = UsesUtf8(env) ? GlyphSet::Unicode : GlyphSet::DecGraphics;
  options.synchronized = WantsSynchronized(env, term);
  // Not without colours, and not on the Linux console, which would print an OSC's text.
  options.cursorColour =
      options.depth != ColorDepth::Monochrome && options.depth != ColorDepth::Linux8;
  return options;
}

}  // namespace varquen::terminal
