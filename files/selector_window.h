// The window and the poll loop that FileSelector and ListSelector share.
#pragma once

#include <functional>
#include <string>

namespace varquen {

class SelectorWindow {
 public:
  // `count` entries; `text(e)` is entry e (1-based) as shown; `width` the interior width
  // asked for (kept within 16 and what fits on the screen).
  SelectorWindow(int count, int width, std::function<std::string(int)> text);

  int Height() const { return height_; }
  int Width() const { return width_; }
  // The frame, the arrows and the first page of entries, the first one highlighted.
  void Draw();
  // `text` in the top frame from column 8, its tail when it is too long.
  void DrawTitle(const std::string& text);
  // Polls until an entry is chosen (its number) or the window is closed (0).
  int Run();

 private:
  int Current() const { return first_ + cur_ - 1; }
  int LastColumn() const { return width_ + 2; }
  void DrawEntry(int row, int entry, bool highlighted);
  void DrawNormal() { DrawEntry(cur_ + 2, Current(), false); }
  void Highlight();
  void MoveDown();
  void MoveUp();
  // The mouse with the left button held: 1 chosen, 0 closed, -1 go on to the key handling.
  int PressedAt(std::string& key);
  bool TrackCloseMark();
  bool TrackEntry();
  // A key's effect: the chosen entry, 0 closed, -1 nothing chosen.
  int ApplyKey(const std::string& key);

  int count_;
  int height_;
  int width_;
  std::function<std::string(int)> text_;
  int first_ = 1;
  int cur_ = 1;
};

}  // namespace varquen
