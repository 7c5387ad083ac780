#include "platform/terminal/renderer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <utility>

#include <varquen/platform/cp437.h>

#include "platform/terminal/render_style.h"

namespace varquen::terminal {
namespace {

constexpr const char* kSyncBegin = "\x1b[?2026h";
constexpr const char* kSyncEnd = "\x1b[?2026l";
// A pull-down's highlight moving with its help line on the status line is about 170 bytes.
constexpr std::size_t kSmallFrameBytes = 256;
// The kernel hands a write of up to this many bytes to the terminal's side of the pty at once.
constexpr std::size_t kOneReadBytes = 2048;
constexpr const char* kHideCursor = "\x1b[?25l";
constexpr const char* kShowCursor = "\x1b[?25h";
// G0 = ASCII; then the whole screen erased (the cursor stays where it was).
constexpr const char* kAsciiSet = "\x1b(B";
constexpr const char* kEraseScreen = "\x1b[2J";
constexpr const char* kEraseLineEnd = "\x1b[K";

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

// OSC 12 with the colour in the X11 form rgb:RRRR/GGGG/BBBB; a terminal that does not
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
         flag(pen.reverse, 52) | flag(look.blank, 53) | flag(look.swappable, 54) |
         flag(look.anyFore, 55);
}

// A look's index: the colours, blink, and whether the glyph is a blank (kBlankLook).
constexpr int kBlankLook = 512;
int ColorIndex(int fore, int back, bool blink) { return fore | back << 4 | (blink ? 256 : 0); }

}  // namespace

std::string SmallTerminalNotice(int cols, int rows) {
  return " Make this window at least 80x25: it is " + std::to_string(cols) + "x" +
         std::to_string(rows) + " ";
}

Renderer::Renderer(RenderOptions options) : options_(options), depth_(WrittenDepth(options)) {
  BuildTables();
  term_.depth = depth_;
}

void Renderer::BuildTables() {
  for (int code = 0; code < 256; ++code) {
    glyphs_[code] = GlyphFor(options_.glyphs, static_cast<std::uint8_t>(code));
    glyphKeys_[code] = GlyphKey(options_.glyphs, static_cast<std::uint8_t>(code));
  }
  // Cells whose looks are equal share one index (the smallest), so a row compares looks by
  // number. Sorted by look, each run of equal looks starts with its smallest index.
  // A blank's foreground never shows where both colours are explicit: its look keeps only
  // the background, so blanks differing in foreground alone share one look.
  std::array<std::pair<std::uint64_t, std::uint16_t>, kLooks> byLook;
  for (int index = 0; index < kLooks; ++index) {
    Look look =
        LookFor(depth_, index & 15, (index >> 4) & 15, (index & 256) != 0, options_.vgaPalette);
    if ((index & kBlankLook) && look.swappable) {
      look.anyFore = true;
      look.pen.fg = look.pen.bg;
    }
    looks_[index] = look;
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

bool Renderer::SetOptions(const RenderOptions& options) {
  const bool looksChange = options.depth != options_.depth ||
                           options.vgaPalette != options_.vgaPalette ||
                           options.glyphs != options_.glyphs || options.centred != options_.centred;
  // A palette learnt to be the VGA's where the colours already go out exact (true colour) or
  // as their nearest 256-colour entries changes only the forms they are written in: not worth
  // a repaint of the whole screen, so the short forms wait for the next one.
  const bool formsOnly =
      valid_ && options.vgaPalette && !options_.vgaPalette && options.depth == options_.depth &&
      options.glyphs == options_.glyphs && options.centred == options_.centred &&
      (options.depth == ColorDepth::TrueColor || options.depth == ColorDepth::Palette256);
  options_ = options;
  if (!looksChange) return false;
  formsWaiting_ = formsOnly;
  if (formsOnly) return false;
  depth_ = WrittenDepth(options_);
  BuildTables();
  SetSize(cols_, rows_);  // the placement, and a full repaint
  return true;
}

void Renderer::SetCursorToGiveBack(std::optional<int> shape, std::string colourSetting) {
  givenShape_ = shape;
  givenColour_ = std::move(colourSetting);
}

std::string Renderer::RestoreSequence() const {
  std::string s = "\x1b[0m\x1b(B";
  if (options_.cursorShape) s += ShapeSequence(options_.depth, givenShape_.value_or(0));
  s += kShowCursor;
  if (options_.cursorColour) s += kDefaultCursorColour + givenColour_;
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
  if (formsWaiting_ && !valid_) {  // a full repaint: the forms the options call for
    formsWaiting_ = false;
    depth_ = WrittenDepth(options_);
    BuildTables();
  }
  ComposeWanted(frame, pointer);
  std::string& body = body_;
  body.clear();
  if (!valid_) StartFullRepaint(body);
  for (int row = 1; row <= VisibleRows(); ++row) PaintRow(row, body);
  AppendAsciiCharset(term_, body);
  valid_ = true;

  // A small frame (a typed character, a moved highlight) reaches the terminal in one read and
  // is shown whole anyway: it goes out bare, without the synchronized-update brackets or a
  // hidden cursor, which would double its size. So does a first frame on the screen the
  // terminal has just blanked, written in one piece: were it shown before its end, it would
  // show only cells not drawn yet, never a mix of two frames.
  const bool drew = !body.empty();
  const bool overBlank = std::exchange(blankScreen_, false) && body.size() <= kOneReadBytes;
  const bool small = body.size() <= kSmallFrameBytes || overBlank;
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
    const int colours = ColorIndex(fore, back, (attr & 0x80) != 0);
    std::uint16_t look = sameLook_[colours];
    const bool hidden = looks_[look].blank;
    if (hidden) code = ' ';
    kinds_[i] = hidden ? CellKind::Byte : KindOf(frame, i);
    wantedCode_[i] = code;
    switch (kinds_[i]) {
      case CellKind::Byte:
        if (glyphKeys_[code] == glyphKeys_[' ']) look = sameLook_[colours | kBlankLook];
        wanted_[i] = ShownCell{glyphKeys_[code], 0, look};
        break;
      case CellKind::RightHalf:  // shown in the pen of its left half
        wanted_[i] = ShownCell{kWideRightHalf, 0, wanted_[i - 1].look};
        break;
      default: wanted_[i] = ShownCell{frame.text[i].ch, frame.text[i].mark, look};
    }
  }
}

// A cell's record is shown where the terminal takes UTF-8; a wide character only whole, with
// both its cells on the screen. A record that lost its other half shows the cell's byte.
Renderer::CellKind Renderer::KindOf(const Frame& frame, int index) const {
  if (!frame.text || options_.glyphs != GlyphSet::Unicode) return CellKind::Byte;
  const char32_t ch = frame.text[index].ch;
  if (ch == 0) return CellKind::Byte;
  const int col = index % kCols + 1;
  if (ch == kWideRightHalf) {
    return col > 1 && kinds_[index - 1] == CellKind::Wide ? CellKind::RightHalf : CellKind::Byte;
  }
  if (CharacterColumns(ch) != 2) return CellKind::Text;
  const bool whole = col < VisibleCols() && frame.text[index + 1].ch == kWideRightHalf;
  return whole ? CellKind::Wide : CellKind::Byte;
}

void Renderer::StartFullRepaint(std::string& body) {
  term_ = TermState{};
  term_.depth = depth_;
  term_.cols = cols_ - left_;
  term_.top = top_;
  term_.left = left_;
  ClearInBackground(body);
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
    // A wide character's cells change together (either alone shows its byte): the right one is
    // drawn with the left.
    if (kinds_[base + col - 1] == CellKind::RightHalf) continue;
    ReachCell(row, col, body);
    if (const int after = EraseBlanks(row, col, body)) {
      col = after - 1;
      continue;
    }
    WriteWanted(row, col, body);
  }
}

// A blank an erase shows: a space in a rendition without bold, blink or reverse (an erased
// cell keeps only the pen's colours), in a background the terminal erases with.
bool Renderer::Erasable(int index) const {
  const ShownCell& cell = wanted_[index];
  if (kinds_[index] != CellKind::Byte || cell.glyph != glyphKeys_[' ']) return false;
  const Pen& pen = looks_[cell.look].pen;
  if (pen.bold || pen.blink || pen.reverse) return false;
  return options_.backColorErase || pen.bg == -1;
}

// Terminals differ in what an erased cell keeps of the pen besides its background: a pen
// erases the same everywhere only with no attributes.
bool Renderer::ErasesIn(const Pen& pen, int background) {
  return pen.bg == background && !pen.reverse && !pen.blink && !pen.bold;
}

bool Renderer::SameBackground(int index, int otherIndex) const {
  return looks_[wanted_[index].look].pen.bg == looks_[wanted_[otherIndex].look].pen.bg;
}

// Erases the blanks from (row, col), where the cursor is, to the last changed one of their
// run: to the row's end with EL where the row ends there on the terminal too, otherwise a
// count of cells with ECH. Neither moves the cursor. Done only where that is shorter than
// writing them; returns the column after the erased cells, or 0 when they are better written.
int Renderer::EraseBlanks(int row, int col, std::string& body) {
  const int base = (row - 1) * kCols - 1;  // the index of column c is base + c
  const int first = base + col;
  if (!Erasable(first)) return 0;
  int end = col, lastChanged = col;
  while (end < VisibleCols() && Erasable(base + end + 1) && SameBackground(first, base + end + 1)) {
    ++end;
    if (wanted_[base + end] != shown_[base + end]) lastChanged = end;
  }
  const int count = lastChanged - col + 1;
  const bool toRowEnd = end == VisibleCols() && term_.cols == VisibleCols();

  const Look& look = looks_[wanted_[first].look];
  std::string erase;
  Pen pen = term_.pen;
  if (!ErasesIn(pen, look.pen.bg)) pen = AppendErasePen(look.pen.bg, erase);
  erase += toRowEnd ? std::string(kEraseLineEnd) : "\x1b[" + std::to_string(count) + "X";
  std::size_t eraseCost = erase.size();
  // Past the erased cells where the next one is written next; a change further on is moved to
  // from either place.
  const int after = base + lastChanged + 1;
  if (!toRowEnd && lastChanged < VisibleCols() && wanted_[after] != shown_[after]) {
    eraseCost += MoveSequence(term_, row, lastChanged + 1).size();
  }
  std::string penForWriting;
  AppendLook(depth_, term_.pen, look, penForWriting);
  if (eraseCost >= penForWriting.size() + static_cast<std::size_t>(count)) return 0;

  body += erase;
  term_.pen = pen;
  for (int c = col; c <= lastChanged; ++c) shown_[base + c] = wanted_[base + c];
  return lastChanged + 1;
}

// Appends the cheaper of two pens erasing in `background`: the pen in effect with only its
// background changed and its attributes off, or a pen of that background alone.
Pen Renderer::AppendErasePen(int background, std::string& out) const {
  Pen changed = term_.pen;
  changed.reverse = changed.blink = changed.bold = false;
  changed.bg = background;
  Pen plain;
  plain.bg = background;
  std::string viaChanged, viaPlain;
  const Pen a = AppendLook(depth_, term_.pen, Look{changed}, viaChanged);
  const Pen b = AppendLook(depth_, term_.pen, Look{plain}, viaPlain);
  out += viaPlain.size() < viaChanged.size() ? viaPlain : viaChanged;
  return viaPlain.size() < viaChanged.size() ? b : a;
}

// Resets the rendition and erases the whole screen, in the background of the most blanks
// the frame wants where the terminal erases with it (and the screen fills the terminal, so
// nothing beside it takes that colour): those blanks are then drawn already.
void Renderer::ClearInBackground(std::string& body) {
  body += kAsciiSet;
  term_.row = 0;
  term_.col = 0;
  const int clear =
      options_.backColorErase && cols_ == kCols && rows_ == kRows ? MostCommonErasable() : -1;
  Pen pen;
  if (clear >= 0) pen.bg = looks_[wanted_[clear].look].pen.bg;
  term_.pen = AppendResetTo(depth_, pen, body);
  body += kEraseScreen;
  for (int i = 0; i < kCells; ++i) {
    const bool erased = Erasable(i) && looks_[wanted_[i].look].pen.bg == term_.pen.bg;
    shown_[i] = erased ? wanted_[i] : ShownCell{};
  }
}

// The index of a cell with the look that most of the erasable blanks of the most common
// erasable background have; -1 when no cell is an erasable blank.
int Renderer::MostCommonErasable() const {
  std::array<int, kLooks> perLook{};
  std::array<int, kLooks> cellOfLook{};
  std::map<int, int> perBack;
  for (int i = 0; i < kCells; ++i) {
    if (!Erasable(i)) continue;
    ++perLook[wanted_[i].look];
    cellOfLook[wanted_[i].look] = i;
    ++perBack[looks_[wanted_[i].look].pen.bg];
  }
  if (perBack.empty()) return -1;
  const int back = std::max_element(perBack.begin(), perBack.end(), [](auto& a, auto& b) {
                     return a.second < b.second;
                   })->first;
  int best = -1;
  for (int look = 0; look < kLooks; ++look) {
    if (perLook[look] == 0 || looks_[look].pen.bg != back) continue;
    if (best < 0 || perLook[look] > perLook[wanted_[best].look]) best = cellOfLook[look];
  }
  return best;
}

// Gets the cursor to (row, col): by a movement, or by rewriting the unchanged cells between
// the cursor and the target when that is shorter.
void Renderer::ReachCell(int row, int col, std::string& body) {
  int from = term_.col;
  const int base = (row - 1) * kCols - 1;
  const auto bytesOnly = [&] {  // a gap of characters taking other than one cell is moved over
    for (int c = std::max(from, 1); c <= col; ++c) {
      if (kinds_[base + c] != CellKind::Byte && kinds_[base + c] != CellKind::Text) return false;
    }
    return true;
  };
  if (term_.row == row && from > 0 && from < col && col - from <= kMaxGapRewrite && bytesOnly()) {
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
  if (kinds_[index] == CellKind::Wide) shown_[index + 1] = wanted_[index + 1];
}

void Renderer::AppendWanted(TermState& term, int index, std::string& out) const {
  const ShownCell& cell = wanted_[index];
  switch (kinds_[index]) {
    case CellKind::RightHalf: return;
    case CellKind::Text:
    case CellKind::Wide: {
      std::string utf8;
      AppendUtf8(utf8, cell.glyph);
      if (cell.mark) AppendUtf8(utf8, cell.mark);
      const int columns = kinds_[index] == CellKind::Wide ? 2 : 1;
      AppendText(term, utf8, columns, looks_[cell.look], out);
      return;
    }
    case CellKind::Byte:
      AppendCell(term, glyphs_[wantedCode_[index]], LookToWrite(term, index), out);
  }
}

// A blank takes any pen showing its background: the cheapest for itself, unless the pen of
// the cell after it (to be written next, and showing the blank as well) costs no more over
// the two cells.
const Look& Renderer::LookToWrite(const TermState& term, int index) const {
  const Look& look = looks_[wanted_[index].look];
  const int next = index + 1;
  if (!look.anyFore || next % kCols == 0 || wanted_[next] == shown_[next]) return look;
  const Look& after = looks_[wanted_[next].look];
  const Pen& blank = look.pen;
  if (after.anyFore || after.pen.bg != blank.bg || after.pen.blink != blank.blink ||
      after.pen.bold != blank.bold) {
    return look;
  }
  std::string own, then, shared;
  const Pen pen = AppendLook(term.depth, term.pen, look, own);
  AppendLook(term.depth, pen, after, then);
  AppendLook(term.depth, term.pen, after, shared);
  return shared.size() <= own.size() + then.size() ? after : look;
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
  const int shape = ShapeNumber(options_.depth, frame.cursorStart, frame.cursorStop);
  if (options_.cursorShape && shape != cursorShape_) tail += ShapeSequence(options_.depth, shape);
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
