// The fewest bytes a screen needs, for bench/run-paint: each file named on the command line
// holds the bytes a program wrote for its first paint; they are played into an 80x25 libvterm
// terminal and the screen it then shows is priced by the rule below. Prints one line per file:
// "FILE ESTIMATE CELLS_WRITTEN RUNS COLOUR_CHANGES ERASED_RUNS".
//
// The rule (the cells' minimum estimate): a terminal that erases in the background colour is
// brought from an unknown state to the screen by
//   1. one erase of the whole screen in the background most blank cells show:
//      ESC [ 0 ; <that background> m  ESC [ 2 J;
//   2. every other cell written as its character's UTF-8 bytes, except blanks in that
//      background which lie in gaps of 4 cells or more between written cells on a row, and
//      runs of blanks in another background that are shorter erased: ESC [ n X, then the
//      move past them (nothing at the row's end), where that is fewer bytes than n;
//   3. one cursor movement before each run of written cells, the shortest from where the
//      cursor is (nowhere known after the erase of the screen, nor past the last column):
//      CR, CHA (ESC [ c G), CUF/CUB (ESC [ n C / D) or backspaces on the same row; CUP
//      (ESC [ r ; c H, a 1 left out), CUU/CUD and a column move, or one row down LF and CR
//      or CHA (in newline mode LF also returns the carriage, so the column after it is set
//      absolutely). Numbers of 1 are left out;
//   4. one SGR where the look changes between one written cell and the next (the first run
//      starts from the erase's pen): ESC [ ... m with only the parts that change, or a reset
//      (0) and the parts the new pen has, whichever is shorter; 1, 5, 7 and their 22, 25, 27
//      for bold, blink and reverse video, under which a look may be had with its colours
//      exchanged (not for an erase, which erases in the background as set). A blank's
//      foreground, bold and blink are free: a space looks the same in any. The colours are priced
//      in the shortest form that shows them on the terminal the program ran on, since a shorter one
//      would show other cells:
//        --palette=vga (the terminal's 16 palette colours are known to be the VGA's): the
//          16-colour forms 30-37, 90-97, 40-47, 100-107;
//        --palette=unknown (the default: the palette was not told, as in an xterm-256color
//          pty that does not answer its query): the 16 forms would show whatever the user's
//          palette holds, so each colour is priced as the 256-colour index of its nearest
//          fixed entry (38;5;n / 48;5;n, n from 16 to 255), the shortest form that shows it
//          there; 39/49 for the default in both.
// Cursor modes, the alternate screen, synchronized updates and probes are not counted: the
// figure is what the cells themselves cost.
#include <vterm.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <string_view>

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

enum class Palette { Vga, Unknown };

// The entry of the xterm 256-colour palette's fixed part (the 6x6x6 cube and the grey ramp,
// 16-255) nearest to 0xRRGGBB.
int Nearest256(int rgb) {
  constexpr std::array<int, 6> kLevels = {0, 95, 135, 175, 215, 255};
  const auto entry = [&](int index) {
    if (index >= 232) return (8 + 10 * (index - 232)) * 0x010101;
    const int i = index - 16;
    return kLevels[i / 36] << 16 | kLevels[i / 6 % 6] << 8 | kLevels[i % 6];
  };
  int best = 16, bestDistance = 1 << 30;
  for (int index = 16; index < 256; ++index) {
    const int e = entry(index);
    const int dr = ((rgb >> 16) & 255) - ((e >> 16) & 255);
    const int dg = ((rgb >> 8) & 255) - ((e >> 8) & 255);
    const int db = (rgb & 255) - (e & 255);
    if (dr * dr + dg * dg + db * db < bestDistance) {
      best = index;
      bestDistance = dr * dr + dg * dg + db * db;
    }
  }
  return best;
}

std::string ColourParam(Palette palette, int colour, bool background) {
  if (colour < 0) return background ? "49" : "39";
  if (palette == Palette::Unknown) {
    return (background ? "48;5;" : "38;5;") + std::to_string(Nearest256(kVga[colour]));
  }
  const int ansi = (colour & 0b1010) | ((colour & 1) << 2) | ((colour & 4) >> 2);
  const int base = background ? (ansi < 8 ? 40 : 100) : (ansi < 8 ? 30 : 90);
  return std::to_string(base + (ansi & 7));
}

// The terminal's rendition: under reverse video it shows `bg` as the foreground and `fg` as
// the background.
struct Pen {
  int fg = -1, bg = -1;
  bool bold = false, blink = false, reverse = false;
  bool operator==(const Pen&) const = default;
};

std::string ChangeParams(Palette palette, const Pen& from, const Pen& to) {
  std::string params;
  const auto add = [&](const std::string& p) { params += (params.empty() ? "" : ";") + p; };
  if (from.bold != to.bold) add(to.bold ? "1" : "22");
  if (from.blink != to.blink) add(to.blink ? "5" : "25");
  if (from.reverse != to.reverse) add(to.reverse ? "7" : "27");
  if (from.fg != to.fg) add(ColourParam(palette, to.fg, false));
  if (from.bg != to.bg) add(ColourParam(palette, to.bg, true));
  return params;
}

// The bytes of the shortest SGR taking `pen` to one that shows `to` (0 when it does already):
// its parts that change, or a reset and the parts the new pen has; directly or with fore and
// back exchanged under reverse video (not for an erase, which erases in the background as
// set); a blank keeps the pen's foreground, bold and blink, which do not show on it.
std::size_t SgrBytes(Palette palette, Pen& pen, const CellLook& to, bool blank,
                     bool reverseAllowed = true) {
  std::size_t best = 0;
  Pen chosen;
  for (const bool reverse : {false, true}) {
    if (reverse && !reverseAllowed) continue;
    Pen candidate{pen.fg, pen.bg, blank ? pen.bold : to.bold, blank ? pen.blink : to.blink,
                  reverse};
    (reverse ? candidate.fg : candidate.bg) = to.bg;
    if (!blank) (reverse ? candidate.bg : candidate.fg) = to.fg;
    if (candidate == pen) return 0;
    const std::size_t change = ChangeParams(palette, pen, candidate).size() + 3;
    const std::string fromReset = ChangeParams(palette, Pen{}, candidate);
    const std::size_t reset = fromReset.empty() ? 3 : fromReset.size() + 5;  // ESC [ 0 ; ... m
    const std::size_t bytes = std::min(change, reset);
    if (best == 0 || bytes < best) {
      best = bytes;
      chosen = candidate;
    }
  }
  pen = chosen;
  return best;
}

std::string Csi(int n, char final) { return "\x1b[" + (n == 1 ? "" : std::to_string(n)) + final; }

// Within a row, to column `to` (1-based) from `from` (0: not known): CR or CHA, or CUF, CUB or
// backspaces where the column is known.
std::size_t ColumnMove(int from, int to) {
  if (from == to) return 0;
  std::size_t best = to == 1 ? 1 : Csi(to, 'G').size();
  if (from > 0 && to > from) best = std::min(best, Csi(to - from, 'C').size());
  if (from > to) best = std::min({best, Csi(from - to, 'D').size(), std::size_t(from - to)});
  return best;
}

// The shortest movement from (fromRow, fromCol) to (row, col), 1-based, 0 where not known:
// CUP with its defaults left out; CUU/CUD and a column move; one row down LF and an absolute
// column (a terminal in newline mode returns the carriage with LF).
std::size_t MoveBytes(int fromRow, int fromCol, int row, int col) {
  if (fromRow == row) return ColumnMove(fromCol, col);
  const std::string cup = row == 1 && col == 1 ? "" : std::to_string(row);
  std::size_t best = 3 + cup.size() + (col == 1 ? 0 : 1 + std::to_string(col).size());
  if (fromRow == 0) return best;
  const std::size_t vertical = Csi(std::abs(row - fromRow), row > fromRow ? 'B' : 'A').size();
  best = std::min(best, vertical + ColumnMove(fromCol, col));
  if (row == fromRow + 1) best = std::min(best, 1 + ColumnMove(0, col));
  return best;
}

struct Estimate {
  std::size_t bytes = 0;
  int written = 0, runs = 0, changes = 0, erased = 0;
};

Estimate Price(const Screen& screen, Palette palette) {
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
  Pen pen;
  pen.bg = back;
  const std::string clearPen = ChangeParams(palette, Pen{}, pen);
  e.bytes = (clearPen.empty() ? 3 : clearPen.size() + 5) + 4;  // ESC [ 0 ; ... m, ESC [ 2 J
  const auto erased = [&](const Cell& cell) { return cell.Blank() && cell.look.bg == back; };
  const auto lookChange = [&](const Cell& cell) {
    if (const std::size_t sgr = SgrBytes(palette, pen, cell.look, cell.Blank())) {
      e.bytes += sgr;
      ++e.changes;
    }
  };
  int cursorRow = 0, cursorCol = 0;  // 1-based, 0: not known (the erase leaves it anywhere)
  for (int r = 0; r < kRows; ++r) {
    int lastWritten = -1;
    for (int c = 0; c < kCols; ++c) {
      const Cell cell = screen.At(r, c);
      if (cell.text.empty() || erased(cell)) continue;
      const bool skipGap = lastWritten < 0 || c - lastWritten - 1 >= kShortestGap;
      if (skipGap) {
        e.bytes += MoveBytes(cursorRow, cursorCol, r + 1, c + 1);
        ++e.runs;
      } else {
        for (int g = lastWritten + 1; g < c; ++g) {  // the short gap written as it shows
          const Cell gap = screen.At(r, g);
          lookChange(gap);
          e.bytes += gap.text.size();
          ++e.written;
        }
      }
      int run = 1;  // blanks of this cell's background from here on
      while (cell.Blank() && c + run < kCols && screen.At(r, c + run).Blank() &&
             screen.At(r, c + run).look.bg == cell.look.bg) {
        ++run;
      }
      if (cell.Blank()) {
        // ESC [ n X, then a move past them (none at the row's end), in a pen without
        // reverse video; where that is fewer bytes than writing the blanks.
        Pen erasing = pen, writing = pen;
        const std::size_t erase = SgrBytes(palette, erasing, cell.look, true, false) +
                                  Csi(run, 'X').size() +
                                  (c + run < kCols ? ColumnMove(c + 1, c + run + 1) : 0);
        if (erase < SgrBytes(palette, writing, cell.look, true) + static_cast<std::size_t>(run)) {
          e.changes += erasing == pen ? 0 : 1;
          pen = erasing;
          e.bytes += erase;
          ++e.erased;
          lastWritten = c + run - 1;
          c = lastWritten;
          cursorRow = r + 1;  // past the erased cells, or where the erase began at the end
          cursorCol = c + 1 < kCols ? c + 2 : c + 2 - run;
          continue;
        }
      }
      lookChange(cell);
      e.bytes += cell.text.size();
      ++e.written;
      lastWritten = c;
      const int columns = c + 1 < kCols && screen.At(r, c + 1).text.empty() ? 2 : 1;
      cursorRow = r + 1;
      cursorCol = c + columns + 1 <= kCols ? c + columns + 1 : 0;  // past the last: not known
    }
  }
  return e;
}

}  // namespace

int main(int argc, char** argv) {
  Palette palette = Palette::Unknown;
  int first = 1;
  if (argc > 1 && std::string_view(argv[1]).starts_with("--palette=")) {
    const std::string_view kind = std::string_view(argv[1]).substr(10);
    if (kind != "vga" && kind != "unknown") {
      std::fprintf(stderr, "%s: --palette is vga or unknown\n", argv[0]);
      return 2;
    }
    palette = kind == "vga" ? Palette::Vga : Palette::Unknown;
    first = 2;
  }
  if (argc <= first) {
    std::fprintf(stderr, "usage: %s [--palette=vga|unknown] CAPTURE...\n", argv[0]);
    return 2;
  }
  for (int i = first; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "%s: cannot be read\n", argv[i]);
      return 1;
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Screen screen;
    screen.Feed(bytes);
    const Estimate e = Price(screen, palette);
    std::printf("%s %zu %d %d %d %d\n", argv[i], e.bytes, e.written, e.runs, e.changes, e.erased);
  }
  return 0;
}
