#include "boxes.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

#include <varquen/console/based_array.h>
#include <varquen/console/color_scheme.h>
#include <varquen/console/keyboard.h>
#include <varquen/console/rounding.h>
#include <varquen/console/text_screen.h>
#include <varquen/console/timing.h>
#include <varquen/dialogs/box.h>
#include <varquen/dialogs/choice_dialogs.h>
#include <varquen/dialogs/input_box.h>
#include <varquen/dialogs/list_picker.h>
#include <varquen/dialogs/message_box.h>
#include <varquen/dialogs/option_dialogs.h>
#include <varquen/files/display_services.h>
#include <varquen/files/file_selector.h>
#include <varquen/files/sound_effects.h>
#include <varquen/menu/status_line.h>
#include <varquen/platform/cp437.h>
#include <varquen/viewers/file_viewer.h>

#include "text_layout.h"

namespace varquen::dialog {
namespace {

constexpr int kOkStatus = 0;
constexpr int kEscStatus = 255;
constexpr int kMostLines = 17;       // a centred box of lines keeps to the screen
constexpr int kWidestLine = 73;      // with the one-column margin in front: 74
constexpr int kMostCheckBoxes = 22;  // what the option dialogs and the picker hold
constexpr int kMostRadioButtons = 20;
constexpr int kMostMenuEntries = 22;
constexpr int kLongestLabel = 20;
constexpr int kLongestPrompt = 40;  // longer input texts go on the desktop above the box
constexpr int kInputRoom = 67;      // prompt + field of the input box
constexpr int kLeastField = 8;

const char* const kButtonHelp = "TAB: next button   ENTER: choose   ESC: cancel";

// "< TEXT >" for a button text given on the command line; "" keeps the routine's own.
std::string Label(const std::string& given) {
  if (given.empty()) return {};
  return "< " + CutTo(Cp437(given), kLongestLabel) + " >";
}

int Length(const std::string& text) { return static_cast<int>(text.size()); }

// The desktop: deskBack everywhere, the back title on row 1, the help on the status line.
void DrawDesktop(const Request& r, const std::string& help) {
  SetColor(deskFore, deskBack);
  ClearScreen();
  if (!r.backTitle.empty()) {
    Locate(1, 2);
    PrintText(CutTo(OneLine(WrapLines(ScreenText(r.backTitle), 1000)), 78));
  }
  StatusLine(help.empty() ? "-" : CutTo(help, 79));
}

// The columns TEXT is wrapped to: whiptail's width less frame and margins, within the screen.
int WrapWidth(const Request& r) {
  return r.width >= 10 ? std::min(r.width - 4, kWidestLine) : kWidestLine;
}

// TEXT as the lines of a centred box, each with a one-column margin in front, the title (if
// any) centred above them, the first padded so the box is at least `leastWidth` wide inside.
DialogLines BoxLines(const Request& r, int leastWidth) {
  const int wrap = WrapWidth(r);
  std::vector<std::string> lines = WrapLines(ScreenText(r.text), wrap);
  if (!r.title.empty()) {
    const std::string title = CutTo(OneLine(WrapLines(ScreenText(r.title), 1000)), wrap);
    int widest = Length(title);
    for (const std::string& line : lines) widest = std::max(widest, Length(line));
    lines.insert(lines.begin(), std::string((widest - Length(title)) / 2, ' ') + title);
  }
  if (lines.size() > kMostLines) lines.resize(kMostLines);
  if (lines.empty()) lines.emplace_back();
  DialogLines box(1, static_cast<int>(lines.size()));
  for (std::size_t i = 0; i < lines.size(); ++i) box(static_cast<int>(i) + 1) = " " + lines[i];
  box(1) = PadTo(box(1), leastWidth - 1);  // the box is 1 wider than its longest line
  return box;
}

int LabelsWidth(const std::vector<std::string>& labels, const std::vector<const char*>& usual) {
  int width = 0;
  for (std::size_t i = 0; i < usual.size(); ++i)
    width += Length(i < labels.size() && !labels[i].empty() ? labels[i] : usual[i]);
  return width;
}

Outcome MsgBox(const Request& r) {
  DrawDesktop(r, "ENTER, SPACE or ESC: close");
  const std::string label = Label(r.okLabel);
  bool escaped = false;
  MessageBox(BoxLines(r, Length(label.empty() ? "< OK >" : label) + 4), label, escaped);
  return {escaped ? kEscStatus : kOkStatus, {}};
}

// OK/Cancel and Yes/No: the two-button question box. 0 for the first button, 1 the second.
Outcome TwoButtons(const Request& r, const std::string& first, const std::string& second) {
  DrawDesktop(r, kButtonHelp);
  ChoiceButtons buttons{{Label(first), Label(second)}, r.defaultNo ? 1 : 0};
  if (r.box == BoxKind::YesNo) {
    if (buttons.labels[0].empty()) buttons.labels[0] = "< Yes >";
    if (buttons.labels[1].empty()) buttons.labels[1] = "< No >";
  }
  // One free column between the buttons, which sit 1 from the left wall and at the right one.
  const int least = LabelsWidth(buttons.labels, {"< OK >", "< Cancel >"}) + 3;
  int choice = 0;
  bool escaped = false;
  OkCancelBox(BoxLines(r, least), choice, buttons, escaped);
  return {escaped ? kEscStatus : choice, {}};
}

Outcome YesNoCancel(const Request& r) {
  DrawDesktop(r, kButtonHelp);
  ChoiceButtons buttons{{Label(r.yesLabel), Label(r.noLabel), Label(r.cancelLabel)},
                        r.defaultNo ? 1 : 0};
  const int least = LabelsWidth(buttons.labels, {"< Yes >", "< No >", "< Cancel >"}) + 4;
  std::string prompt = OneLine(WrapLines(ScreenText(r.text), 1000));
  if (!r.title.empty()) prompt = OneLine(WrapLines(ScreenText(r.title), 1000)) + ": " + prompt;
  prompt = PadTo(" " + CutTo(prompt, kWidestLine), least - 1);
  int choice = 0;
  bool escaped = false;
  YesNoCancelBox(prompt, choice, buttons, escaped);
  if (escaped) return {kEscStatus, {}};
  return {choice == 1 ? 0 : choice == 0 ? 1 : 2, {}};
}

Outcome InfoBox(const Request& r) {
  DrawDesktop(r, "");
  const std::string heading = CutTo(OneLine(WrapLines(ScreenText(r.title), 1000)), kWidestLine);
  Request untitled = r;
  untitled.title.clear();
  const DialogLines lines = BoxLines(untitled, Length(heading) + 2);
  const int n = LineCount(lines), width = 1 + LongestLine(lines);
  // InfoPanel's frame takes n + 4 rows and width + 2 columns, its shadow one more of each.
  Locate(RoundHalfEven((25 - (n + 5)) / 2.0) + 1, RoundHalfEven((80 - (width + 3)) / 2.0) + 1);
  InfoPanel(heading, lines);
  return {kOkStatus, {}};
}

Outcome Input(const Request& r) {
  DrawDesktop(r, "Type the answer   BACKSPACE: erase   ENTER: accept   ESC: cancel");
  const std::string text = ScreenText(r.text);
  std::string prompt = OneLine(WrapLines(text, 1000));
  if (Length(prompt) > kLongestPrompt) {
    // The whole text goes on the desktop above the box (rows 2 to 7), the box asks bare.
    std::vector<std::string> lines = WrapLines(text, 76);
    if (lines.size() > 6) lines.erase(lines.begin(), lines.end() - 6);
    SetColor(deskFore, deskBack);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      Locate(8 - static_cast<int>(lines.size()) + static_cast<int>(i), 3);
      PrintText(lines[i]);
    }
    prompt.clear();
  }
  // The box is W wide (W = field + prompt + 10): the field takes what the prompt leaves.
  const int room = kInputRoom - Length(prompt);
  const int fitted = r.width > 0 ? std::max(r.width - Length(prompt) - 10, kLeastField) : room;
  const int maxLen = std::min(r.maxLength.value_or(fitted), room);
  const auto [low, high] = r.codeRange.value_or(std::pair{32, 255});
  std::string answer = CutTo(Cp437(r.init), maxLen);
  InputBox(prompt, answer, maxLen, low, high, r.box == BoxKind::PasswordBox ? '*' : 0);
  if (answer.empty()) return {kEscStatus, {}};
  return {kOkStatus, answer == "\r" ? std::string() : Utf8(answer)};
}

// The entries as the lists show them: tags in a column, then the items.
DialogLines EntryTexts(const Request& r) {
  int tagWidth = 0;
  for (const ListEntry& e : r.entries) tagWidth = std::max(tagWidth, Length(Cp437(e.tag)));
  DialogLines texts(1, static_cast<int>(r.entries.size()));
  for (std::size_t i = 0; i < r.entries.size(); ++i) {
    const std::string tag = Cp437(r.entries[i].tag), item = Cp437(r.entries[i].item);
    std::string shown = r.noItem ? tag : r.noTags ? item : PadTo(tag, tagWidth) + "  " + item;
    texts(static_cast<int>(i) + 1) = shown;
  }
  return texts;
}

// The top-left corner of a list box of `rows` × `cols` (frame included, shadow not).
void PlaceList(const Request& r, int rows, int cols) {
  if (r.at) return Locate(r.at->first, r.at->second);
  if (r.topLeft) return Locate(2, 1);
  Locate(std::max(2, RoundHalfEven((25 - (rows + 1)) / 2.0) + 1),
         std::max(1, RoundHalfEven((80 - (cols + 1)) / 2.0) + 1));
}

std::string ListTitle(const Request& r) { return OneLine(WrapLines(ScreenText(r.title), 1000)); }

void ListStatus(const Request& r) { DrawDesktop(r, OneLine(WrapLines(ScreenText(r.text), 1000))); }

Outcome CheckList(const Request& r) {
  ListStatus(r);
  const DialogLines items = EntryTexts(r);
  const int n = LineCount(items);
  BasedArray<int> states(1, n);
  for (int i = 1; i <= n; ++i) states(i) = r.entries[i - 1].on ? 1 : 0;
  PlaceList(r, n + 2, std::min(LongestLine(items), 71) + 7);
  CheckBoxClose closedBy{};
  CheckBoxDialog(ListTitle(r), items, states, closedBy);
  if (closedBy == CheckBoxClose::Escape || closedBy == CheckBoxClose::Refused)
    return {kEscStatus, {}};
  std::string out;
  for (int i = 1; i <= n; ++i) {
    if (states(i) != 1) continue;
    const std::string& tag = r.entries[i - 1].tag;
    if (r.separateOutput)
      out += tag + "\n";
    else
      out += (out.empty() ? "\"" : " \"") + tag + "\"";
  }
  return {kOkStatus, out};
}

// The entry whose tag is --default-item's, or 1.
int DefaultItem(const Request& r) {
  for (std::size_t i = 0; i < r.entries.size(); ++i)
    if (!r.defaultItem.empty() && r.entries[i].tag == r.defaultItem) return static_cast<int>(i) + 1;
  return 1;
}

// The radio list's start: the entry ON, else --default-item's.
int StartItem(const Request& r) {
  for (std::size_t i = 0; i < r.entries.size(); ++i)
    if (r.entries[i].on) return static_cast<int>(i) + 1;
  return DefaultItem(r);
}

Outcome RadioList(const Request& r) {
  ListStatus(r);
  DialogLines items = EntryTexts(r);
  const int n = LineCount(items);
  // The dialog sizes itself on all but the last two items: the first carries the widest width.
  items(1) = PadTo(items(1), std::min(LongestLine(items), 66));
  PlaceList(r, n + 4, std::max(LongestLine(items) + 10, 18) + 2);
  int choice = 0;
  bool escaped = false;
  RadioButtonDialog(ListTitle(r), items, choice, StartItem(r), escaped);
  if (choice == 0) return {escaped ? kEscStatus : 1, {}};
  return {kOkStatus, r.entries[static_cast<std::size_t>(choice) - 1].tag};
}

Outcome Menu(const Request& r) {
  ListStatus(r);
  DialogLines items = EntryTexts(r);
  const int n = LineCount(items);
  DialogLines help(1, n);
  for (int i = 1; i <= n; ++i) help(i) = CutTo(Cp437(r.entries[i - 1].help), 79);
  const std::string title = ListTitle(r);
  PlaceList(r, n + 2, std::max(LongestLine(items) + 2, Length(title) + 3) + 2);
  int result = 0;
  PickFromList(title, items, help, result, DefaultItem(r));
  if (result == 0) return {kEscStatus, {}};
  return {kOkStatus, r.entries[static_cast<std::size_t>(result) - 1].tag};
}

Outcome Colour(const Request& r) {
  DrawDesktop(r, "");
  int color = -1;
  if (r.text == "fore")
    PickForeColor(color);
  else
    PickBackColor(color);
  if (color < 0) return {kEscStatus, {}};
  return {kOkStatus, std::to_string(color)};
}

Outcome TextBox(const Request& r) {
  DrawDesktop(r, "Up, Down, PgUp, PgDn, Home, End: scroll   ESC: close");
  FileViewer(r.text, boxFore);
  return {kOkStatus, {}};
}

// The process's directory, where the file selector leaves it.
std::string WorkingDirectory() {
  const std::unique_ptr<char, decltype(&std::free)> cwd(::getcwd(nullptr, 0), &std::free);
  return cwd ? std::string(cwd.get()) : std::string(".");
}

Outcome FileSelect(const Request& r) {
  DrawDesktop(r, "");
  std::string chosen;
  FileSelector(r.text, chosen);
  if (chosen.empty()) return {kEscStatus, {}};
  std::string dir = WorkingDirectory();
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
  DrainKeyboard();
  KeyCode key;
  while (key.empty()) key = ReadKey();
  return {key == std::string(1, '\x1b') ? kEscStatus : kOkStatus, {}};
}

// The gauge: TEXT above a bar of `percent`, in a box drawn by DrawBox.
class Gauge {
 public:
  explicit Gauge(const Request& r)
      : request_(r), width_(r.width >= 10 ? std::clamp(r.width - 2, 20, 76) : 60) {}

  void Show(const std::string& text, int percent) {
    std::vector<std::string> lines = WrapLines(ScreenText(text), width_ - 2);
    if (lines.size() > kMostLines) lines.resize(kMostLines);
    const int n = static_cast<int>(lines.size());
    const int top = RoundHalfEven((25 - (n + 5)) / 2.0) + 1;
    const int left = RoundHalfEven((80 - (width_ + 3)) / 2.0) + 1;
    DrawDesktop(request_, "");
    Locate(top, left);
    DrawBox(n + 3, width_, 1, 2,
            CutTo(OneLine(WrapLines(ScreenText(request_.title), 1000)), width_ - 3));
    for (int i = 0; i < n; ++i) {
      Locate(top + 1 + i, left + 2);
      PrintText(lines[static_cast<std::size_t>(i)]);
    }
    DrawBar(top + n + 2, left + 2, width_ - 2, std::clamp(percent, 0, 100));
    SetColor(deskFore, deskBack);
    Pause(0);  // shows the frame now: the next line may be long in coming
  }

 private:
  static void DrawBar(int row, int col, int length, int percent) {
    const int filled = length * percent / 100;
    std::string bar = Glyphs(219, filled) + Glyphs(176, length - filled);
    const std::string label = " " + std::to_string(percent) + "% ";
    bar.replace(static_cast<std::size_t>((length - Length(label)) / 2), label.size(), label);
    Locate(row, col);
    PrintText(bar);
  }

  const Request& request_;
  int width_;
};

std::string Trimmed(std::string line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  const std::size_t first = line.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : line.substr(first);
}

std::optional<int> Percent(const std::string& line) {
  if (line.empty() || line.size() > 3 || line.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  return std::stoi(line);
}

// Percentages from standard input, one a line; "XXX", a percentage, text lines and "XXX"
// again give a new text as well. Ends at the end of the input.
Outcome GaugeBox(const Request& r) {
  Gauge gauge(r);
  std::string text = r.text;
  int percent = r.percent;
  gauge.Show(text, percent);
  std::string line;
  while (std::getline(std::cin, line)) {
    line = Trimmed(line);
    if (line == "XXX") {
      std::string block;
      bool first = true;
      while (std::getline(std::cin, line) && Trimmed(line) != "XXX") {
        if (first) {
          percent = Percent(Trimmed(line)).value_or(percent);
          first = false;
          continue;
        }
        block += (block.empty() ? "" : "\n") + line;
      }
      text = block;
    } else if (const auto p = Percent(line)) {
      percent = *p;
    } else {
      continue;
    }
    gauge.Show(text, percent);
  }
  return {kOkStatus, {}};
}

}  // namespace

std::string CheckRequest(const Request& r) {
  const auto most = [&](int limit) -> std::string {
    const int n = static_cast<int>(r.entries.size());
    if (n == 0) return r.boxOption + ": no entries";
    if (n > limit)
      return r.boxOption + ": " + std::to_string(n) + " entries, at most " + std::to_string(limit) +
             " fit the screen";
    return {};
  };
  switch (r.box) {
    case BoxKind::CheckList: return most(kMostCheckBoxes);
    case BoxKind::RadioList: return most(kMostRadioButtons);
    case BoxKind::Menu: return most(kMostMenuEntries);
    default: return {};
  }
}

Outcome RunBox(const Request& r) {
  switch (r.box) {
    case BoxKind::MsgBox: return MsgBox(r);
    case BoxKind::YesNo: return TwoButtons(r, r.yesLabel, r.noLabel);
    case BoxKind::OkCancel: return TwoButtons(r, r.okLabel, r.cancelLabel);
    case BoxKind::YesNoCancel: return YesNoCancel(r);
    case BoxKind::InfoBox: return InfoBox(r);
    case BoxKind::InputBox:
    case BoxKind::PasswordBox: return Input(r);
    case BoxKind::CheckList: return CheckList(r);
    case BoxKind::RadioList: return RadioList(r);
    case BoxKind::Menu: return Menu(r);
    case BoxKind::Colour: return Colour(r);
    case BoxKind::TextBox: return TextBox(r);
    case BoxKind::Gauge: return GaugeBox(r);
    case BoxKind::FileSelect: return FileSelect(r);
    case BoxKind::Effect: return Effect(r);
    case BoxKind::BigText: return Banner(r);
  }
  return {kEscStatus, {}};
}

}  // namespace varquen::dialog
