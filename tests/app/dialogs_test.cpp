// The modern layer's dialogs: each wrapper's value for ESC, cancel and accept, and UTF-8
// text through it both ways, on the scripted host.
#include <optional>
#include <string>
#include <vector>

#include <varquen/app/dialogs.h>
#include <varquen/app/text.h>
#include <varquen/console/keyboard.h>
#include <varquen/files/system_services.h>

#include "files/files_fixture.h"

namespace varquen {
namespace {

using app::Answer;
using app::ConfirmButtons;

constexpr char kEsc[] = "\x1b";
constexpr char kEnter[] = "\r";
constexpr char kTab[] = "\t";
const KeyCode kDown = ExtendedKey(scan::kDown);

// The keys after a few polls: the dialogs that drain the type-ahead have opened by then.
Script Later(std::initializer_list<std::string> keys) {
  // Each string is one key press, so "ab" typed by hand has to be given as "a", "b".
  Script s;
  s.Idle(2);
  for (const std::string& k : keys) s.Key(k);
  return s;
}

class AppDialogs : public testing::FilesTest {
 protected:
  // The count of unshown characters outlives a single test; without the reset, the exact 3
  // expected further down would depend on which tests ran before.
  AppDialogs() { app::ResetUnshownCharacters(); }
  bool Shows(const std::string& utf8) {
    for (int row = 1; row <= 25; ++row)
      if (RowText(row).find(utf8) != std::string::npos) return true;
    return false;
  }
  // The screen while the dialog waited, caught by the script.
  Script& Snap(Script& s, std::string& screen) {
    // Adds to the caller's script in place and returns the same one, so further keys can be
    // chained and s itself is then passed to Run. The string is filled only when the script
    // reaches this step.
    return s.Call([this, &screen] {
      screen.clear();
      for (int row = 1; row <= 25; ++row) screen += RowText(row) + "\n";
    });
  }
};

// The optional tells ESC, which gives nothing, from ENTER on an empty field, which gives "". The
// code 0x82 is é in CP437 and comes back as UTF-8. With maxLength 2 the third key, c, is dropped,
// and with codes 0 to 9 the letter a is.
TEST_F(AppDialogs, AskTextGivesTheAnswerEmptyOrNothing) {
  struct Case {
    const char* what;
    Script script;
    app::TextOptions options;
    std::optional<std::string> expected;
  } cases[] = {
      {"ESC", Later({kEsc}), {.initial = "kept"}, std::nullopt},
      {"ENTER keeps the default", Later({kEnter}), {.initial = "Größe"}, "Größe"},
      {"typing replaces it", Later({"a", "b", kEnter}), {.initial = "old"}, "ab"},
      {"accepted empty", Later({kEnter}), {}, ""},
      {"a typed CP437 code", Later({"\x82", kEnter}), {}, "é"},
      {"outside the codes", Later({"a", "1", kEnter}), {.lowCode = '0', .highCode = '9'}, "1"},
      {"at most maxLength", Later({"a", "b", "c", kEnter}), {.maxLength = 2}, "ab"},
  };
  for (Case& c : cases) {
    Run(c.script);
    EXPECT_EQ(app::AskText("Name:", c.options), c.expected) << c.what << "\n" << Dump();
  }
}

TEST_F(AppDialogs, AskTextMasksWhatIsTyped) {
  std::string screen;
  Script s = Later({"p", "w"});
  Snap(s, screen).Key(kEnter);
  Run(s);
  EXPECT_EQ(app::AskText("Password:", {.masked = true}), "pw");
  // One asterisk for each of the two keys, while the answer returned above is the plain text.
  EXPECT_NE(screen.find("Password: │**  "), std::string::npos) << screen;
}

// Each Tab moves one button on, so Cancel is two Tabs away in YesNoCancel but one in OkCancel. OK
// is reported as Answer::Yes, and ESC gives Cancel even for YesNo, which has no such button.
TEST_F(AppDialogs, ConfirmMapsEveryButtonAndEsc) {
  struct Case {
    ConfirmButtons buttons;
    Script script;
    Answer expected;
  } cases[] = {
      {ConfirmButtons::YesNoCancel, Later({kEnter}), Answer::Yes},
      {ConfirmButtons::YesNoCancel, Later({kTab, kEnter}), Answer::No},
      {ConfirmButtons::YesNoCancel, Later({kTab, kTab, kEnter}), Answer::Cancel},
      {ConfirmButtons::YesNoCancel, Later({kEsc}), Answer::Cancel},
      {ConfirmButtons::YesNo, Later({kEnter}), Answer::Yes},
      {ConfirmButtons::YesNo, Later({kTab, kEnter}), Answer::No},
      {ConfirmButtons::YesNo, Later({kEsc}), Answer::Cancel},
      {ConfirmButtons::OkCancel, Later({kEnter}), Answer::Yes},
      {ConfirmButtons::OkCancel, Later({kTab, kEnter}), Answer::Cancel},
      {ConfirmButtons::OkCancel, Later({kEsc}), Answer::Cancel},
  };
  for (Case& c : cases) {
    Run(c.script);
    EXPECT_EQ(app::Confirm("Save the list?", c.buttons), c.expected)
        << static_cast<int>(c.buttons) << "\n"
        << Dump();
  }
}

TEST_F(AppDialogs, ConfirmWordsItsButtonsAndSplitsLines) {
  std::string screen;
  Script s = Later({});
  // The picture has to be taken from within the script, before ESC, because Confirm returns only
  // once its box is closed.
  Snap(s, screen).Key(kEsc);
  Run(s);
  app::Confirm("Löschen?\nfür immer", ConfirmButtons::YesNo);
  for (const char* shown : {"Löschen?", "für immer", "< Yes >", "< No >"})
    EXPECT_NE(screen.find(shown), std::string::npos) << shown << "\n" << screen;
}

TEST_F(AppDialogs, ListsCountFromZero) {
  const std::vector<std::string> items = {"Äpfel", "Birnen", "Kirschen"};
  struct Case {
    const char* what;
    Script script;
    std::size_t start;
    // Indexes count from 0, so a start of 9 in three items falls back to the last one, 2.
    std::optional<std::size_t> choose, chooseOne;
  } cases[] = {
      {"ENTER on the start", Later({kEnter}), 1, 1, 1},
      {"Down", Later({kDown, kEnter}), 0, 1, 1},
      {"a start past the end", Later({kEnter}), 9, 2, 2},
      {"ESC", Later({kEsc}), 0, std::nullopt, std::nullopt},
  };
  for (Case& c : cases) {
    Run(c.script);
    EXPECT_EQ(app::Choose("Fruit", items, c.start), c.choose) << c.what << "\n" << Dump();
    // The first dialog has used up the keys, so the same script is loaded again for the second.
    Run(c.script);
    EXPECT_EQ(app::ChooseOne("Fruit", items, c.start), c.chooseOne) << c.what << "\n" << Dump();
  }
}

TEST_F(AppDialogs, AListThatOpensNothingIsNothing) {
  // An empty script is enough: with no items the three calls return without waiting for a key.
  Run();
  EXPECT_EQ(app::Choose("None", {}), std::nullopt);
  EXPECT_EQ(app::ChooseOne("None", {}), std::nullopt);
  EXPECT_EQ(app::CheckList("None", {}), std::nullopt);
  EXPECT_EQ(host_->Tones().size(), 3u);  // each refused with a beep
}

TEST_F(AppDialogs, CheckListGivesTheStatesOrNothing) {
  const std::vector<std::string> items = {"one", "two", "three"};
  using States = std::vector<bool>;
  struct Case {
    const char* what;
    Script script;
    std::optional<States> expected;
  } cases[] = {
      {"ENTER keeps them", Later({kEnter}), States{true, false, false}},
      {"Space toggles", Later({" ", kDown, " ", kEnter}), States{false, true, false}},
      {"ESC", Later({" ", kEsc}), std::nullopt},
  };
  // {true} is shorter than the list, and the states left out count as false. In the second case
  // Space clears the first item, Down moves on and Space sets the second: false, true, false.
  for (Case& c : cases) {
    Run(c.script);
    EXPECT_EQ(app::CheckList("Pick", items, {true}), c.expected) << c.what << "\n" << Dump();
  }
  // A click of the right button counts as ESC does. The mouse is started after Run has loaded the
  // script and before the dialog opens.
  Run(Script().Idle(2).Press(1).Idle(1).Release(1));
  StartMouse();
  EXPECT_EQ(app::CheckList("Pick", items), std::nullopt) << "the right button";
}

TEST_F(AppDialogs, PickColourGivesTheColourOrNothing) {
  // Two steps down give Green and one gives Blue, so the picker opens on the entry just above
  // Blue.
  Run(Later({kDown, kDown, kEnter}));
  EXPECT_EQ(app::PickColour(), app::Colour::Green);
  Run(Later({kDown, kEnter}));
  EXPECT_EQ(app::PickColour(app::ColourUse::Background), app::Colour::Blue);
  Run(Later({kEsc}));
  EXPECT_EQ(app::PickColour(), std::nullopt);
}

TEST_F(AppDialogs, TextWithoutAGlyphIsShownAsAQuestionMarkAndCounted) {
  std::string screen;
  Script s = Later({});
  Snap(s, screen).Key(kEnter);
  Run(s);
  app::ShowMessage({"Größe ─ naïve", "5 €, 漢字?"});
  EXPECT_NE(screen.find("Größe ─ naïve"), std::string::npos) << screen;
  EXPECT_NE(screen.find("5 ?, ???"), std::string::npos) << screen;
  // €, 漢 and 字 make 3. The screen shows four question marks because the last one is the text's
  // own.
  EXPECT_EQ(app::UnshownCharacters(), 3u);  // the '?' written is not counted
  EXPECT_FALSE(Shows("Größe"));             // closed with ENTER, the screen restored
}

TEST_F(AppDialogs, PickFileGivesTheHostPathAndLeavesTheDirectory) {
  // Two Downs pass [.] and [..] in both directories: the first ENTER opens notes, the second takes
  // list.txt.
  RunOnDisk(
      "C=/",
      [](MemoryFileSystem& disk) {
        disk.AddFile("/home/me/notes/list.txt");
        disk.AddFile("/home/me/top.txt");
        disk.SetWorkingDirectory("/home/me");
      },
      // [.] and [..] first, then [notes]: into notes, and the file there.
      Script().Keys({kDown, kDown, kEnter}).Idle(2).Keys({kDown, kDown, kEnter}));
  EXPECT_EQ(app::PickFile(), std::filesystem::path("/home/me/notes/list.txt")) << Dump();
  // Browsing went into notes, yet both the DOS-style current path and the disk's working directory
  // must be as before. The result is a host path, without the drive letter.
  EXPECT_EQ(CurrentPath(), "C:\\home\\me\\");
  EXPECT_EQ(disk_->WorkingDirectory(), "/home/me");

  Run(Later({kEsc}));
  EXPECT_EQ(app::PickFile("*.txt"), std::nullopt);
}

TEST_F(AppDialogs, ShowTextShowsTheFileUntilEsc) {
  std::string screen;
  Script s = Later({});
  Snap(s, screen).Key(kEsc);
  RunOnDisk(
      "C=/", [](MemoryFileSystem& disk) { disk.AddFile("/n.txt", "erste Zeile\n"); }, s);
  app::ShowText("/n.txt");
  EXPECT_NE(screen.find("erste Zeile"), std::string::npos) << screen;
  // ShowText has returned by now, so the text must be gone from the screen.
  EXPECT_FALSE(Shows("erste Zeile"));
}

}  // namespace
}  // namespace varquen
