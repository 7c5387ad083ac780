#include "platform/terminal/render_writer.h"

namespace varquen::terminal {
namespace {

std::string Csi(int n, char final, int omitWhen) {
  std::string seq = "\x1b[";
  if (n != omitWhen) seq += std::to_string(n);
  seq += final;
  return seq;
}

const std::string& Shorter(const std::string& a, const std::string& b) {
  return b.size() < a.size() ? b : a;
}

// Within one row: CR or CHA absolute; CUF, CUB or backspaces relative when the column is known.
// `offset` is the screen's first column's offset in the terminal.
std::string HorizontalMove(int from, int to, int offset) {
  if (from == to) return {};
  std::string best = to + offset == 1 ? std::string("\r") : Csi(to + offset, 'G', 1);
  if (from == 0) return best;
  if (to > from) return Shorter(best, Csi(to - from, 'C', 1));
  std::string left = Shorter(Csi(from - to, 'D', 1), std::string(from - to, '\b'));
  return Shorter(best, left);
}

std::string CursorPosition(int row, int col) {
  std::string seq = "\x1b[";
  if (row != 1 || col != 1) seq += std::to_string(row);
  if (col != 1) seq += ';' + std::to_string(col);
  seq += 'H';
  return seq;
}

// Past the terminal's last column the cursor's column is no longer known.
void AdvanceCursor(TermState& term, int columns) {
  if (term.col != 0) term.col = term.col + columns <= term.cols ? term.col + columns : 0;
}

}  // namespace

std::string MoveSequence(const TermState& term, int row, int col) {
  if (term.row == row) return HorizontalMove(term.col, col, term.left);
  std::string best = CursorPosition(row + term.top, col + term.left);
  if (term.row == 0) return best;
  std::string vertical = row > term.row ? Csi(row - term.row, 'B', 1) : Csi(term.row - row, 'A', 1);
  best = Shorter(best, vertical + HorizontalMove(term.col, col, term.left));
  // One row down: LF, never at the screen's last row, so it cannot scroll. A terminal in
  // newline mode also returns the carriage with it, so the column is then set absolutely.
  if (row == term.row + 1) best = Shorter(best, "\n" + HorizontalMove(0, col, term.left));
  return best;
}

void AppendMove(TermState& term, int row, int col, std::string& out) {
  if (term.row == row && term.col == col) return;  // the next cell of a row: most of them
  out += MoveSequence(term, row, col);
  term.row = row;
  term.col = col;
}

void AppendCell(TermState& term, const GlyphOut& glyph, const Look& look, std::string& out) {
  term.pen = AppendLook(term.depth, term.pen, look, out);
  if (glyph.charset != Charset::Any && glyph.charset != term.charset) {
    out += glyph.charset == Charset::DecGraphics ? "\x1b(0" : "\x1b(B";
    term.charset = glyph.charset;
  }
  out += glyph.Text();
  AdvanceCursor(term, 1);
}

void AppendText(TermState& term, std::string_view utf8, int columns, const Look& look,
                std::string& out) {
  term.pen = AppendLook(term.depth, term.pen, look, out);
  AppendAsciiCharset(term, out);
  out += utf8;
  AdvanceCursor(term, columns);
}

void AppendAsciiCharset(TermState& term, std::string& out) {
  if (term.charset == Charset::Ascii) return;
  out += "\x1b(B";
  term.charset = Charset::Ascii;
}

}  // namespace varquen::terminal
