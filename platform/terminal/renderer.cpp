#include "platform/terminal/renderer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "platform/terminal/render_style.h"

namespace varquen::terminal {
namespace {

constexpr const char* kSyncBegin = "\x1b[?2026h";
constexpr const char* kSyncEnd = "\x1b[?2026l";
// A pull-down's highlight moving with its help line on the status line is about 170 bytes.
constexpr std::size_t kSmallFrameBytes = 256;
constexpr const char* kHideCursor = "\x1b[?25l";
constexpr const char* kShowCursor = "\x1b[?25h";
// Plain rendition, G0 = ASCII, cursor home, whole screen erased.
constexpr const char* kResetAndClear = "\x1b[m\x1b(B\x1b[H\x1b[2J";

// A rewritten gap costs at least a byte a cell and a move at most a few: longer gaps lose.
constexpr int kMaxGapRewrite = 8;

// Cursor shapes, as the numbers of DECSCUSR (steady) or of the Linux console's CSI ? n c.
constexpr int kBlock = 2, kUnderline = 4;
constexpr int kConsoleBlock = 6, kConsoleUnderline = 2;

// A shape covering at least the lower half of the cell reads as a block, a lower bar as an
// underline. A start line of 32 or more switches the cursor off, as the hardware does.
bool IsBlockShape(int start, int stop) { return start * 2 <= stop; }

int ShapeNumber(ColorDepth depth, int start, int stop) {
  bool block = IsBlockShape(start, stop);
  if (depth == ColorDepth::Linux8) return block ? kConsoleBlock : kConsoleUnderline;
  return block ? kBlock : kUnderline;
}

// The Linux console has its own cursor-shape sequence and does not know DECSCUSR.
std::string ShapeSequence(ColorDepth depth, int number) {
  if (depth == ColorDepth::Linux8) return "\x1b[?" + std::to_string(number) + "c";
  return "\x1b[" + std::to_string(number) + " q";
}

// OSC 12 with the colour as X11 colour specifications write it; a terminal that does not
// know it ignores it whole.
std::string CursorColourSequence(int color) {
  static constexpr char kHex[] = "0123456789abcdef";
  const int rgb = VgaRgb(color);
  std::string s = "\x1b]12;rgb:";
  for (int shift : {16, 8, 0}) {
    const int part = (rgb >> shift) & 0xFF;
    s += kHex[part >> 4];
    s += kHex[part & 15];
    if (shift) s += '/';
  }
  return s + "\x1b\\";
}
constexpr const char* kDefaultCursorColour = "\x1b]112\x1b\\";

// The parts of a look that decide how it is written, packed: a colour is -1 (the terminal's
// own) or up to 24 bits of RGB.
std::uint64_t LookKey(const Look& look) {
  const Pen& pen = look.pen;
  const auto colour = [](int value) { return static_cast<std::uint64_t>(value + 1) & 0x1FFFFFF; };
  const auto flag = [](bool on, int bit) { return on ? std::uint64_t{1} << bit : 0; };
  return colour(pen.fg) | colour(pen.bg) << 25 | flag(pen.bold, 50) | flag(pen.blink, 51) |
         flag(pen.reverse, 52) | flag(look.blank, 53) | flag(look.swappable, 54);
}

int ColorIndex(int fore, int back, bool blink) { return fore | back << 4 | (blink ? 256 : 0); }

}  // namespace

std::string SmallTerminalNotice(int cols, int rows) {
  return " Make this window at least 80x25: it is " + std::to_string(cols) + "x" +
         std::to_string(rows) + " ";
}

Renderer::Renderer(RenderOptions options) : options_(options) {
  BuildTables();
  term_.depth = options_.depth;
}

void Renderer::BuildTables() {
  for (int code = 0; code < 256; ++code) {
    glyphs_[code] = GlyphFor(options_.glyphs, static_cast<std::uint8_t>(code));
    glyphKeys_[code] = GlyphKey(options_.glyphs, static_cast<std::uint8_t>(code));
  }
  // Cells whose looks are equal share one index (the smallest), so a row compares looks by
  // number. Sorted by look, each run of equal looks starts with its smallest index.
  std::array<std::pair<std::uint64_t, std::uint16_t>, 512> byLook;
  for (int index = 0; index < 512; ++index) {
    looks_[index] = LookFor(options_.depth, index & 15, (index >> 4) & 15, index >= 256);
    byLook[index] = {LookKey(looks_[index]), static_cast<std::uint16_t>(index)};
  }
  std::sort(byLook.begin(), byLook.end());
  std::uint16_t first = 0;
  for (std::size_t i = 0; i < byLook.size(); ++i) {
    if (i == 0 || byLook[i].first != byLook[i - 1].first) first = byLook[i].second;
    sameLook_[byLook[i].second] = first;
  }
}

void Renderer::SetSize(int cols, int rows) {
  cols_ = std::max(cols, 1);
  rows_ = std::max(rows, 1);
  top_ = options_.centred && rows_ > kRows ? (rows_ - kRows) / 2 : 0;
  left_ = options_.centred && cols_ > kCols ? (cols_ - kCols) / 2 : 0;
  valid_ = false;
}

void Renderer::Invalidate() { valid_ = false; }

std::string Renderer::RestoreSequence() const {
  std::string s = "\x1b[0m\x1b(B" + ShapeSequence(options_.depth, 0) + kShowCursor;
  if (options_.cursorColour) s += kDefaultCursorColour;
  return s;
}

int Renderer::VisibleRows() const { return NoticeNeeded() ? std::min(kRows, rows_ - 1) : kRows; }

int Renderer::VisibleCols() const { return std::min(kCols, cols_ - left_); }

bool Renderer::Render(const Frame& frame, const PointerOverlay& pointer, std::string& out) {
  return Compose(frame, pointer, false, out);
}

bool Renderer::RenderLast(const Frame& frame, const PointerOverlay& pointer, std::string& out) {
  if (frame.cells) return Compose(frame, pointer, true, out);
  if (options_.synchronized) out += kSyncBegin;
  return options_.synchronized;
}

bool Renderer::Compose(const Frame& frame, const PointerOverlay& pointer, bool last,
                       std::string& out) {
  ComposeWanted(frame, pointer);
  std::string& body = body_;
  body.clear();
  if (!valid_) StartFullRepaint(body);
  for (int row = 1; row <= VisibleRows(); ++row) PaintRow(row, body);
  AppendAsciiCharset(term_, body);
  valid_ = true;

  // A small frame (a typed character, a moved highlight) reaches the terminal in one read and
  // is shown whole anyway: it goes out bare, without the synchronized-update brackets or a
  // hidden cursor, which would double its size.
  const bool drew = !body.empty();
  const bool small = body.size() <= kSmallFrameBytes;
  const bool wrap = options_.synchronized && (last || !small);
  const bool hideWhileDrawing = drew && !wrap && !small && cursor_ != CursorState::Hidden;
  if (hideWhileDrawing) cursor_ = CursorState::Hidden;
  std::string tail;
  PlaceCursor(frame, tail);
  if (!drew && tail.empty() && !last) return false;

  if (wrap) out += kSyncBegin;
  if (hideWhileDrawing) out += kHideCursor;
  out += body;
  out += tail;
  if (wrap && !last) out += kSyncEnd;
  return wrap;
}

void Renderer::ComposeWanted(const Frame& frame, const PointerOverlay& pointer) {
  int pointerIndex = -1;
  if (pointer.visible && pointer.row >= 1 && pointer.row <= kRows && pointer.col >= 1 &&
      pointer.col <= kCols) {
    pointerIndex = (pointer.row - 1) * kCols + pointer.col - 1;
  }
  for (int i = 0; i < kCells; ++i) {
    std::uint8_t code = frame.cells ? frame.cells[2 * i] : 0;
    std::uint8_t attr = frame.cells ? frame.cells[2 * i + 1] : 0;
    int fore = attr & 15, back = (attr >> 4) & 7;
    if (i == pointerIndex) std::swap(fore, back);  // the pointer shows the cell inverted
    std::uint16_t look = sameLook_[ColorIndex(fore, back, (attr & 0x80) != 0)];
    if (looks_[look].blank) code = ' ';
    wantedCode_[i] = code;
    wanted_[i] = ShownCell{glyphKeys_[code], look};
  }
}

void Renderer::StartFullRepaint(std::string& body) {
  body += kResetAndClear;
  term_ = TermState{};
  term_.depth = options_.depth;
  term_.cols = cols_ - left_;
  term_.top = top_;
  term_.left = left_;
  // The erase left the cursor in the terminal's top-left cell, which is the screen's only
  // when the screen sits there.
  term_.row = top_ == 0 ? 1 : 0;
  term_.col = left_ == 0 ? 1 : 0;
  shown_.fill(ShownCell{});
  cursor_ = CursorState::Unknown;
  cursorShape_ = 0;
  cursorColour_ = -1;
  if (NoticeNeeded()) DrawNotice(body);
}

void Renderer::DrawNotice(std::string& body) {
  std::string text = SmallTerminalNotice(cols_, rows_);
  text.resize(std::min<std::size_t>(text.size(), static_cast<std::size_t>(cols_ - left_)));
  Look look;
  look.pen.reverse = true;
  AppendMove(term_, rows_ - top_, 1, body);  // the terminal's last row
  for (char c : text) AppendCell(term_, glyphs_[static_cast<std::uint8_t>(c)], look, body);
}

void Renderer::PaintRow(int row, std::string& body) {
  int base = (row - 1) * kCols;
  for (int col = 1; col <= VisibleCols(); ++col) {
    if (wanted_[base + col - 1] == shown_[base + col - 1]) continue;
    ReachCell(row, col, body);
    WriteWanted(row, col, body);
  }
}

// Gets the cursor to (row, col): by a movement, or by rewriting the unchanged cells between
// the cursor and the target when that is shorter.
void Renderer::ReachCell(int row, int col, std::string& body) {
  int from = term_.col;
  if (term_.row == row && from > 0 && from < col && col - from <= kMaxGapRewrite) {
    int base = (row - 1) * kCols - 1;
    TermState viaGap = term_;
    std::string gap;
    for (int c = from; c <= col; ++c) AppendWanted(viaGap, base + c, gap);
    TermState viaMove = term_;
    std::string move;
    AppendMove(viaMove, row, col, move);
    AppendWanted(viaMove, base + col, move);
    if (gap.size() < move.size()) {
      for (int c = from; c < col; ++c) WriteWanted(row, c, body);
      return;
    }
  }
  AppendMove(term_, row, col, body);
}

void Renderer::WriteWanted(int row, int col, std::string& body) {
  int index = (row - 1) * kCols + col - 1;
  AppendWanted(term_, index, body);
  shown_[index] = wanted_[index];
}

void Renderer::AppendWanted(TermState& term, int index, std::string& out) const {
  AppendCell(term, glyphs_[wantedCode_[index]], looks_[wanted_[index].look], out);
}

// The cursor goes back to its place and shape, or stays hidden; nothing changes on the
// terminal while it is hidden.
void Renderer::PlaceCursor(const Frame& frame, std::string& tail) {
  bool visible = frame.cursorVisible && frame.cursorStart < 32 && frame.cursorRow >= 1 &&
                 frame.cursorRow <= VisibleRows() && frame.cursorCol >= 1 &&
                 frame.cursorCol <= VisibleCols();
  if (!visible) {
    if (cursor_ != CursorState::Hidden) tail += kHideCursor;
    cursor_ = CursorState::Hidden;
    return;
  }
  AppendMove(term_, frame.cursorRow, frame.cursorCol, tail);
  int shape = ShapeNumber(options_.depth, frame.cursorStart, frame.cursorStop);
  if (shape != cursorShape_) tail += ShapeSequence(options_.depth, shape);
  cursorShape_ = shape;
  if (options_.cursorColour) ColourCursor(frame, tail);
  if (cursor_ != CursorState::Shown) tail += kShowCursor;
  cursor_ = CursorState::Shown;
}

// The cursor takes the foreground colour of the cell under it, written only when it changes.
void Renderer::ColourCursor(const Frame& frame, std::string& tail) {
  const int index = (frame.cursorRow - 1) * kCols + frame.cursorCol - 1;
  const int fore = frame.cells ? frame.cells[2 * index + 1] & 15 : 7;
  if (fore == cursorColour_) return;
  tail += CursorColourSequence(fore);
  cursorColour_ = fore;
}

}  // namespace varquen::terminal
