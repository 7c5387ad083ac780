/*
 * Finds the compiled terminfo entry named by TERM on disk and picks the colour count and the
 * background-erase flag out of its raw bytes. TerminfoEntry checks the name, walks the search
 * directories and returns the first file that has content; the two FromEntry parsers take those
 * bytes and check the header for themselves, so they can be called in either order. Nothing is
 * cached, so TerminfoColors reads the environment and the files again at each call. Failure
 * travels as a value: an empty entry is shorter than the 12-byte header, which the parsers turn
 * into -1 or false.
 */
#include "platform/terminal/terminfo.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace varquen::terminal {
namespace {

constexpr int kLegacyMagic = 0432;     // 16-bit numbers
constexpr int kExtendedMagic = 01036;  // 32-bit numbers
constexpr int kMaxColorsIndex = 13;
constexpr int kBackColorEraseIndex = 28;  // bce, among the booleans
constexpr std::size_t kMaxEntrySize = 1 << 16;

// Little-endian and sign-extended: the bytes ff ff give -1, the mark of an absent number. The
// caller makes sure that at + 1 is inside `s`.
int Short(std::string_view s, std::size_t at) {
  const auto lo = static_cast<unsigned char>(s[at]);
  const auto hi = static_cast<unsigned char>(s[at + 1]);
  return static_cast<std::int16_t>(lo | (hi << 8));
}

int Long(std::string_view s, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
  return static_cast<std::int32_t>(v);
}

// The name becomes part of a path: refusing '/' and a leading dot keeps it inside the directory
// searched.
bool PlainEntryName(std::string_view term) {
  if (term.empty() || term.size() > 128 || term.front() == '.') return false;
  for (char c : term) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '_' || c == '.' || c == '+';
    if (!ok) return false;
  }
  return true;
}

std::vector<std::string> SearchDirectories(const EnvLookup& env) {
  std::vector<std::string> dirs;
  if (auto t = env("TERMINFO"); t && !t->empty()) dirs.push_back(*t);
  if (auto home = env("HOME"); home && !home->empty()) dirs.push_back(*home + "/.terminfo");
  if (auto list = env("TERMINFO_DIRS"); list && !list->empty()) {
    std::string_view rest = *list;
    while (!rest.empty()) {
      const auto colon = rest.find(':');
      const auto part = rest.substr(0, colon);
      // Empty parts are skipped: "a::b" gives a and b.
      if (!part.empty()) dirs.emplace_back(part);
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
  }
  for (const char* d : {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"})
    dirs.emplace_back(d);
  return dirs;
}

std::string ReadSmallFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::string data;
  char buffer[4096];
  // The last read usually comes up short and fails the stream, yet gcount still says how many
  // bytes it brought.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    data.append(buffer, static_cast<std::size_t>(in.gcount()));
    // An oversized file counts as absent, so the search goes on to the next directory.
    if (data.size() > kMaxEntrySize) return {};
  }
  return data;
}

}  // namespace

int TerminfoColorsFromEntry(std::string_view e) {
  if (e.size() < 12) return -1;
  const int magic = Short(e, 0);
  if (magic != kLegacyMagic && magic != kExtendedMagic) return -1;
  const int nameSize = Short(e, 2), boolCount = Short(e, 4), numCount = Short(e, 6);
  if (nameSize < 0 || boolCount < 0 || numCount <= kMaxColorsIndex) return -1;
  // With 20 bytes of names and 37 booleans the numbers would start at 69, so they start at 70;
  // 16-bit number 13 is then at 70 + 26 = 96.
  std::size_t at = 12 + static_cast<std::size_t>(nameSize) + static_cast<std::size_t>(boolCount);
  if (at % 2 != 0) ++at;  // numbers start on an even byte
  const std::size_t width = magic == kExtendedMagic ? 4 : 2;
  at += width * kMaxColorsIndex;
  if (at + width > e.size()) return -1;
  const int colors = width == 4 ? Long(e, at) : Short(e, at);
  return colors >= 0 ? colors : -1;
}

bool TerminfoBackColorEraseFromEntry(std::string_view e) {
  if (e.size() < 12) return false;
  const int magic = Short(e, 0);
  if (magic != kLegacyMagic && magic != kExtendedMagic) return false;
  const int nameSize = Short(e, 2), boolCount = Short(e, 4);
  if (nameSize < 0 || boolCount <= kBackColorEraseIndex) return false;
  const std::size_t at = 12 + static_cast<std::size_t>(nameSize) + kBackColorEraseIndex;
  return at < e.size() && e[at] == 1;
}

int TerminfoColors(const EnvLookup& env) { return TerminfoColorsFromEntry(TerminfoEntry(env)); }

std::string TerminfoEntry(const EnvLookup& env) {
  const auto term = env("TERM");
  if (!term || !PlainEntryName(*term)) return {};
  const std::string& name = *term;
  static constexpr char kHex[] = "0123456789abcdef";
  const auto first = static_cast<unsigned char>(name[0]);
  const std::string letterDir = std::string(1, name[0]);
  // Some databases name the directory by the letter's code: "xterm" is under "x" or "78".
  const std::string hexDir = {kHex[first >> 4], kHex[first & 15]};
  for (const std::string& dir : SearchDirectories(env)) {
    for (const std::string& sub : {letterDir, hexDir}) {
      const std::string entry = ReadSmallFile(dir + "/" + sub + "/" + name);
      if (!entry.empty()) return entry;
    }
  }
  return {};
}

}  // namespace varquen::terminal
