/*
 * Keeps a progress box on the screen for as long as the object lives: the constructor saves the
 * screen and the destructor restores it. Each Update repaints the box and reads the waiting keys,
 * so cancelling is noticed only when the program calls it.
 */
#include <vector>

#include <varquen/app/progress.h>
#include <varquen/app/text.h>
#include <varquen/console/keyboard.h>
#include <varquen/console/screen_routines.h>
#include <varquen/console/timing.h>
#include <varquen/dialogs/progress_box.h>

#include "app/screen_lines.h"

namespace varquen::app {
namespace {

constexpr char kEsc[] = "\x1b";

}  // namespace

ProgressBox::ProgressBox(std::string_view title, std::string_view text, ProgressOptions options)
    : title_(ScreenText(title)), lines_(ScreenLines(SplitLines(text))), options_(options) {
  ScreenSave();
  Draw();
}

ProgressBox::~ProgressBox() { ScreenRestore(); }

bool ProgressBox::Update(int percent) {
  percent_ = percent;
  Draw();
  return !cancelled_;
}

// The new text stays for later updates that pass only a percentage.
bool ProgressBox::Update(int percent, std::string_view text) {
  lines_ = ScreenLines(SplitLines(text));
  return Update(percent);
}

void ProgressBox::Draw() {
  DrawProgressBox(title_, lines_, percent_, options_.width);
  TakeKeys();
  Pause(0);  // on the screen now: the work goes on between updates without polling
}

void ProgressBox::TakeKeys() {
  // Reads until no key is waiting, even when the box cannot be cancelled, so keys typed meanwhile
  // do not reach the next reader.
  for (KeyCode key = ReadKey(); !key.empty(); key = ReadKey())
    if (options_.cancellable && key == kEsc) cancelled_ = true;
}

}  // namespace varquen::app
