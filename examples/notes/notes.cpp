// notes: a small program on the toolkit's modern layer. A list of notes lives in memory and
// is edited with input boxes, a list picker, a question and check boxes; File / Open picks a
// text file and shows it. Every item has its section in notes.hlp, named by its command.
#include "notes.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <varquen/app.h>

using namespace varquen;

namespace {

struct Note {
  std::string text;
  bool done = false;
};

// The menu items and command handlers hold `this` and the address of showDone_, so the object has
// to stay where it was built: in a copy they would still work on the old one.
class Notes {
 public:
  Notes()
      : app_({{"&File",
               {{.text = "&Open...", .command = "open", .help = "Picks a text file and shows it"},
                {.text = "&View again",
                 .command = "view",
                 .help = "Shows the file opened last",
                 .enabled = [this] { return file_.has_value(); }},
                app::Separator(),
                {.text = "E&xit", .command = "quit", .help = "Leaves notes"}}},
              {"&List",
               {{.text = "&Add...", .command = "add", .help = "Adds a note at the end"},
                {.text = "&Edit...",
                 .command = "edit",
                 .help = "Changes a note's text",
                 .enabled = [this] { return !notes_.empty(); }},
                {.text = "&Remove...",
                 .command = "remove",
                 .help = "Removes a note",
                 .enabled = [this] { return !notes_.empty(); }},
                {.text = "&Done...",
                 .command = "done",
                 .help = "Marks the notes that are done",
                 .enabled = [this] { return !notes_.empty(); }}}},
              {"&Options",
               {{.text = "Show &done notes",
                 .command = "showdone",
                 .help = "Lists the notes that are done too",
                 .toggle = &showDone_}}}}) {
    app_.OnCommand("open", [this] { Open(); });
    // Reads file_ without a test of its own and relies on the item's `enabled` condition, which
    // asks for a file first.
    app_.OnCommand("view", [this] { app::ShowText(*file_); });
    app_.OnCommand("quit", [this] { Quit(); });
    app_.OnCommand("add", [this] { Add(); });
    app_.OnCommand("edit", [this] { Edit(); });
    app_.OnCommand("remove", [this] { Remove(); });
    app_.OnCommand("done", [this] { MarkDone(); });
    app_.OnCommand("showdone", [] {});  // the toggle is the whole command
    // Paint reads the state afresh on each call, so the handlers just change notes_ or file_ and
    // draw nothing on the desktop themselves.
    app_.SetDesktop([this] { Paint(); });
    app_.SetStatus("ALT or F10: the menus · F1 on an item: its help");
  }

  int Run(const std::string& helpFile) {
    app_.SetHelpFile(helpFile);
    return app_.Run();
  }

 private:
  void Open() {
    // With nothing picked, file_ keeps the earlier path and "View again" still has it.
    if (const auto path = app::PickFile("*.*")) {
      file_ = *path;
      app::ShowText(*file_);
    }
  }
  void Quit() {
    if (app::Confirm("Leave notes?", app::ConfirmButtons::YesNo) == app::Answer::Yes) app_.Quit();
  }
  void Add() {
    // A cancelled box and an empty text both add nothing.
    if (const auto text = app::AskText("New note:"); text && !text->empty())
      notes_.push_back({*text});
  }
  void Edit() {
    // The answer is used as an index into notes_, so Texts() must list every note in the same
    // order, hidden ones too. With milk done and hidden and bread after it, bread is still index
    // 1.
    const auto which = app::Choose("Edit", Texts());
    if (!which) return;
    if (const auto text = app::AskText("Note:", {.initial = notes_[*which].text}))
      notes_[*which].text = *text;
  }
  void Remove() {
    const auto which = app::Choose("Remove", Texts());
    // `which` is tested first because the question itself quotes the chosen note.
    if (which && app::Confirm("Remove \"" + notes_[*which].text + "\"?",
                              app::ConfirmButtons::YesNo) == app::Answer::Yes)
      notes_.erase(notes_.begin() + static_cast<std::ptrdiff_t>(*which));
  }
  void MarkDone() {
    std::vector<bool> done;
    // Built in the order of Texts(), so that mark i, going in and coming back, belongs to note i.
    // No answer leaves every note as it was.
    for (const Note& note : notes_) done.push_back(note.done);
    if (const auto marked = app::CheckList("Done", Texts(), done))
      for (std::size_t i = 0; i < notes_.size(); ++i) notes_[i].done = (*marked)[i];
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const Note& note : notes_) texts.push_back(note.text);
    return texts;
  }
  // The list on the desktop, one note a row from row 3.
  void Paint() const {
    SetColor(deskFore, deskBack);
    // The count takes in done notes even while they are hidden.
    app::Write(2, 2,
               std::to_string(notes_.size()) + " notes" +
                   (file_ ? " · file: " + file_->filename().string() : ""));
    int row = 3;
    for (const Note& note : notes_) {
      // Skipped before `row` moves on, so a hidden note leaves no gap: with milk hidden, bread is
      // drawn on row 3.
      if (note.done && !showDone_) continue;
      // Rows 3 to 24 hold 22 notes; later ones stay in the list undrawn.
      if (row > 24) break;
      app::Write(row++, 4, (note.done ? "[x] " : "[ ] ") + note.text);
    }
  }

  std::vector<Note> notes_;
  std::optional<std::filesystem::path> file_;
  bool showDone_ = true;
  app::Application app_;  // last: its items refer to the state above
};

}  // namespace

int RunNotes(const std::string& helpFile) {
  // The notes live in this local object and are gone when the run ends.
  Notes notes;
  return notes.Run(helpFile);
}
