#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <varquen/console/console.h>
#include <varquen/platform/file_services.h>
#include <varquen/platform/host.h>
#include <varquen/platform/random_access_file.h>
#include <varquen/viewers/file_viewer.h>
#include <varquen/viewers/line_index.h>

#include "console/busy_notice.h"
#include "viewers/end_numbering.h"
#include "viewers/shown_text.h"
#include "viewers/text_window.h"

namespace varquen {
namespace {

constexpr int kColumnStep = 10;
constexpr char kEnter = 13, kEsc = 27;
constexpr char kFormFeed = 12, kBell = 7;
constexpr int kStatusRow = 25;
constexpr int kKeysCol = 36;
constexpr std::size_t kNameWidth = kKeysCol - 3;  // columns 3 to 35
// How much of a line is read to show it: judging UTF-8 and the 136 characters that can
// come into view.
constexpr std::size_t kLineProbeBytes = std::size_t{1} << 16;
// What one pass of the loop between keys looks at in the search for a Ctrl-Z before the last
// page: about a tenth of a millisecond, so a key is never kept waiting.
constexpr std::uint64_t kCheckStepBytes = std::uint64_t{1} << 20;
constexpr char kKeys[] = "Keys: \x18\x19\x1B\x1A PgUp PgDn  Home  End   ESC=Exit ";

// A UTF-8 line from column `startColumn` on, each character in the columns it takes (a wide
// one two; one cut by the window's left edge leaves blanks), form feeds and bells as blanks,
// as far as the window's right column takes whole characters.
void DrawUtf8Line(std::string_view line, int startColumn) {
  int column = 1;  // the line's column where the next character starts
  while (!line.empty()) {
    std::size_t length = Utf8Prefix(line, 1).size();
    if (length == 0) length = Utf8Prefix(line, 2).size();  // a wide character
    std::string ch(line.substr(0, length));
    line.remove_prefix(length);
    if (ch == "\f" || ch == "\a") ch = " ";
    const int width = TextColumns(ch);
    if (column >= startColumn) {
      if (CursorCol() + width - 1 > kWindowRight) return;
      PrintUtf8(ch);
    } else if (column + width > startColumn) {
      PrintText(std::string(static_cast<std::size_t>(column + width - startColumn), ' '));
    }
    column += width;
  }
}

// The file's lines, drawn character by character: form feeds and bells as blanks, UTF-8 as
// itself, every other byte as its glyph, nothing past the window's right column. The last page is
// found by reading back from the end (see EndNumbering).
class FileText final : public WindowText {
 public:
  FileText(std::shared_ptr<RandomAccessFile> file, std::uint64_t limit, BusyNotice& busy)
      : index_(std::move(file), 0, limit) {
    index_.SetProgress([&busy] { busy.Working(); });
  }
  bool HasLine(std::int64_t n) override { return Lines().HasLine(n); }
  std::int64_t LastLine() override { return Lines().LastLine(kWindowLines); }
  std::int64_t Renumbered(std::int64_t n) override { return Lines().Renumbered(n); }
  void DrawLine(std::int64_t n, int startColumn) override {
    const std::string bytes = Lines().LinePrefix(n, kLineProbeBytes);
    if (const std::optional<std::string> utf8 = ShownUtf8(bytes))
      return DrawUtf8Line(*utf8, startColumn);
    const std::string line = ShownText(bytes);
    for (auto k = static_cast<std::size_t>(startColumn); k <= line.size(); ++k) {
      if (CursorCol() >= kWindowRight + 1) break;
      const char c = line[k - 1];
      PrintText(std::string(1, c == kFormFeed || c == kBell ? ' ' : c));
    }
  }
  bool ReadFellShort() const { return index_.ReadFellShort(); }
  // Whether the lines End read back are known to come before the first Ctrl-Z; a step of
  // the search that tells, true when it found the text to end before them while line
  // `shown` is one of them.
  bool EndChecked() const { return index_.EndChecked(); }
  bool CheckEnd(std::int64_t shown) {
    return index_.CheckEnd(kCheckStepBytes) && EndNumbering::FromEnd(shown);
  }

 private:
  EndNumbering Lines() { return EndNumbering(index_); }

  LineIndex index_;
};

// A file that could not be opened: no lines.
class NoText final : public WindowText {
 public:
  bool HasLine(std::int64_t) override { return false; }
  std::int64_t LastLine() override { return 0; }
  void DrawLine(std::int64_t, int) override {}
};

// The name as it fits before the key list: its tail when it is too long.
std::string ShownName(const std::string& fileName) {
  std::string name = ShownText(fileName);
  if (name.size() > kNameWidth) name = "..." + name.substr(name.size() - (kNameWidth - 3));
  return name;
}

// The notice a read that takes long shows on the status row while it goes on.
void ShowReadingNotice() {
  Locate(kStatusRow, 2);
  ShowCursor(0);
  PrintText(" Reading File...");
  while (CursorCol() < 79) PrintText(" ");
}

// " name", then from column 36 the keys, or a reason why nothing (or not all) is shown.
void ShowStatus(const std::string& fileName, const std::string& reason) {
  SetColor(boxFore, boxBack);
  Locate(kStatusRow, 2);
  ShowCursor(0);
  PrintText(" " + ShownName(fileName));
  while (CursorCol() < kKeysCol) PrintText(" ");
  if (reason.empty()) {
    PrintText(kKeys);
    return;
  }
  std::string text = reason;
  text.resize(sizeof kKeys - 1 - 9, ' ');
  PrintText(text + "ESC=Exit ");
}

// One opened file shown in the window (or none), with what the status row says about it.
struct Visit {
  explicit Visit(int color) : textColor(color) {}
  int textColor;
  BusyNotice busy;
  std::shared_ptr<RandomAccessFile> file;
  FileStamp opened;
  std::optional<FileText> lines;
  NoText none;
  std::string reason;

  WindowText& Text() { return lines ? static_cast<WindowText&>(*lines) : none; }
};

void OpenVisit(const std::string& fileName, Visit& v) {
  OpenedFile opened = ActiveHost().Files().OpenRandomAccess(fileName);
  if (!opened.file) {
    v.reason = FileOpenErrorText(opened.error);
    return;
  }
  v.file = std::move(opened.file);
  v.opened = opened.stamp;
  // The file as it was when opened: what is appended later is not shown. A size of 0 may
  // be a file whose size is not told (as under /proc): it is read to its end.
  const std::uint64_t limit = opened.stamp.size ? opened.stamp.size : LineIndex::kNoLimit;
  v.lines.emplace(v.file, limit, v.busy);
  if (!v.lines->HasLine(1)) v.reason = "Empty file";
}

// After each step: a file that changed since it was opened says so on the status row.
void NoteChange(Visit& v, const std::string& fileName) {
  if (!v.lines || !v.reason.empty()) return;
  if (!v.lines->ReadFellShort() && v.file->Stamp() == v.opened) return;
  v.reason = "File changed while shown";
  ShowStatus(fileName, v.reason);
  SetColor(v.textColor, boxBack);  // for the lines drawn next
}

// A step that reads far (End on a file whose end is one long line, a file whose size is not
// told) shows the reading notice until it is done; a quick one shows nothing of it.
template <typename Step>
auto WithReadingNotice(Visit& v, const std::string& fileName, Step step) {
  SetColor(boxFore, boxBack);
  ShowReadingNotice();
  SetColor(v.textColor, boxBack);
  v.busy.Restart();
  const auto result = step();
  ShowStatus(fileName, v.reason);
  SetColor(v.textColor, boxBack);
  return result;
}

bool MoveByKey(TextWindow& w, Visit& v, const std::string& fileName, int scanCode) {
  return WithReadingNotice(v, fileName, [&] { return MoveWindowByKey(w, scanCode); });
}

// Between keys, until the lines End read back are known to come before the first Ctrl-Z: a
// step of the search for one, with the host kept from idling meanwhile and left to idle once
// it is done. A Ctrl-Z found moves a window on those lines to the true last page.
void CheckEnd(TextWindow& w, Visit& v, const std::string& fileName) {
  if (!v.lines || v.lines->EndChecked()) return;
  if (v.lines->CheckEnd(w.lastShown)) {
    WithReadingNotice(v, fileName, [&] {
      RedrawLastPage(w);
      return true;
    });
  }
  NoteChange(v, fileName);
  Host& host = ActiveHost();
  host.WakeAt(v.lines->EndChecked() ? std::nullopt : std::optional<double>(host.Clock()));
}

// Until a way out; with `entered`, ENTER is one too and says so there.
void Browse(TextWindow& w, Visit& v, const std::string& fileName, bool* entered) {
  for (;;) {
    if (mousePresent) {
      const WindowClick click = PollWindowMouse(w);
      if (click == WindowClick::CloseMark) {
        PressWindowCloseMark();
        return;
      }
      if (click == WindowClick::RightButton) {
        MouseHide();
        MouseWaitRelease();
        return;
      }
      if (click == WindowClick::Arrow) {
        NoteChange(v, fileName);
        continue;
      }
    }
    const KeyCode key = ReadKey();
    if (key.empty()) {
      CheckEnd(w, v, fileName);
      continue;
    }
    const bool enter = entered && key == std::string(1, kEnter);
    if (key == std::string(1, kEsc) || enter) {
      if (mousePresent) MouseHide();
      if (entered) *entered = enter;
      return;
    }
    if (MoveByKey(w, v, fileName, ScanCode(key))) NoteChange(v, fileName);
  }
}

void View(const std::string& fileName, const int& textColor, bool* entered) {
  ScreenSave();
  DrawWindowFrame();
  ShowReadingNotice();
  {
    Visit visit(textColor);
    OpenVisit(fileName, visit);
    // The first page may read far (a file of few long lines): the reading notice stays until
    // it is drawn.
    TextWindow w{visit.Text(), kColumnStep, 16 * boxBack + textColor};
    SetColor(textColor, boxBack);
    DrawWindowPage(w);
    ShowStatus(fileName, visit.reason);
    SetColor(textColor, boxBack);
    if (mousePresent) MouseShow();
    Browse(w, visit, fileName, entered);
  }  // the file and its index are let go before the screen comes back
  ScreenRestore();
  SetColor(deskFore, deskBack);
}

}  // namespace

void FileViewer(const std::string& fileName, const int& textColor) {
  View(fileName, textColor, nullptr);
}

void FileViewer(const std::string& fileName, const int& textColor, bool& entered) {
  entered = false;
  View(fileName, textColor, &entered);
}

}  // namespace varquen
