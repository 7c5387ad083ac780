// The gallery's menus: one item per routine, each opening it and saying what it gave back.
#include <utility>

#include <varquen/varquen.h>

#include "gallery.h"

using namespace varquen;

namespace gallery {

// SelectFile replaces this name and ShowFile reads it, so a file chosen in one menu stays the one
// viewed until another is chosen.
std::string sampleFile;

namespace {

// ---- Boxes ----

std::string ShowMessageBox() {
  MessageBox(DialogLines(1, {"A message box: lines of text,", "centred, with an OK button."}));
  return "MessageBox answered";
}

std::string ShowMessageLine() {
  std::string text = "MessageLine: one line and OK";
  MessageLine(text);
  return "MessageLine answered";
}

// Here 0 is the first button, OK. AskYesNoCancel below differs: 1 is Yes, 0 is No and other values
// are Cancel, so the two tests cannot be swapped.
std::string AskOkCancel() {
  int choice = 0;
  OkCancelBox(DialogLines(1, {"", "   Go on with this?   ", ""}), choice);
  return choice == 0 ? "OkCancelBox: OK" : "OkCancelBox: Cancel";
}

std::string AskYesNoCancel() {
  int choice = 0;
  YesNoCancelBox("Save the changes to the file?", choice);
  return choice == 1   ? "YesNoCancelBox: Yes"
         : choice == 0 ? "YesNoCancelBox: No"
                       : "YesNoCancelBox: Cancel";
}

// InputBox's three outcomes: "" for ESC, the single character 13 for an empty accept.
std::string Outcome(const std::string& text, const std::string& shown) {
  if (text.empty()) return "ESC";
  if (text == "\r") return "accepted empty";
  return shown;
}

std::string AskInput() {
  std::string text = "default";
  InputBox("Your name:", text, 30, 32, 254);
  return "InputBox: " + Outcome(text, "\"" + text + "\"");
}

// Only the length of the password is reported, not its text. An empty accept arrives as one
// character, which would count as "1 characters" if Outcome did not test for it first.
std::string AskPassword() {
  std::string text;
  InputBox("Password:", text, 20, 33, 126, '*');
  return "InputBox masked: " + Outcome(text, std::to_string(text.size()) + " characters");
}

// ---- Options ----

std::string CheckBoxes() {
  // Items and states both count from 1 and are matched by position. With the starting states 1, 0,
  // 1 accepted unchanged, the result names "Syntax checking, Line numbers".
  DialogLines items(1, {"Syntax checking", "Full menus", "Line numbers"});
  BasedArray<int> states(1, {1, 0, 1});
  CheckBoxClose closedBy = CheckBoxClose::Enter;
  Locate(6, 20);  // the dialog's top-left corner
  CheckBoxDialog(" Settings ", items, states, closedBy);
  std::string on;
  for (int i = 1; i <= 3; ++i)
    if (states(i) == 1) on += (on.empty() ? "" : ", ") + items(i);
  // ESC does not suppress the list: the states are reported as the dialog left them, with the
  // suffix added to tell the two ways of closing apart.
  const char* how = closedBy == CheckBoxClose::Escape ? " (ESC)" : "";
  return "CheckBoxDialog: " + (on.empty() ? std::string("none") : on) + how;
}

std::string RadioButtons() {
  DialogLines items(1, {"Small", "Medium", "Large"});
  int choice = 0;
  Locate(6, 20);
  RadioButtonDialog(" Size ", items, choice, 2);
  // The items start at 1, so 0 is free to mean cancelled and must be tested before it is used as
  // an index.
  return "RadioButtonDialog: " + (choice == 0 ? std::string("cancelled") : items(choice));
}

// ---- Pickers ----

std::string PickFruit() {
  DialogLines items(1, {"Apple", "Banana", "Cherry", "Damson"});
  // One help line for each item, in the same order; a fruit added above needs its line here.
  DialogLines help(1, {"Crisp and round", "Long and yellow", "Small and red", "A dark plum"});
  int result = 0;
  Locate(6, 30);
  PickFromList(" Fruit ", items, help, result);
  if (result == 0) return "PickFromList: cancelled";
  std::string chosen = items(result);  // blank-framed by the picker
  // Leading blanks go first, then everything behind the last character that is not a blank: "
  // Banana " becomes "Banana " and then "Banana". Blanks inside a name would stay.
  chosen.erase(0, chosen.find_first_not_of(' '));
  chosen.erase(chosen.find_last_not_of(' ') + 1);
  return "PickFromList: " + chosen;
}

// A check list longer than its rows: it scrolls, a letter jumps, Space marks, TAB reaches
// the buttons.
std::string ListElements() {
  static const char* const kElements[] = {
      "Hydrogen",  "Helium",  "Lithium",    "Beryllium", "Boron",    "Carbon",
      "Nitrogen",  "Oxygen",  "Fluorine",   "Neon",      "Sodium",   "Magnesium",
      "Aluminium", "Silicon", "Phosphorus", "Sulphur",   "Chlorine", "Argon",
      "Potassium", "Calcium", "Scandium",   "Titanium",  "Vanadium", "Chromium",
      "Manganese", "Iron",    "Cobalt",     "Nickel",    "Copper",   "Zinc"};
  // The entries carry both the text and the mark. All thirty start unmarked, and the marks are
  // read back from the same vector after the box closes.
  std::vector<ListBoxEntry> entries;
  for (const char* name : kElements) entries.push_back({name, false, {}});
  ListBoxForm form;
  form.title = " Elements ";
  form.prompt = DialogLines(1, {"Mark the elements you have met:", "(a letter jumps to it)"});
  form.listHeight = 8;
  form.marks = ListMarks::Check;
  int current = 1, button = 0;
  ListBox(form, entries, current, button);
  // Marks count only when button 1 closed the box, unlike CheckBoxes, which reports its states
  // after ESC as well. Button 0 is a box closed without a button.
  if (button != 1) return button == 0 ? "ListBox: closed" : "ListBox: Cancel";
  std::string marked;
  // Walks the entries from the top, so the names come out in list order, whatever order they were
  // marked in.
  for (const ListBoxEntry& e : entries)
    if (e.on) marked += (marked.empty() ? "" : ", ") + e.text;
  return "ListBox: " + (marked.empty() ? std::string("none marked") : marked);
}

// Cancelling is a negative number because 0 is itself a colour: 0 gives "colour 0", and -1 gives
// "cancelled".
std::string ColourResult(const char* routine, int color) {
  return std::string(routine) + ": " +
         (color < 0 ? "cancelled" : "colour " + std::to_string(color));
}

std::string PickFore() {
  int color = 0;
  PickForeColor(color);
  return ColourResult("PickForeColor", color);
}

std::string PickBack() {
  int color = 0;
  PickBackColor(color);
  return ColourResult("PickBackColor", color);
}

// Waits for any key or a click.
void WaitForAnswer() {
  // Keys and mouse are polled in turn, so ReadKey's empty result means only that no key was there.
  // After a click the loop waits for the release; otherwise the same press, if made on the top
  // row, could still be down when WaitForMenus looks and would open the menus.
  for (;;) {
    if (!ReadKey().empty()) return;
    MousePoll();
    if (leftButton == 1 || rightButton == 1) {
      MouseWaitRelease();
      return;
    }
  }
}

// ---- Files ----

std::string SelectFile() {
  std::string selected;
  FileSelector("*.*", selected);
  // Returning here keeps the earlier sampleFile when the selector is closed without a choice.
  if (selected.empty()) return "FileSelector: closed in " + CurrentPath();
  sampleFile = selected;  // the text viewer shows it next
  return "FileSelector: " + CurrentPath() + selected;
}

std::string SelectFromList() {
  BasedArray<std::string> items(1, {"Red", "Green", "Blue"});
  int choice = 0;
  ListSelector(items, choice);
  return "ListSelector: " + (choice == 0 ? std::string("closed") : items(choice));
}

std::string ListFiles() {
  // The listing arrives in the shared arrays dirNames and dirAttrs, which run in parallel from 1,
  // so the counting has to be done before another listing replaces them.
  ListDirectory("*.*", 16);
  int files = 0, dirs = 0, drives = 0;
  for (int i = 1; i <= dirNames.Last(); ++i) {
    // The two marker values are compared whole before the directory bit, 16, is tested, so that a
    // marker containing that bit is not counted as a directory. The entry that stands for "no
    // files" is skipped, which lets an empty listing report 0 files.
    if (dirAttrs(i) == kDriveEntry)
      ++drives;
    else if (dirAttrs(i) == kNoFilesEntry)
      continue;
    else if (dirAttrs(i) & 16)
      ++dirs;
    else
      ++files;
  }
  return "ListDirectory: " + std::to_string(files) + " files, " + std::to_string(dirs) +
         " directories, " + std::to_string(drives) + " drives";
}

// ---- Extras ----

std::string PlayEffect() {
  // The position in this list is the number passed to SoundEffect, and the number in each text
  // repeats it for the user. Reordering the items would play the wrong sounds.
  DialogLines items(
      1, {"1 Rising sweep", "2 Falling sweep", "3 Three rising sweeps", "4 Up and down",
          "5 Short beep", "6 Two tones", "7 Two tones, thrice", "8 Three tones", "9 Low hum",
          "10 High whistle", "11 1500 Hz", "12 1200 Hz", "13 900 Hz", "14 600 Hz", "15 Buzz"});
  DialogLines help(1, {"SoundEffect: pick one to hear it"});
  int result = 0;
  Locate(3, 30);
  PickFromList(" Sound Effects ", items, help, result);
  if (result == 0) return "SoundEffect: none";
  SoundEffect(result);
  return "SoundEffect " + std::to_string(result) + " played";
}

std::string ShowBanner() {
  // Saving and restoring the screen brackets the whole demonstration. The restore has to come
  // before the return, because RunGallery writes the returned text onto the desktop afterwards.
  ScreenSave();
  SetColor(hotkeyFore, deskBack);
  Locate(6, 1);
  BigText("VARQUEN", Glyphs(219));
  SetColor(deskFore, deskBack);
  StatusLine("BigText: banner letters from the 8x8 font -- any key");
  WaitForAnswer();
  ScreenRestore();
  return "BigText shown";
}

std::string ShowPattern() {
  ScreenSave();
  // FillScreen is given only a pattern number; its colours are set through these two globals. They
  // are kept here and put back after the wait, or later drawing that uses them would take on the
  // colours of this demonstration.
  const int fore = patternFore, back = patternBack;
  patternFore = boxBack, patternBack = deskBack;
  FillScreen(2);
  StatusLine("FillScreen 2: the screen in one shade -- any key");
  WaitForAnswer();
  patternFore = fore, patternBack = back;
  ScreenRestore();
  return "FillScreen shown";
}

// ---- Drawing and editing ----

std::string ShowBoxes() {
  ScreenSave();
  const int styles[] = {0, 1, 2};
  for (int i = 0; i < 3; ++i) {
    // The boxes start at columns 6, 30 and 54. Each is 20 columns wide with its frame, which
    // leaves four columns between neighbours for the shadow and ends the last box at column 73.
    Locate(7, 6 + 24 * i);
    DrawBox(6, 18, styles[i], 2, " style " + std::to_string(styles[i]) + " ");
  }
  StatusLine("DrawBox: blank, single and double frames with shadows -- any key");
  WaitForAnswer();
  ScreenRestore();
  return "DrawBox shown";
}

std::string EditArea() {
  ScreenSave();
  Locate(6, 10);
  DrawBox(10, 58, 1, 2, " LineEditor: type, ESC ends ");
  KeyCode key;
  // The limits follow from the box above: its corner is at row 6, column 10, and it is 58 columns
  // wide inside, so typing runs over columns 11 to 68 and starts in row 7. Moving or resizing the
  // box means changing these numbers too.
  LineEditor(11, 68, 7, 15, key);
  ScreenRestore();
  return "LineEditor ended";
}

// ---- Viewers ----

std::string ShowHelp();

// The menu and item numbers of the entry that runs `routine`: its help section.
std::pair<int, int> PlaceOf(std::string (*routine)()) {
  // Looks the routine up by its address and counts both numbers from 1, as the menu driver does.
  // ShowHelp, first in the fifth menu, gives {5, 1}. The first match wins if a routine is listed
  // twice, and {0, 0} means it is on no menu.
  for (std::size_t m = 0; m < Menus().size(); ++m)
    for (std::size_t j = 0; j < Menus()[m].entries.size(); ++j)
      if (Menus()[m].entries[j].run == routine)
        return {static_cast<int>(m) + 1, static_cast<int>(j) + 1};
  return {0, 0};
}

std::string ShowHelp() {
  // Looking the place up instead of writing it down keeps it right when the menus are rearranged,
  // but the help file's sections must then be renumbered to match.
  const auto [menu, item] = PlaceOf(ShowHelp);
  HelpViewer(menu, item);
  return "HelpViewer closed";
}

std::string ShowFile() {
  const int row = CursorRow(), col = CursorCol();
  FileViewer(sampleFile, boxFore);
  Locate(row, col);  // the viewer leaves the cursor where it stopped
  MouseShow();       // and the pointer one level hidden
  return "FileViewer closed";
}

}  // namespace

// Built on the first call and shared by reference from then on, so the menu data, the lookup in
// PlaceOf and the dispatch in RunGallery agree on positions. To add an item, write a routine that
// returns its result text and list it here; a null routine ends the gallery.
const std::vector<Menu>& Menus() {
  static const std::vector<Menu> menus = {
      {"  (B)oxes",
       {
           {"(M)essage Box", "MessageBox: centred lines and an OK button", ShowMessageBox},
           {"Message (L)ine", "MessageLine: one line and an OK button", ShowMessageLine},
           {"(O)K / Cancel", "OkCancelBox: a question with OK and Cancel", AskOkCancel},
           {"(Y)es / No / Cancel", "YesNoCancelBox: a question with three answers", AskYesNoCancel},
           {"(I)nput Box", "InputBox: a line of text with a default", AskInput},
           {"(P)assword", "InputBox with a masked echo", AskPassword},
       }},
      {" (O)ptions",
       {
           {"(C)heck Boxes", "CheckBoxDialog: independent on/off items", CheckBoxes},
           {"(R)adio Buttons", "RadioButtonDialog: one item of a list", RadioButtons},
       }},
      {" (P)ickers",
       {
           {"(L)ist", "PickFromList: one entry of a framed list", PickFruit},
           {"(S)crolling List", "ListBox: a question, a list of any length and buttons",
            ListElements},
           {"(F)oreground Colour", "PickForeColor: one of the 16 text colours", PickFore},
           {"(B)ackground Colour", "PickBackColor: one of the 8 background colours", PickBack},
       }},
      {"  (D)raw",
       {
           {"(B)oxes", "DrawBox: the three frame styles with shadows", ShowBoxes},
           {"(E)diting Area", "LineEditor: free typing in a rectangle of the screen", EditArea},
       }},
      {" (V)iewers",
       {
           {"(H)elp Viewer", "HelpViewer: a section of the help file", ShowHelp},
           {"(T)ext File", "FileViewer: the chosen text file (the help file at first)", ShowFile},
       }},
      {"  (F)iles",
       {
           {"(F)ile Selector", "FileSelector: browse drives and directories for a file",
            SelectFile},
           {"(L)ist Selector", "ListSelector: the selector's window over texts", SelectFromList},
           {"(D)irectory", "ListDirectory: the entries of the current directory", ListFiles},
       }},
      {"  (E)xtras",
       {
           {"(B)anner Letters", "BigText: large letters from the 8x8 font", ShowBanner},
           {"(F)ill Screen", "FillScreen: the whole screen in one shade", ShowPattern},
           {"(S)ound Effects", "SoundEffect: the fifteen speaker effects", PlayEffect},
       }},
      {"  (Q)uit",
       {
           {"(Q)uit Gallery", "Leaves the gallery", nullptr},
       }},
  };
  return menus;
}

}  // namespace gallery
