#include <string>
#include <vector>

#include <varquen/console/console.h>
#include <varquen/menu/help_globals.h>
#include <varquen/menu/status_line.h>
#include <varquen/platform/host.h>
#include <varquen/viewers/file_exists.h>
#include <varquen/viewers/help_file.h>
#include <varquen/viewers/help_viewer.h>

#include "viewers/text_window.h"

namespace varquen {
namespace {

constexpr int kColumnStep = 5;
constexpr int kSavePage = 3;
constexpr char kEsc = 27;
constexpr char kVerticalBar = '\xB3';

// The help text: a section's cleaned lines, or the three lines that say there is none.
class HelpText final : public WindowText {
 public:
  explicit HelpText(HelpSection section) : section_(std::move(section)) {
    if (!section_.Found())
      noHelp_ = {" ", std::string(15, ' ') + "No Help Available for this Menu Selection",
                 std::string(15, ' ') + std::string(41, '-')};
  }
  bool HasLine(std::int64_t n) override {
    if (!section_.Found()) return n >= 1 && n <= static_cast<std::int64_t>(noHelp_.size());
    return section_.HasLine(n);
  }
  std::int64_t LastLine() override {
    if (!section_.Found()) return static_cast<std::int64_t>(noHelp_.size());
    return section_.LastLine(kWindowLines);
  }
  std::int64_t Renumbered(std::int64_t n) override { return section_.Renumbered(n); }
  // End then seldom waits for the section's end to be found.
  void FindEndAhead(const HelpFile& file) { section_.FindEndAhead(file); }
  // The 75 characters of the line that start at startColumn, in one print.
  void DrawLine(std::int64_t n, int startColumn) override {
    SetColor(patternFore, boxBack);
    const auto skip = static_cast<std::size_t>(startColumn - 1);
    const std::string line = Text(n, skip + kWindowWidth);
    if (skip < line.size()) PrintText(line.substr(skip, kWindowWidth));
  }

 private:
  std::string Text(std::int64_t n, std::size_t columns) {
    if (section_.Found()) return section_.Line(n, columns);
    return noHelp_[static_cast<std::size_t>(n - 1)];
  }

  HelpSection section_;
  std::vector<std::string> noHelp_;
};

std::string HelpStatus(const std::string& what) {
  return appTitle + " Help " + kVerticalBar + " " + what;
}

// Runs the window until ESC, F1, the close mark or the right button.
void Browse(TextWindow& w) {
  for (;;) {
    if (mousePresent) {
      const WindowClick click = PollWindowMouse(w);
      if (click == WindowClick::CloseMark) {
        PressWindowCloseMark();
        MouseShow();
        return;
      }
      if (click == WindowClick::RightButton) {
        MouseWaitRelease();
        return;
      }
      if (click == WindowClick::Arrow) continue;
    }
    const KeyCode key = ReadKey();
    if (key.empty()) continue;
    if (key == std::string(1, kEsc) || ScanCode(key) == scan::kF1) return;
    MoveWindowByKey(w, ScanCode(key));
  }
}

void ShowSection(HelpFile& file, const std::string& header) {
  StatusLine(HelpStatus("READING HELP FILE -- PLEASE WAIT"));
  SetColor(deskFore, deskBack);
  DrawWindowFrame();
  ActiveHost().Flush();  // the notice stays visible while a long file is searched

  HelpText text(file.ReadSection(header));
  TextWindow w{text, kColumnStep, 16 * boxBack + patternFore};
  StatusLine(HelpStatus("Keys: \x18\x19\x1B\x1A PgUp PgDn  Home  End    ESC/F1=Exit"));
  SetColor(patternFore, boxBack);
  DrawWindowPage(w);
  text.FindEndAhead(file);
  if (mousePresent) MouseShow();
  Browse(w);
}

// Shows the section headed `header` over the screen, which it keeps in page 3.
void ShowHelpSection(const std::string& header) {
  if (helpFileName.empty()) return;
  int exists = 0;
  FileExists(helpFileName, exists);
  if (!exists) return;
  HelpFile file;
  if (!file.Open(helpFileName)) return;  // gone since the check: as if there were none

  if (mousePresent) MouseHide();
  CopyScreenPage(0, kSavePage);
  const int row = CursorRow(), col = CursorCol();
  SetColor(deskFore, deskBack);
  ClearScreen();
  ShowSection(file, header);  // the section's index is gone when it returns

  SetColor(deskFore, deskBack);
  if (mousePresent) MouseHide();
  CopyScreenPage(kSavePage, 0);
  Locate(row, col);
  if (mousePresent) MouseShow();
}

}  // namespace

void HelpViewer(const int& menuNumber, const int& itemNumber) {
  ShowHelpSection(HelpHeader(menuNumber, itemNumber));
}

void HelpTopicViewer(const std::string& topic) { ShowHelpSection("[" + topic + "]"); }

}  // namespace varquen
