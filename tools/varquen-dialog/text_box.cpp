// whiptail's text box: a file's text in a box of H x W with an OK button, scrolled in place.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <varquen/console/color_scheme.h>
#include <varquen/console/host_binding.h>
#include <varquen/console/keyboard.h>
#include <varquen/console/mouse.h>
#include <varquen/console/text_screen.h>
#include <varquen/platform/file_services.h>
#include <varquen/platform/host.h>

#include "box_parts.h"
#include "dialogs/box_controls.h"
#include "dialogs/box_text.h"
#include "file_rows.h"

namespace varquen::dialog {
namespace {

constexpr char kTab = 9, kEnter = 13, kEsc = 27, kSpace = 32;
constexpr int kTopRow = 2, kMostRows = 23, kMostCols = 78;
// The frame, a blank row above the text and one below it, the button row and a blank row.
constexpr int kFixedRows = 6;
constexpr int kMostTextRows = kMostRows - kFixedRows;
constexpr int kMargins = 4;  // the frame and a blank column on either side of the text
constexpr int kTextStop = -1, kOkStop = 1;

struct Layout {
  int top = 0, left = 0, rows = 0, cols = 0;  // the frame
  int textRows = 0, textCols = 0;
  ButtonStrip buttons;
  int TextTop() const { return top + 2; }
  int TextLeft() const { return left + 2; }
  int BarCol() const { return left + cols - 2; }  // the blank column right of the text
};

// Up to the first `most` rows of the file wrapped to `width` columns.
std::vector<ShownRow> FirstRows(const std::shared_ptr<RandomAccessFile>& file, std::uint64_t limit,
                                int width, int most) {
  FileRows text(file, limit, width);
  std::vector<ShownRow> rows;
  if (text.Empty()) return rows;
  RowPlace place;
  do {
    rows.push_back(text.Rows(place.line)[static_cast<std::size_t>(place.row)]);
  } while (static_cast<int>(rows.size()) < most && text.Next(place));
  return rows;
}

// The box's size as whiptail's H and W give it, within the screen and never less than a row
// of text and the button take; 0 fits it to the file's first rows.
Layout LayOut(const Request& r, const std::vector<std::string>& labels,
              const std::shared_ptr<RandomAccessFile>& file, std::uint64_t limit) {
  Layout l;
  const int least = StripWidth(labels, TextEncoding::Utf8) + 2;
  if (r.width > 0) {
    l.cols = std::clamp(r.width, least, kMostCols);
  } else {
    int longest = 0;
    for (const ShownRow& row : FirstRows(file, limit, kMostCols - kMargins, kMostTextRows))
      longest = std::max(longest, TextWidth(row.text, row.encoding));
    l.cols = std::clamp(longest + kMargins, least, kMostCols);
  }
  l.textCols = l.cols - kMargins;
  if (r.height > 0) {
    l.rows = std::clamp(r.height, kFixedRows + 1, kMostRows);
  } else {
    const auto rows = static_cast<int>(FirstRows(file, limit, l.textCols, kMostTextRows).size());
    l.rows = kFixedRows + std::max(rows, 1);
  }
  l.textRows = l.rows - kFixedRows;
  l.top = kTopRow + (kMostRows - l.rows) / 2;
  l.left = (80 - l.cols) / 2 + 1;
  l.buttons = SpreadButtons(labels, TextEncoding::Utf8, l.top + l.rows - 3, l.left + 1, l.cols - 2);
  return l;
}

class TextBoxRun {
 public:
  TextBoxRun(const Layout& l, std::shared_ptr<RandomAccessFile> file, std::uint64_t limit,
             bool textStop)
      : l_(l),
        text_(std::move(file), limit, l.textCols),
        empty_(text_.Empty()),
        textStop_(textStop),
        focus_(textStop ? kTextStop : kOkStop) {
    bar_ = !empty_ && MoreBelow(PageEnd());
  }

  void Draw(const std::string& title) {
    DrawBoxFrame(l_.top, l_.left, l_.rows, l_.cols, title, TextEncoding::Utf8);
    Redraw();
  }

  int Run() {
    return AwaitAnswer([this] { return Press(); }, [this](const KeyCode& key) { return Key(key); },
                       [this] { Idle(); });
  }

 private:
  // The last row of the page that starts at first_.
  RowPlace PageEnd() {
    RowPlace place = first_;
    for (int i = 1; i < l_.textRows && text_.Next(place);) ++i;
    return place;
  }
  bool MoreBelow(RowPlace place) { return text_.Next(place); }

  void Redraw() {
    PointerHidden hidden;
    DrawText();
    if (bar_) DrawBar();
    DrawButtons(l_.buttons, focus_ == kOkStop ? 1 : 0);
    if (focus_ == kOkStop) {
      Locate(l_.buttons.row, l_.buttons.cols[0] + 2);
      ShowCursor(1);
    } else {
      ShowCursor(0);
    }
  }

  void DrawText() {
    SetColor(boxFore, boxBack);
    RowPlace place = first_;
    bool more = !empty_;
    for (int i = 0; i < l_.textRows; ++i) {
      if (i > 0 && more) more = text_.Next(place);
      Locate(l_.TextTop() + i, l_.TextLeft());
      if (!more) {
        PrintText(std::string(static_cast<std::size_t>(l_.textCols), ' '));
        continue;
      }
      const ShownRow row = text_.Rows(place.line)[static_cast<std::size_t>(place.row)];
      PrintIn(FitToColumns(row.text, l_.textCols, row.encoding), row.encoding);
    }
  }

  // The bar's block where the page lies: at the top on the first page, at the bottom on the
  // last, between them by the first line's place in the text.
  int BlockCell() {
    const int track = l_.textRows - 2;
    if (track < 2) return 0;
    if (first_.line == 1 && first_.row == 0) return 0;
    if (!MoreBelow(PageEnd())) return track - 1;
    const int at = static_cast<int>(std::lround(text_.Fraction(first_.line) * (track - 1)));
    return std::clamp(at, 1, std::max(track - 2, 1));
  }
  // DrawScrollBar's and ScrollBarStep's first and count for that block.
  int BarFirst() { return BlockCell() + 1; }
  int BarCount() const { return l_.textRows + std::max(l_.textRows - 3, 1); }

  void DrawBar() {
    DrawScrollBar(l_.TextTop(), l_.BarCol(), l_.textRows, BarFirst(), BarCount());
    SetColor(boxFore, boxBack);
  }

  // Rows down (positive) or up, as far as the text goes: the last page stays full.
  void ScrollBy(int rows) {
    for (; rows > 0 && MoreBelow(PageEnd()); --rows) text_.Next(first_);
    for (; rows < 0 && text_.Prev(first_); ++rows) {
    }
    first_ = text_.Renumbered(first_);
  }

  bool ScrollKey(int scanCode) {
    if (!bar_) return false;
    switch (scanCode) {
      case scan::kUp: ScrollBy(-1); break;
      case scan::kDown: ScrollBy(1); break;
      case scan::kPgUp: ScrollBy(-l_.textRows); break;
      case scan::kPgDn: ScrollBy(l_.textRows); break;
      case scan::kHome: first_ = {}; break;
      case scan::kEnd: first_ = text_.LastPage(l_.textRows); break;
      default: return false;
    }
    Redraw();
    return true;
  }

  void Focus(int stop) {
    focus_ = stop;
    Redraw();
  }

  // On the text (a stop with --scrolltext) its keys scroll it, TAB, shift-TAB and Right go to
  // the button and ENTER chooses it; on the button ENTER and SPACE choose it, the keys that
  // lead back go to the text where it is a stop, and the scrolling keys scroll it.
  std::optional<int> Key(const KeyCode& key) {
    if (key == std::string(1, kEsc)) return kEscStatus;
    const bool tab = key == std::string(1, kTab) || key == ExtendedKey(scan::kShiftTab);
    if (focus_ == kTextStop) {
      if (key == std::string(1, kEnter)) return kOkStatus;
      if (tab || key == ExtendedKey(scan::kRight)) {
        Focus(kOkStop);
      } else {
        ScrollKey(ScanCode(key));
      }
      return std::nullopt;
    }
    if (key == std::string(1, kEnter) || key == std::string(1, kSpace)) return kOkStatus;
    const int code = ScanCode(key);
    if (textStop_ && (tab || code == scan::kLeft || code == scan::kUp || code == scan::kPgUp)) {
      Focus(kTextStop);
    } else {
      ScrollKey(code);
    }
    return std::nullopt;
  }

  std::optional<int> Press() {
    if (ClickedButton(l_.buttons, focus_ == kOkStop ? 1 : 0) != 0) return kOkStatus;
    if (bar_ && mouseCol == l_.BarCol() && mouseRow >= l_.TextTop() &&
        mouseRow < l_.TextTop() + l_.textRows) {
      ScrollBy(ScrollBarStep(mouseRow, l_.TextTop(), l_.textRows, BarFirst(), BarCount()));
      Redraw();
    }
    return std::nullopt;
  }

  // Between keys, until the page End read back is known to come before the first Ctrl-Z: a
  // step of the search for one, the host kept from idling meanwhile. A Ctrl-Z found moves a
  // page on those lines to the text's true last page.
  void Idle() {
    if (text_.EndChecked()) return;
    if (text_.CheckEnd(first_.line)) {
      first_ = text_.LastPage(l_.textRows);
      Redraw();
    }
    Host& host = ActiveHost();
    host.WakeAt(text_.EndChecked() ? std::nullopt : std::optional<double>(host.Clock()));
  }

  Layout l_;
  FileRows text_;
  bool empty_;
  bool textStop_;
  int focus_;
  bool bar_ = false;
  RowPlace first_;  // the page's first row
};

}  // namespace

// ENTER (or a click) on OK gives 0, ESC 255. The file was found readable when the arguments
// were read; one that cannot be opened now shows as an empty box.
Outcome TextBox(const Request& r) {
  DrawDesktop(r, "", false);  // as whiptail's: the box says what it takes
  OpenedFile opened = ActiveHost().Files().OpenRandomAccess(r.text);
  std::shared_ptr<RandomAccessFile> file = std::move(opened.file);
  // The file as it was when opened: what is appended later is not shown. A size of 0 may be a
  // file whose size is not told (as under /proc): it is read to its end.
  const std::uint64_t limit = opened.stamp.size ? opened.stamp.size : LineIndex::kNoLimit;
  const std::string label = Label(r.okLabel);
  const std::vector<std::string> labels = {label.empty() ? "< OK >" : label};
  const Layout layout = LayOut(r, labels, file, limit);
  const BoxOnScreen onScreen;
  TextBoxRun run(layout, file, limit, r.scrollText);
  run.Draw(ShownLine(r.title));
  return {run.Run(), {}};
}

}  // namespace varquen::dialog
