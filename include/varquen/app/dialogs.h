// The dialogs with their results as values, in UTF-8: each call opens one of the toolkit's
// routines, waits for the answer and gives it back; std::nullopt means the user cancelled
// (ESC, a Cancel button or the right button) or the arguments opened nothing (a beep).
// Lists and boxes are centred on the screen; the screen is restored when they close.
#pragma once

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <varquen/export.h>

VARQUEN_PUBLIC_BEGIN
namespace varquen::app {

struct TextOptions {
  std::string initial{};  // the default, shown selected: the first key typed replaces it
  int maxLength = 67;     // characters; the box lowers it to what fits beside the prompt
  int lowCode = 32;       // the code page 437 codes that may be typed
  int highCode = 255;
  bool masked = false;  // shows '*' for each character (passwords)
};

// One line of text; "" when accepted empty, nothing when cancelled with ESC.
std::optional<std::string> AskText(std::string_view prompt, const TextOptions& options = {});

enum class Answer { Yes, No, Cancel };
enum class ConfirmButtons { YesNoCancel, YesNo, OkCancel };

// A question with buttons; ESC is Cancel. With YesNo the buttons are Yes and No; with
// OkCancel, OK is Yes and the Cancel button Cancel. Lines are split at '\n' (YesNoCancel
// asks one line).
Answer Confirm(std::string_view question, ConfirmButtons buttons = ConfirmButtons::YesNoCancel);

// One entry of a list (at most 22), counted from 0; the highlight starts on `start`.
std::optional<std::size_t> Choose(std::string_view title, const std::vector<std::string>& items,
                                  std::size_t start = 0);

// Check boxes (at most 22) starting as `states` says (missing ones off); the states as left
// when closed with ENTER or a click outside, nothing when closed with ESC or the right button.
std::optional<std::vector<bool>> CheckList(std::string_view title,
                                           const std::vector<std::string>& items,
                                           const std::vector<bool>& states = {});

// Radio buttons (at most 20) with OK and Cancel, the mark starting on `start`.
std::optional<std::size_t> ChooseOne(std::string_view title, const std::vector<std::string>& items,
                                     std::size_t start = 0);

// The 16 text colours in the display's order.
enum class Colour {
  Black,
  Blue,
  Green,
  Cyan,
  Red,
  Magenta,
  Brown,
  LightGrey,
  DarkGrey,
  LightBlue,
  LightGreen,
  LightCyan,
  LightRed,
  LightMagenta,
  Yellow,
  White
};
enum class ColourUse { Foreground, Background };  // 16 colours, or the 8 a background takes

std::optional<Colour> PickColour(ColourUse use = ColourUse::Foreground);

// The file selector over the files matching `pattern` ("*.*", "*.txt", "docs/*.md"): the
// chosen file's absolute host path. The current drive and directory, and so the process's
// directory, are as they were before, whatever the user browsed.
std::optional<std::filesystem::path> PickFile(std::string_view pattern = "*.*");

// The file viewer over a file named by a host path (relative to the process's directory or
// absolute), until ESC or the close mark. A file that cannot be shown gives the reason on
// the status row.
void ShowText(const std::filesystem::path& path);

// A centred message with an OK button, one line per entry.
void ShowMessage(std::initializer_list<std::string_view> lines);
void ShowMessage(const std::vector<std::string>& lines);

}  // namespace varquen::app
VARQUEN_PUBLIC_END
