#include <vector>

#include <varquen/app/progress.h>
#include <varquen/app/text.h>
#include <varquen/console/keyboard.h>
#include <varquen/console/screen_routines.h>
#include <varquen/console/timing.h>
#include <varquen/dialogs/progress_box.h>

namespace varquen::app {
namespace {

constexpr char kEsc[] = "\x1b";

DialogLines SplitIntoLines(std::string_view utf8) {
  std::vector<std::string> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = utf8.find('\n', start);
    parts.push_back(ScreenText(utf8.substr(start, end - start)));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  DialogLines lines(1, static_cast<int>(parts.size()));
  for (std::size_t i = 0; i < parts.size(); ++i) lines(static_cast<int>(i) + 1) = parts[i];
  return lines;
}

}  // namespace

ProgressBox::ProgressBox(std::string_view title, std::string_view text, ProgressOptions options)
    : title_(ScreenText(title)), lines_(SplitIntoLines(text)), options_(options) {
  ScreenSave();
  Draw();
}

ProgressBox::~ProgressBox() { ScreenRestore(); }

bool ProgressBox::Update(int percent) {
  percent_ = percent;
  Draw();
  return !cancelled_;
}

bool ProgressBox::Update(int percent, std::string_view text) {
  lines_ = SplitIntoLines(text);
  return Update(percent);
}

void ProgressBox::Draw() {
  DrawProgressBox(title_, lines_, percent_, options_.width);
  TakeKeys();
  Pause(0);  // on the screen now: the work goes on between updates without polling
}

void ProgressBox::TakeKeys() {
  for (KeyCode key = ReadKey(); !key.empty(); key = ReadKey())
    if (options_.cancellable && key == kEsc) cancelled_ = true;
}

}  // namespace varquen::app
