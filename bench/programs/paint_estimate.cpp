// The fewest bytes a screen needs, for bench/run-paint: each file named on the command line
// holds the bytes a program wrote for its first paint; they are played into an 80x25 libvterm
// terminal and the screen it then shows is priced by the rule below. Prints one line per file:
// "FILE ESTIMATE CELLS_WRITTEN RUNS COLOUR_CHANGES ERASED_RUNS".
//
// The rule (the cells' minimum estimate): a terminal that erases in the background colour is
// brought from an unknown state to the screen by
//   1. one erase of the whole screen in the background most blank cells show:
//      ESC [ 0 ; <that background> m  ESC [ 2 J  (with the colour in its short form);
//   2. every other cell written as its character's UTF-8 bytes, except blanks in that
//      background which lie in gaps of 4 cells or more between written cells on a row, and
//      runs of blanks in another background that are shorter erased: ESC [ n X, then
//      ESC [ c G past them (nothing at the row's end), where that is fewer bytes than n;
//   3. one cursor movement before each run of written cells: CHA (ESC [ c G) after a gap on
//      the same row, else CUP (ESC [ r ; c H), both with their numbers as written;
//   4. one SGR where the look changes between one written cell and the next (the first run
//      starts from the erase's pen): ESC [ ... m with only the parts that change, colours in
//      the 16-colour short forms (30-37, 90-97, 40-47, 100-107, 39/49 for the default) and 1,
//      5, 7 or their 22, 25, 27 for bold, blink and reverse. A blank's foreground is free:
//      a space looks the same in any.
// Cursor modes, the alternate screen, synchronized updates and probes are not counted: the
// figure is what the cells themselves cost.
#include <vterm.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include <varquen/platform/cp437.h>

namespace {

constexpr int kRows = 25, kCols = 80;
constexpr int kShortestGap = 4;  // blanks of fewer cells are cheaper written than skipped

constexpr std::array<int, 16> kVga = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                      0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                      0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// A colour as a class the short SGR forms tell apart: -1 the default, 0-15 the nearest of the
// 16 (VGA order: 8-15 are the bright ones, written 9x / 10x).
struct CellLook {
  int fg = -1, bg = -1;
  bool bold = false, blink = false;
  bool operator==(const CellLook&) const = default;
};

struct Cell {
  std::string text;  // UTF-8; " " for an empty cell
  CellLook look;
  bool Blank() const { return text == " "; }
};

int Nearest16(int rgb) {
  int best = 0, bestDistance = 1 << 30;
  for (int i = 0; i < 16; ++i) {
    const int dr = ((rgb >> 16) & 255) - ((kVga[i] >> 16) & 255);
    const int dg = ((rgb >> 8) & 255) - ((kVga[i] >> 8) & 255);
    const int db = (rgb & 255) - (kVga[i] & 255);
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

class Screen {
 public:
  Screen() : vt_(vterm_new(kRows, kCols), &vterm_free) {
    vterm_set_utf8(vt_.get(), 1);
    screen_ = vterm_obtain_screen(vt_.get());
    vterm_screen_reset(screen_, 1);
  }
  void Feed(const std::string& bytes) { vterm_input_write(vt_.get(), bytes.data(), bytes.size()); }

  // 0-based; the second half of a wide character is an empty text.
  Cell At(int row, int col) const {
    VTermScreenCell c{};
    vterm_screen_get_cell(screen_, VTermPos{row, col}, &c);
    Cell cell;
    if (c.chars[0] == static_cast<std::uint32_t>(-1)) return cell;  // right half of a wide one
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && c.chars[i]; ++i)
      varquen::AppendUtf8(cell.text, c.chars[i]);
    if (cell.text.empty()) cell.text = " ";
    VTermColor fg = c.fg, bg = c.bg;
    if (c.attrs.reverse) std::swap(fg, bg);
    cell.look.fg = ColourClass(fg);
    cell.look.bg = ColourClass(bg);
    cell.look.bold = c.attrs.bold;
    cell.look.blink = c.attrs.blink;
    return cell;
  }

 private:
  int ColourClass(VTermColor colour) const {
    if (VTERM_COLOR_IS_DEFAULT_FG(&colour) || VTERM_COLOR_IS_DEFAULT_BG(&colour)) return -1;
    vterm_screen_convert_color_to_rgb(screen_, &colour);
    return Nearest16(colour.rgb.red << 16 | colour.rgb.green << 8 | colour.rgb.blue);
  }

  std::unique_ptr<VTerm, decltype(&vterm_free)> vt_;
  VTermScreen* screen_ = nullptr;
};

std::string ColourParam(int colour, bool background) {
  if (colour < 0) return background ? "49" : "39";
  const int ansi = (colour & 0b1010) | ((colour & 1) << 2) | ((colour & 4) >> 2);
  const int base = background ? (ansi < 8 ? 40 : 100) : (ansi < 8 ? 30 : 90);
  return std::to_string(base + (ansi & 7));
}

// The SGR changing `from` into `to` (nothing when equal); a blank ignores the foreground.
std::size_t SgrBytes(const CellLook& from, const CellLook& to, bool blank) {
  std::string params;
  const auto add = [&](const std::string& p) { params += (params.empty() ? "" : ";") + p; };
  if (from.bold != to.bold && !blank) add(to.bold ? "1" : "22");
  if (from.blink != to.blink && !blank) add(to.blink ? "5" : "25");
  if (from.fg != to.fg && !blank) add(ColourParam(to.fg, false));
  if (from.bg != to.bg) add(ColourParam(to.bg, true));
  return params.empty() ? 0 : params.size() + 3;
}

struct Estimate {
  std::size_t bytes = 0;
  int written = 0, runs = 0, changes = 0, erased = 0;
};

Estimate Price(const Screen& screen) {
  std::map<int, int> blanksPerBack;
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kCols; ++c) {
      const Cell cell = screen.At(r, c);
      if (cell.Blank()) ++blanksPerBack[cell.look.bg];
    }
  }
  int back = -1, most = -1;
  for (const auto& [bg, count] : blanksPerBack) {
    if (count > most) {
      back = bg;
      most = count;
    }
  }
  Estimate e;
  CellLook pen;
  pen.bg = back;
  const std::size_t reset = SgrBytes(CellLook{}, pen, true);
  e.bytes = (reset ? reset + 2 : 3) + 4;  // ESC [ 0 ; ... m (or ESC [ m), ESC [ 2 J
  const auto erased = [&](const Cell& cell) { return cell.Blank() && cell.look.bg == back; };
  for (int r = 0; r < kRows; ++r) {
    int lastWritten = -1;
    for (int c = 0; c < kCols; ++c) {
      const Cell cell = screen.At(r, c);
      if (cell.text.empty() || erased(cell)) continue;
      const bool skipGap = lastWritten < 0 || c - lastWritten - 1 >= kShortestGap;
      if (skipGap) {
        const std::string move = lastWritten < 0
                                     ? std::to_string(r + 1) + ";" + std::to_string(c + 1) + "H"
                                     : std::to_string(c + 1) + "G";
        e.bytes += 2 + move.size();
        ++e.runs;
      } else {
        for (int g = lastWritten + 1; g < c; ++g) {  // the short gap written as it shows
          const Cell gap = screen.At(r, g);
          if (const std::size_t sgr = SgrBytes(pen, gap.look, true)) {
            e.bytes += sgr;
            ++e.changes;
            pen.bg = gap.look.bg;
          }
          e.bytes += gap.text.size();
          ++e.written;
        }
      }
      if (const std::size_t sgr = SgrBytes(pen, cell.look, cell.Blank())) {
        e.bytes += sgr;
        ++e.changes;
        if (cell.Blank()) {
          pen.bg = cell.look.bg;
        } else {
          pen = cell.look;
        }
      }
      int run = 1;  // blanks of this cell's background from here on
      while (cell.Blank() && c + run < kCols && screen.At(r, c + run).Blank() &&
             screen.At(r, c + run).look.bg == cell.look.bg) {
        ++run;
      }
      const std::size_t erase = 3 + std::to_string(run).size() +
                                (c + run < kCols ? 3 + std::to_string(c + run + 1).size() : 0);
      if (cell.Blank() && erase < static_cast<std::size_t>(run)) {
        e.bytes += erase;  // ESC [ n X, then ESC [ c G past them (none at the row's end)
        ++e.erased;
        lastWritten = c + run - 1;
        c = lastWritten;
        continue;
      }
      e.bytes += cell.text.size();
      ++e.written;
      lastWritten = c;
    }
  }
  return e;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s CAPTURE...\n", argv[0]);
    return 2;
  }
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "%s: cannot be read\n", argv[i]);
      return 1;
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Screen screen;
    screen.Feed(bytes);
    const Estimate e = Price(screen);
    std::printf("%s %zu %d %d %d %d\n", argv[i], e.bytes, e.written, e.runs, e.changes, e.erased);
  }
  return 0;
}
