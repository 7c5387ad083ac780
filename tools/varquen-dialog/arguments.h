// The command line of varquen-dialog, in whiptail's forms: one box option with its
// positional arguments, and common options anywhere.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace varquen::dialog {

enum class BoxKind {
  MsgBox,
  YesNo,
  InfoBox,
  InputBox,
  PasswordBox,
  Menu,
  CheckList,
  RadioList,
  OkCancel,
  YesNoCancel,
  Colour,
  TextBox,
  Gauge,
  FileSelect,
  Effect,
  BigText,
};

// One entry of a menu, check list or radio list, as given (UTF-8).
struct ListEntry {
  std::string tag, item, help;
  bool on = false;
};

struct Request {
  BoxKind box = BoxKind::MsgBox;
  std::string boxOption;  // as typed, for messages ("--msgbox")
  std::string text;       // TEXT (UTF-8, "\n" not yet expanded), or "fore" / "back"
  int height = 0, width = 0, listHeight = 0;
  std::string init;  // the input box's default
  int percent = 0;   // the gauge's start
  int effect = 0;    // the sound effect's number
  std::vector<ListEntry> entries;

  std::string title, backTitle, defaultItem;
  std::string yesLabel, noLabel, okLabel, cancelLabel;  // as given; empty: the usual one
  bool defaultNo = false, noCancel = false, noItem = false, noTags = false;
  bool asDialog = false;  // dialog's forms: called as "dialog" or with --as dialog
  bool insecure = false;  // dialog's --insecure: the password box echoes "*"
  bool separateOutput = false, topLeft = false, clear = false, itemHelp = false;
  bool scrollText = false;  // --scrolltext: the text takes the focus first
  int outputFd = 2;
  std::optional<int> maxLength;
  std::optional<std::pair<int, int>> codeRange;
  std::optional<std::pair<int, int>> at;  // row, column
};

struct ParsedArguments {
  enum class Action { Run, Help, Version, Error };
  Action action = Action::Run;
  Request request;
  std::string message;  // Error: what was wrong, naming the argument
};

// Parses the program's own arguments (the toolkit's settings already taken out); the last
// `verbatim` of them came after "--" and are positional whatever they look like. Touches
// nothing but the check that an --output-fd is open.
ParsedArguments ParseArguments(const std::vector<std::string>& args, std::size_t verbatim = 0);

// Whether the program was called by the name "dialog" (a link of that name), whose forms
// it then takes as --as dialog does.
bool CalledAsDialog(const char* argv0);

// The exit status when the answer could not be written (sysexits' EX_IOERR): never 0 with
// nothing delivered.
constexpr int kAnswerNotWrittenStatus = 74;

// The text --help prints, the toolkit's options included.
std::string UsageText();

}  // namespace varquen::dialog
