/*
 * Runs the file selector, the sound effect and the banner, each on a freshly drawn desktop. Only
 * the file selector gives an answer, a path joined from the working directory and the chosen name;
 * the other two report by exit status alone.
 */
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include <varquen/console/color_scheme.h>
#include <varquen/console/keyboard.h>
#include <varquen/console/text_screen.h>
#include <varquen/dialogs/box.h>
#include <varquen/files/display_services.h>
#include <varquen/files/file_selector.h>
#include <varquen/files/sound_effects.h>

#include "box_parts.h"
#include "text_layout.h"

namespace varquen::dialog {

namespace {

// The process's directory, where the file selector leaves it.
std::string WorkingDirectory() {
  // Given a null buffer, getcwd allocates the result itself, so free must release it.
  const std::unique_ptr<char, decltype(&std::free)> cwd(::getcwd(nullptr, 0), &std::free);
  return cwd ? std::string(cwd.get()) : std::string(".");
}

}  // namespace

Outcome FileSelect(const Request& r) {
  DrawDesktop(r, "");
  std::string chosen;
  FileSelector(r.text, chosen);
  if (chosen.empty()) return {kEscStatus, {}};
  std::string dir = WorkingDirectory();
  // The root directory already ends in a slash; without this test a file there would come out as
  // //name.
  if (dir.empty() || dir.back() != '/') dir += '/';
  return {kOkStatus, dir + chosen};
}

Outcome Effect(const Request& r) {
  DrawDesktop(r, "Sound effect " + std::to_string(r.effect));
  SoundEffect(r.effect);
  return {kOkStatus, {}};
}

// TEXT's lines (at most two, ten letters each) as banners, then a key.
Outcome Banner(const Request& r) {
  DrawDesktop(r, "Press a key (ESC: 255)");
  std::vector<std::string> lines = WrapLines(ScreenText(r.text), 10);
  if (lines.size() > 2) lines.resize(2);
  SetColor(deskFore, deskBack);
  Locate(lines.size() == 1 ? 9 : 5, 1);
  for (const std::string& line : lines) BigText(line, Glyphs(219));
  // Keys typed before the banner was up would otherwise dismiss it at once.
  DrainKeyboard();
  KeyCode key;
  while (key.empty()) key = ReadKey();
  return {key == std::string(1, '\x1b') ? kEscStatus : kOkStatus, {}};
}

}  // namespace varquen::dialog
