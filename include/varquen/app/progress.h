// A progress box over the screen while a program works: a title, text and a bar.
#pragma once

#include <string>
#include <string_view>

#include <varquen/dialogs/dialog_lines.h>
#include <varquen/export.h>

VARQUEN_PUBLIC_BEGIN
namespace varquen::app {

struct ProgressOptions {
  bool cancellable = false;  // ESC asks the work to stop (Update returns false)
  int width = 60;            // columns inside the box, 20 to 76
};

// Shown from construction (at 0 %) until destruction, which restores the screen. The text
// is UTF-8, split into lines at '\n', each cut to the box. The box keeps its copy of the
// screen where the dialogs keep theirs: open no dialog while it shows.
class ProgressBox {
 public:
  ProgressBox(std::string_view title, std::string_view text, ProgressOptions options = {});
  ~ProgressBox();
  ProgressBox(const ProgressBox&) = delete;
  ProgressBox& operator=(const ProgressBox&) = delete;

  // Shows `percent` (0 to 100), with a new text when given, on the screen at once. Returns
  // false once ESC has been pressed in a cancellable box (and from then on); other keys
  // typed meanwhile are dropped.
  bool Update(int percent);
  bool Update(int percent, std::string_view text);
  bool Cancelled() const { return cancelled_; }

 private:
  void Draw();
  void TakeKeys();

  std::string title_;  // code page 437, converted once
  DialogLines lines_;
  ProgressOptions options_;
  int percent_ = 0;
  bool cancelled_ = false;
};

}  // namespace varquen::app
VARQUEN_PUBLIC_END
