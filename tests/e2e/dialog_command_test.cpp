// varquen-dialog in a pseudo-terminal through the terminal host: each box answered with a
// user's keys, its exit status, its answer and the screen it showed; the redirections
// scripts use; bad arguments refused before the terminal is touched.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pty_harness.h"

namespace varquen::e2e {
namespace {

namespace fs = std::filesystem;

// Text shown from (row, col) on, one cell per character.
std::string TextAt(const PtyProgram& p, int row, int col, std::size_t cells) {
  std::string text;
  for (std::size_t i = 0; i < cells && col + static_cast<int>(i) <= p.Cols(); ++i) {
    const char32_t ch = p.Cell(row, col + static_cast<int>(i)).ch;
    if (ch < 0x80) {
      text += static_cast<char>(ch);
    } else if (ch < 0x800) {
      text += static_cast<char>(0xC0 | (ch >> 6));
      text += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
      text += static_cast<char>(0xE0 | (ch >> 12));
      text += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
      text += static_cast<char>(0x80 | (ch & 0x3F));
    }
  }
  return text;
}

std::size_t Cells(const std::string& utf8) {
  std::size_t n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

struct Shown {
  int row, col;
  const char* text;
};

// A shell in a pty with $D the command and $OUT a fresh file for the answer.
class DialogShell {
 public:
  explicit DialogShell(const std::string& command)
      : dir_(MakeDir()),
        program_({"/bin/sh", "-c", command},
                 TestEnvironment({"D=" + BinaryPath("varquen-dialog"), "OUT=" + Out()})) {}
  ~DialogShell() { fs::remove_all(dir_); }

  PtyProgram& Pty() { return program_; }
  std::string Out() const { return dir_ + "/out"; }
  std::string Answer() const {
    std::ifstream in(Out(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The exit status, or -1 when the shell did not end.
  int Status() {
    const auto status = program_.WaitExit(10.0);
    return status && WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
  }

 private:
  static std::string MakeDir() {
    std::string pattern = (fs::temp_directory_path() / "varquen-dialog-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) ADD_FAILURE() << "no temporary directory";
    return pattern;
  }
  std::string dir_;
  PtyProgram program_;
};

struct BoxCase {
  const char* name;
  const char* command;  // "$D" is varquen-dialog, "$OUT" the answer file
  std::vector<Shown> shows;
  const char* keys;
  int status;
  const char* answer;
};

const BoxCase kBoxes[] = {
    {"msgbox ENTER",
     R"("$D" --msgbox 'Hello there' 10 40 2>"$OUT")",
     {{9, 23, "Hello there"}, {16, 38, "< OK >"}, {25, 1, "ENTER, SPACE or ESC: close"}},
     "\r",
     0,
     ""},
    {"msgbox ESC",
     R"("$D" --msgbox 'Hello there' 10 40 2>"$OUT")",
     {{9, 23, "Hello"}},
     "\x1b",
     255,
     ""},
    {"msgbox title, back title, \\n and SPACE",
     R"("$D" --backtitle Set-up --title Notice --msgbox 'one\ntwo' 0 0 2>"$OUT")",
     {{1, 2, "Set-up"}, {10, 35, "┌─┤Notice├─┐"}, {11, 37, "one"}, {12, 37, "two"}},
     " ",
     0,
     ""},
    {"msgbox control characters as glyphs",
     R"x("$D" --msgbox "$(printf 'a\001b\007\033[31m')" 0 0)x",
     {{12, 36, "a☺b•←[31m"}},
     "\r",
     0,
     ""},
    {"msgbox wraps at words within the width",
     R"("$D" --msgbox 'the quick brown fox jumps over the lazy dog' 10 20)",
     {{9, 33, "the quick brown "}, {10, 33, "fox jumps over "}, {11, 33, "the lazy dog "}},
     "\r",
     0,
     ""},
    {"yesno ENTER is Yes",
     R"("$D" --yesno 'Go on?' 10 40)",
     {{9, 23, "Go on?"}, {16, 30, "< Yes >"}, {16, 45, "< No >"}},
     "\r",
     0,
     ""},
    {"yesno TAB ENTER is No",
     R"("$D" --yesno 'Go on?' 10 40)",
     {{16, 30, "< Yes >"}},
     "\t\r",
     1,
     ""},
    {"yesno ESC", R"("$D" --yesno 'Go on?' 10 40)", {{16, 30, "< Yes >"}}, "\x1b", 255, ""},
    {"yesno --defaultno",
     R"("$D" --defaultno --yesno 'Go on?' 10 40)",
     {{16, 45, "< No >"}},
     "\r",
     1,
     ""},
    {"yesno worded buttons",
     R"("$D" --yes-button Sure --no-button Never --yesno 'Go on?' 10 40)",
     {{16, 29, "< Sure >"}, {16, 44, "< Never >"}},
     "\r",
     0,
     ""},
    {"okcancel TAB ENTER is Cancel",
     R"("$D" --okcancel 'Exit to DOS ?' 10 40)",
     {{9, 23, "Exit to DOS ?"}, {16, 29, "< OK >"}, {16, 42, "< Cancel >"}},
     "\t\r",
     1,
     ""},
    {"yesnocancel Cancel is 2",
     R"("$D" --yesnocancel 'Save the changes?' 0 0)",
     {{10, 28, "Save the changes?"},
      {12, 28, "< Yes >"},
      {12, 36, "< No >"},
      {12, 43, "< Cancel >"}},
     "\t\t\r",
     2,
     ""},
    {"yesnocancel No",
     R"("$D" --yesnocancel 'Save the changes?' 0 0)",
     {{12, 36, "< No >"}},
     "\t\r",
     1,
     ""},
    {"yesnocancel ESC",
     R"("$D" --yesnocancel 'Save the changes?' 0 0)",
     {{12, 36, "< No >"}},
     "\x1b",
     255,
     ""},
    {"inputbox typed",
     R"("$D" --inputbox 'Your name:' 8 40 2>"$OUT")",
     {{10, 23, "Your name:"}, {9, 21, "┌"}, {9, 60, "┐"}},
     "Bob\r",
     0,
     "Bob"},
    {"inputbox default kept",
     R"("$D" --inputbox 'Name:' 8 40 Alice 2>"$OUT")",
     {{13, 23, "Alice"}},
     "\r",
     0,
     "Alice"},
    {"inputbox edits in place",
     R"("$D" --inputbox 'Name:' 8 40 Alice 2>"$OUT")",
     {{13, 23, "Alice"}},
     "\x1b[D\x1b[DX\x1b[H\x1b[3~\r",
     0,
     "liXce"},
    {"inputbox Cancel",
     R"("$D" --title Who --inputbox 'Name:' 8 40 Alice 2>"$OUT")",
     {{9, 21, "┌─┤Who├"}, {15, 42, "< Cancel >"}},
     "\t\t\r",
     1,
     ""},
    {"inputbox empty",
     R"("$D" --inputbox 'Name:' 8 40 2>"$OUT")",
     {{10, 23, "Name:"}},
     "\r",
     0,
     ""},
    {"inputbox ESC",
     R"("$D" --inputbox 'Name:' 8 40 Alice 2>"$OUT")",
     {{10, 23, "Name:"}},
     "\x1b",
     255,
     ""},
    {"inputbox --max and --range",
     R"("$D" --max 3 --range 48,57 --inputbox 'Code:' 0 0 2>"$OUT")",
     {{11, 30, "Code:"}},
     "1a2345\r",
     0,
     "123"},
    {"passwordbox",
     R"("$D" --passwordbox 'Password:' 8 40 2>"$OUT")",
     {{10, 23, "Password:"}},
     "abc\r",
     0,
     "abc"},
    {"menu Down ENTER",
     R"("$D" --menu 'Pick one' 15 40 4 a Apple b Banana 2>"$OUT")",
     {{9, 36, "a  Apple"}, {10, 36, "b  Banana"}, {7, 23, "Pick one"}},
     "\x1b[B\r",
     0,
     "b"},
    {"menu --default-item",
     R"("$D" --default-item c --menu Pick 0 0 0 a Apple b Banana c Cherry 2>"$OUT")",
     {{10, 30, "Pick"}},
     "\x1b[A\r",
     0,
     "b"},
    {"menu ESC",
     R"("$D" --menu 'Pick one' 15 40 4 a Apple b Banana 2>"$OUT")",
     {{9, 36, "a  Apple"}},
     "\x1b",
     255,
     ""},
    {"menu item help",
     R"("$D" --item-help --menu Pick 0 0 0 a Apple 'Help for a' b Banana 'Help for b' 2>"$OUT")",
     {{25, 1, "Help for a"}},
     "\r",
     0,
     "a"},
    {"checklist Down SPACE ENTER",
     R"("$D" --checklist Choose 15 40 4 a Apple ON b Banana OFF 'c c' Cherry ON 2>"$OUT")",
     {{9, 33, "[X] a    Apple"},
      {10, 33, "[ ] b    Banana"},
      {11, 33, "[X] c c  Cherry"},
      {7, 23, "Choose"}},
     "\x1b[B \r",
     0,
     R"("a" "b" "c c")"},
    {"checklist --separate-output",
     R"("$D" --separate-output --checklist Choose 0 0 0 a Apple ON b Banana OFF 'c c' Cherry ON 2>"$OUT")",
     {{12, 33, "[X] a"}},
     "\r",
     0,
     "a\nc c\n"},
    {"checklist --at the corner",
     R"("$D" --at 5,10 --title Fruit --checklist Choose 0 0 0 a Apple ON b Banana OFF 2>"$OUT")",
     {{5, 10, "┌─┤Fruit├"}, {6, 12, "Choose"}, {8, 16, "[X] a  Apple"}, {9, 16, "[ ] b  Banana"}},
     "\x1b[B \r",
     0,
     R"("a" "b")"},
    {"checklist ESC",
     R"("$D" --checklist Choose 0 0 0 a Apple ON b Banana OFF 2>"$OUT")",
     {{10, 30, "Choose"}},
     "\x1b",
     255,
     ""},
    {"radiolist ENTER gives the entry ON",
     R"("$D" --radiolist Size 0 0 0 s Small OFF m Medium ON l Large OFF 2>"$OUT")",
     {{13, 34, "(*) m  Medium"}, {12, 34, "( ) s  Small"}},
     "\r",
     0,
     "m"},
    {"radiolist Down SPACE",
     R"("$D" --radiolist Size 0 0 0 s Small OFF m Medium ON l Large OFF 2>"$OUT")",
     {{13, 34, "(*)"}},
     "\x1b[B\x1b[B \r",
     0,
     "l"},
    {"radiolist Cancel clicked",
     R"("$D" --radiolist Size 0 0 0 s Small OFF m Medium ON l Large OFF 2>"$OUT")",
     {{16, 39, "< Cancel >"}},
     "\x1b[<0;44;16M\x1b[<0;44;16m",
     1,
     ""},
    {"yesnocancel worded buttons",
     R"("$D" --yes-button Save --no-button Discard --cancel-button Back --yesnocancel 'Save the changes?' 0 0)",
     {{12, 26, "< Save >"}, {12, 35, "< Discard >"}, {12, 47, "< Back >"}},
     "\t\r",
     1,
     ""},
    {"radiolist ESC",
     R"("$D" --radiolist Size 0 0 0 s Small OFF m Medium ON 2>"$OUT")",
     {{10, 30, "Size"}},
     "\x1b",
     255,
     ""},
    {"colour back", R"("$D" --colour back 2>"$OUT")", {{6, 28, "╔"}}, "\x1b[B\x1b[B\r", 0, "2"},
    {"$(...) with --stdout",
     R"x(x=$("$D" --stdout --inputbox 'Name:' 0 0); s=$?; printf '[%s]' "$x" >"$OUT"; exit $s)x",
     {{11, 30, "Name:"}},
     "Ann\r",
     0,
     "[Ann]"},
    {"$(...) with 3>&1 1>&2 2>&3",
     R"x(x=$("$D" --inputbox 'Name:' 0 0 3>&1 1>&2 2>&3); s=$?; printf '[%s]' "$x" >"$OUT"; exit $s)x",
     {{11, 30, "Name:"}},
     "Ann\r",
     0,
     "[Ann]"},
    {"--output-fd 3",
     R"("$D" --output-fd 3 --menu Pick 0 0 0 a Apple b Banana 3>"$OUT")",
     {{10, 30, "Pick"}},
     "\r",
     0,
     "a"},
    {"textbox ENTER",
     R"(printf 'line one\nline two\n' >"$OUT.txt"; "$D" --textbox "$OUT.txt" 10 40 2>"$OUT")",
     {{10, 23, "line one"}, {11, 23, "line two"}, {15, 38, "< OK >"}},
     "\r",
     0,
     ""},
    {"textbox UTF-8 as itself",
     R"(printf 'Gr\303\266\303\237e \342\200\223 \342\202\254\n' >"$OUT.txt"; "$D" --textbox "$OUT.txt" 10 40)",
     {{10, 23, "Größe – €"}},
     "\r",
     0,
     ""},
    // H and W 0 fit the box to the file's first rows, wrapped to the width given.
    {"textbox 0 0",
     R"(printf 'short one\nsecond line\n' >"$OUT.txt"; "$D" --textbox "$OUT.txt" 0 0 2>"$OUT")",
     {{9, 33, "┌"}, {11, 35, "short one"}, {12, 35, "second line"}, {14, 37, "< OK >"}},
     "\r",
     0,
     ""},
    {"textbox 0 20",
     R"(echo 'the quick brown fox jumps over' >"$OUT.txt"; "$D" --textbox "$OUT.txt" 0 20)",
     {{9, 31, "┌"}, {11, 33, "the quick brown "}, {12, 33, "fox jumps over"}, {16, 31, "└"}},
     "\r",
     0,
     ""},
    {"textbox ESC",
     R"(printf 'line one\n' >"$OUT.txt"; "$D" --textbox "$OUT.txt" 10 40 2>"$OUT")",
     {{10, 23, "line one"}},
     "\x1b",
     255,
     ""},
    {"fselect prints the full path",
     R"x(mkdir "$OUT.d" && touch "$OUT.d/alpha.txt" && cd "$OUT.d" &&
         x=$("$D" --stdout --fselect '*.txt'); s=$?; [ "$x" = "$(pwd -P)/alpha.txt" ] && echo same >"$OUT"; exit $s)x",
     {{3, 3, "alpha.txt"}},
     "\r",
     0,
     "same\n"},
    {"fselect ESC", R"(cd /; "$D" --fselect '*.none' 2>"$OUT")", {{2, 2, "┌"}}, "\x1b", 255, ""},
    {"bigtext waits for a key", R"("$D" --bigtext Hi)", {{9, 1, "██  ██"}}, "x", 0, ""},
    {"bigtext ESC", R"("$D" --bigtext Hi)", {{9, 1, "██  ██"}}, "\x1b", 255, ""},
};

void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class DialogBoxes : public testing::TestWithParam<BoxCase> {};

TEST_P(DialogBoxes, AnswersAsWhiptailDoes) {
  const BoxCase& c = GetParam();
  DialogShell shell(c.command);
  PtyProgram& p = shell.Pty();
  for (const Shown& s : c.shows) {
    ASSERT_TRUE(p.WaitUntil([&] { return TextAt(p, s.row, s.col, Cells(s.text)) == s.text; }))
        << "expected \"" << s.text << "\" at " << s.row << "," << s.col << "\n"
        << p.ScreenText();
  }
  EXPECT_TRUE(p.AltScreen());
  p.Send(c.keys);
  EXPECT_EQ(shell.Status(), c.status) << p.ScreenText();
  EXPECT_EQ(shell.Answer(), c.answer);
  EXPECT_FALSE(p.AltScreen());
}

INSTANTIATE_TEST_SUITE_P(Boxes, DialogBoxes, testing::ValuesIn(kBoxes),
                         [](const testing::TestParamInfo<BoxCase>& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c)
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return name;
                         });

// The forms debconf's dialog front end and rcconf pass: long lists after "--" with empty
// items, a 318-entry check list with --separate-output, statuses 1 and 0, and Cancel (1)
// from every box with buttons.
struct ClientCase {
  const char* name;
  const char* command;
  const char* shows;  // text to wait for before the keys
  const char* keys;
  int status;
  const char* answer;
};

// $@ as 61 zones "City1".."City61", each with an empty item, as debconf's Europe menu.
#define ZONES R"(i=0; set --; while [ $i -lt 61 ]; do i=$((i+1)); set -- "$@" "City$i" ""; done; )"
// $@ as 318 locales "loc1".."loc318" with empty items, loc5 on.
#define LOCALES \
  R"(i=0; set --; while [ $i -lt 318 ]; do i=$((i+1)); s=off; [ $i = 5 ] && s=on; set -- "$@" "loc$i" "" $s; done; )"

// What expect or tmux send-keys types at once: more than a BIOS's 15 keys.
const std::string kBurst = std::string(300, 'x');
const std::string kBurstTyped = kBurst + "\r";

const ClientCase kClients[] = {
    {"a script's burst of 300 keys", R"("$D" --inputbox 'Name:' 0 0 2>"$OUT")",
     "Name:", kBurstTyped.c_str(), 0, kBurst.c_str()},
    {"tzdata's menu, End",
     ZONES R"("$D" --title 'Configuring tzdata' --menu 'Time zone:' 21 70 11 -- "$@" 2>"$OUT")",
     "City11", "\x1b[F\r", 0, "City61"},
    {"tzdata's menu, a letter twice and PgDn",
     ZONES R"("$D" --menu 'Time zone:' 21 70 11 -- "$@" 2>"$OUT")", "City1 ", "CC\x1b[6~\r", 0,
     "City14"},
    {"tzdata's menu, Cancel", ZONES R"("$D" --menu 'Time zone:' 21 70 11 -- "$@" 2>"$OUT")",
     "City1 ", "\t\t\r", 1, ""},
    {"locales' 318 entries, --separate-output",
     LOCALES
     R"("$D" --separate-output --checklist 'Locales to be generated:' 22 70 15 -- "$@" 2>"$OUT")",
     "Locales to be generated:", " \x1b[F \r", 0, "loc1\nloc5\nloc318\n"},
    {"locales' check list, Cancel",
     LOCALES R"("$D" --separate-output --checklist 'Locales:' 22 70 15 -- "$@" 2>"$OUT")",
     "Locales:", "\t\t\r", 1, ""},
    {"rcconf's statuses 1 and 0",
     R"("$D" --checklist 'Services' 20 60 10 cron '' 1 ssh '' 0 rsync '' 1 2>"$OUT")", "rsync",
     "\r", 0, R"("cron" "rsync")"},
    {"radio list, Cancel", R"("$D" --radiolist Size 0 0 0 s Small ON m Medium OFF 2>"$OUT")",
     "Medium", "\t\t\r", 1, ""},
    {"input box, Cancel", R"("$D" --inputbox Name: 0 0 Alice 2>"$OUT")", "Alice", "\t\t\r", 1, ""},
    {"password box, Cancel", R"("$D" --passwordbox Password: 0 0 2>"$OUT")",
     "Password:", "ab\t\t\r", 1, ""},
    {"ok/cancel, Cancel", R"("$D" --okcancel 'Go on?' 0 0 2>"$OUT")", "Go on?", "\t\r", 1, ""},
    {"called as dialog: the check list unquoted",
     R"(mkdir "$OUT.bin" && ln -s "$D" "$OUT.bin/dialog" &&
        "$OUT.bin/dialog" --checklist Choose 0 0 0 a Apple on 'b b' Banana on 2>"$OUT")",
     "Banana", "\r", 0, "a b b"},
    {"--as dialog --insecure: the password box as dialog's",
     R"("$D" --as dialog --insecure --passwordbox Password: 0 0 2>"$OUT")", "Password:", "pw\r", 0,
     "pw"},
    {"yes/no, No", R"("$D" --yesno 'Go on?' 0 0 2>"$OUT")", "Go on?", "\t\r", 1, ""},
};
#undef ZONES
#undef LOCALES

TEST(DialogCommand, AnswersTheFormsItsClientsPass) {
  for (const ClientCase& c : kClients) {
    SCOPED_TRACE(c.name);
    DialogShell shell(c.command);
    PtyProgram& p = shell.Pty();
    ASSERT_TRUE(p.WaitForText(c.shows)) << p.ScreenText();
    p.Send(c.keys);
    EXPECT_EQ(shell.Status(), c.status) << p.ScreenText();
    EXPECT_EQ(shell.Answer(), c.answer);
  }
}

TEST(DialogCommand, PasswordShowsStars) {
  DialogShell shell(R"("$D" --passwordbox 'Password:' 8 40)");
  PtyProgram& p = shell.Pty();
  ASSERT_TRUE(p.WaitForText("Password:")) << p.ScreenText();
  p.Send("abc");
  ASSERT_TRUE(p.WaitForText("***")) << p.ScreenText();
  EXPECT_EQ(p.ScreenText().find("abc"), std::string::npos);
  p.Send("\r");
  EXPECT_EQ(shell.Status(), 0);
}

// The text box keeps to its H x W however long the file: End shows the last page read back
// from the end, and PgUp and Home from there are exact. The bar's ends are its arrows.
TEST(DialogCommand, TheTextBoxScrollsALongFileInItsBox) {
  DialogShell shell(R"(seq 1 200000 >"$OUT.txt"; "$D" --textbox "$OUT.txt" 20 70)");
  PtyProgram& p = shell.Pty();
  const auto rowShows = [&](int row, const std::string& text) {
    return p.WaitUntil([&] { return TextAt(p, row, 8, text.size() + 1) == text + " "; });
  };
  ASSERT_TRUE(rowShows(5, "1")) << p.ScreenText();
  EXPECT_EQ(TextAt(p, 3, 6, 1), "┌");
  EXPECT_EQ(TextAt(p, 22, 75, 1), "┘");
  EXPECT_EQ(TextAt(p, 5, 74, 1), "↑");
  EXPECT_EQ(TextAt(p, 18, 74, 1), "↓");
  p.Send("[F");  // End
  EXPECT_TRUE(rowShows(18, "200000")) << p.ScreenText();
  EXPECT_TRUE(rowShows(5, "199987")) << p.ScreenText();
  p.Send("[5~");  // PgUp
  EXPECT_TRUE(rowShows(5, "199973")) << p.ScreenText();
  p.Send("[B");  // Down
  EXPECT_TRUE(rowShows(5, "199974")) << p.ScreenText();
  p.Send("[H");  // Home
  EXPECT_TRUE(rowShows(5, "1")) << p.ScreenText();
  EXPECT_TRUE(rowShows(18, "14")) << p.ScreenText();
  p.Send("\r");
  EXPECT_EQ(shell.Status(), 0);
}

TEST(DialogCommand, InfoboxEndsAtOnceAndStaysOnTheMainScreen) {
  DialogShell shell(
      R"("$D" --title Wait --infobox 'Copying files' 10 40; s=$?; sleep 0.3; exit $s)");
  PtyProgram& p = shell.Pty();
  EXPECT_EQ(shell.Status(), 0);
  EXPECT_FALSE(p.AltScreen());
  const std::string screen = p.ScreenText();
  EXPECT_NE(screen.find("Copying files"), std::string::npos) << screen;
  EXPECT_NE(screen.find("┤Wait├"), std::string::npos) << screen;  // in the frame
  EXPECT_EQ(p.Output().find("\x1b[?1049h"), std::string::npos);
}

// Where `ch` first shows (row, column), or (0, 0).
std::pair<int, int> Find(const PtyProgram& p, char32_t ch) {
  for (int row = 1; row <= p.Rows(); ++row)
    for (int col = 1; col <= p.Cols(); ++col)
      if (p.Cell(row, col).ch == ch) return {row, col};
  return {0, 0};
}

// Tags and items outside code page 437 show as themselves, a wide character in two cells with
// the columns after it where they belong; the answer is the tag's own bytes. Where the locale
// takes no UTF-8 the same cells show '?', the frame just as straight.
TEST(DialogCommand, AUtf8MenuShowsItsTextsAsThemselves) {
  const std::string menu = R"("$D" --title 'Zeitzone – Europa' --menu 'Wählen Sie … €' 0 0 0 )"
                           R"(Zürich 'Schweiz' 東京 '日本' 2>"$OUT")";
  for (const bool utf8 : {true, false}) {
    SCOPED_TRACE(utf8 ? "UTF-8" : "LC_ALL=C");
    DialogShell shell(utf8 ? menu : "LC_ALL=C " + menu);
    PtyProgram& p = shell.Pty();
    ASSERT_TRUE(p.WaitForText("Schweiz")) << p.ScreenText();
    const auto [row, w] = Find(p, U'w');  // in Schweiz, on Zürich's row
    const int col = w - 3, tagCol = col - 8, wideRow = row + 1;
    EXPECT_EQ(p.Cell(row, tagCol).ch, U'Z') << p.ScreenText();
    if (utf8) {
      EXPECT_EQ(p.Cell(row, tagCol + 1).ch, U'ü');
      EXPECT_EQ(Find(p, U'–').first, Find(p, U'┌').first) << "the title in the frame";
      EXPECT_NE(Find(p, U'€').first, 0) << p.ScreenText();
      EXPECT_EQ(p.Cell(wideRow, tagCol).ch, U'東') << p.ScreenText();
      EXPECT_EQ(p.Cell(wideRow, tagCol + 2).ch, U'京');
      EXPECT_EQ(p.Cell(wideRow, col).ch, U'日');
      EXPECT_EQ(p.Cell(wideRow, col + 2).ch, U'本');
      EXPECT_NE(p.RowText(wideRow).find("東京"), std::string::npos) << "each written once";
    } else {
      EXPECT_EQ(Find(p, U'€').first, 0) << p.ScreenText();
      for (int i = 0; i < 4; ++i) EXPECT_EQ(p.Cell(wideRow, tagCol + i).ch, U'?') << i;
      EXPECT_EQ(p.Cell(wideRow, col).ch, U'?');
    }
    // The right wall in the same column on both entries' rows.
    int wall = p.Cols();
    while (wall > col && p.Cell(row, wall).ch == U' ') --wall;
    EXPECT_GT(wall, col + 7) << p.ScreenText();  // past "Schweiz"
    EXPECT_EQ(p.Cell(wideRow, wall).ch, p.Cell(row, wall).ch) << p.ScreenText();
    p.Send("\x1b[B\r");
    EXPECT_EQ(shell.Status(), 0) << p.ScreenText();
    EXPECT_EQ(shell.Answer(), "東京");
  }
}

TEST(DialogCommand, GaugeFollowsItsInputUntilItEnds) {
  DialogShell shell(
      R"({ echo 30; sleep 1; echo XXX; echo 70; echo 'New text'; echo XXX; sleep 1; } |
         "$D" --title Copy --gauge 'Copying files' 10 50 0)");
  PtyProgram& p = shell.Pty();
  ASSERT_TRUE(p.WaitUntil([&] {
    const std::string screen = p.ScreenText();
    return screen.find("Copying files") != std::string::npos &&
           screen.find(" 30% ") != std::string::npos && screen.find("Copy") != std::string::npos;
  })) << p.ScreenText();
  ASSERT_TRUE(p.WaitUntil([&] {
    const std::string screen = p.ScreenText();
    return screen.find("New text") != std::string::npos &&
           screen.find(" 70% ") != std::string::npos;
  })) << p.ScreenText();
  EXPECT_EQ(shell.Status(), 0);
}

TEST(DialogCommand, EffectPlaysItsTonesAndEnds) {
  DialogShell shell(
      R"("$D" --sound=wav:"$OUT.wav" --effect 5; s=$?; [ -s "$OUT.wav" ] && echo played >"$OUT"; exit $s)");
  EXPECT_EQ(shell.Status(), 0);
  EXPECT_EQ(shell.Answer(), "played\n");
}

struct BadCase {
  std::vector<std::string> args;
  const char* says;  // part of the message, naming the argument
};

const BadCase kBad[] = {
    {{"--bogus", "--msgbox", "x", "1", "1"}, "\"--bogus\": unknown option"},
    {{"--msgbox", "hi"}, "--msgbox: height missing"},
    {{"--msgbox", "hi", "10"}, "--msgbox: width missing"},
    {{"--msgbox", "hi", "ten", "40"}, "height \"ten\" is not a number"},
    {{"--menu", "hi", "0", "0", "0", "a"}, "not groups of TAG ITEM"},
    {{"--radiolist", "hi", "0", "0", "0"}, "--radiolist: no entries"},
    {{"--sound=loud", "--msgbox", "hi", "0", "0"}, "\"loud\""},
    {{"--output-fd", "9", "--msgbox", "hi", "0", "0"}, "--output-fd 9"},
    {{"--colour", "pink"}, "\"pink\": must be fore or back"},
    {{"--range", "9,3", "--inputbox", "x", "0", "0"}, "--range \"9,3\""},
    {{"--msgbox", "a", "0", "0", "--yesno", "b", "0", "0"}, "only one box option"},
    {{"--title"}, "--title needs a value"},
    {{}, "no box option"},
    {{"--textbox", "/nonexistent/file", "10", "40"}, "\"/nonexistent/file\": File not found"},
    {{"--textbox", "/", "10", "40"}, "\"/\": Is a directory"},
    {{"--textbox", "/dev/null", "10", "40"}, "\"/dev/null\": Not a regular file"},
    {{"--effect", "16"}, "\"16\": not an effect 1 to 15"},
    {{"--gauge", "x", "10", "40", "120"}, "percent \"120\" is over 100"},
    {{"--fselect"}, "--fselect needs a pattern"},
    {{"--as", "bash", "--msgbox", "hi", "0", "0"}, "--as \"bash\": not dialog or whiptail"},
    // Control bytes of an argument are shown escaped, never sent to the terminal.
    {{"--textbox", "x\x1b]0;PWNED\x07", "0", "0"}, "\"x\\x1b]0;PWNED\\x07\""},
    {{"--colour",
      "\xc2\x9b"
      "2J"},
     "\"\\xc2\\x9b2J\": must be fore or back"},
};

TEST(DialogCommand, BadArgumentsAreNamedAndTheTerminalIsNotTouched) {
  for (const BadCase& c : kBad) {
    std::vector<std::string> argv = {BinaryPath("varquen-dialog")};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(c.says);
    PtyProgram p(argv, TestEnvironment());
    const auto status = p.WaitExit();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 255);
    EXPECT_NE(p.Output().find(c.says), std::string::npos) << p.Output();
    EXPECT_EQ(p.Output().find('\x1b'), std::string::npos) << "the terminal was touched";
  }
}

TEST(DialogCommand, HelpSaysWhereHeightAndWidthCount) {
  PtyProgram p({BinaryPath("varquen-dialog"), "--help"}, TestEnvironment());
  const auto status = p.WaitExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
  EXPECT_NE(p.Output().find("H is ignored"), std::string::npos) << p.Output();
  EXPECT_NE(p.Output().find("--mono"), std::string::npos) << p.Output();
  EXPECT_NE(p.Output().find("74 the answer could not be"), std::string::npos);
}

// The user typed an answer that cannot reach the script: said on stderr where it can be,
// and never exit status 0.
TEST(DialogCommand, AnAnswerThatCannotBeWrittenFailsWithItsOwnStatus) {
  struct LostCase {
    const char* command;
    const char* says;  // on the terminal (stderr), or "" when stderr is what failed
  };
  const LostCase cases[] = {
      {R"("$D" --inputbox Name: 0 0 2>/dev/full; echo $? >"$OUT")", ""},
      {R"("$D" --stdout --inputbox Name: 0 0 >/dev/full; echo $? >"$OUT")",
       "could not be written to file descriptor 1: No space left on device"},
      {R"({ "$D" --stdout --inputbox Name: 0 0; echo $? >"$OUT"; } | true)",
       "file descriptor 1: Broken pipe"},
      {R"("$D" --output-fd 3 --inputbox Name: 0 0 3>/dev/full; echo $? >"$OUT")",
       "file descriptor 3: No space left on device"},
  };
  for (const LostCase& c : cases) {
    SCOPED_TRACE(c.command);
    DialogShell shell(c.command);
    PtyProgram& p = shell.Pty();
    ASSERT_TRUE(p.WaitForText("Name:")) << p.ScreenText();
    p.Send("abc\r");
    shell.Status();
    EXPECT_EQ(shell.Answer(), "74\n");
    EXPECT_NE(p.Output().find(c.says), std::string::npos) << p.Output();
  }
}

long PeakKilobytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
  return -1;
}

// What the gauge keeps of its input is bounded: an endless line (or /dev/zero) leaves its
// memory where it was once the box is up.
TEST(DialogCommand, GaugeMemoryStaysBoundedOnAnEndlessLine) {
  for (const char* source : {"</dev/zero", "< <(yes 0123456789 | tr -d '\\n')"}) {
    SCOPED_TRACE(source);
    const std::string command = std::string("exec \"$D\" --gauge Wait 8 40 10 ") + source;
    PtyProgram p({"/bin/bash", "-c", command},
                 TestEnvironment({"D=" + BinaryPath("varquen-dialog")}));
    ASSERT_TRUE(p.WaitForText(" 10% ")) << p.ScreenText();
    p.Drain(0.5);
    const long before = PeakKilobytes(p.Pid());
    p.Drain(2.0);
    const long after = PeakKilobytes(p.Pid());
    ASSERT_GT(before, 0);
    EXPECT_LT(after - before, 4096) << "kB of peak memory grew while reading one line";
  }
}

// Under nohup (SIGHUP ignored) a gauge whose terminal is closed ends at once, as every other
// box does, instead of waiting for input that may never come.
TEST(DialogCommand, GaugeEndsWhenItsTerminalIsGone) {
  DialogShell shell(
      R"(trap '' HUP; sleep 20 | { "$D" --gauge Wait 8 40 10; echo $? >"$OUT.part"; mv "$OUT.part" "$OUT"; })");
  PtyProgram& p = shell.Pty();
  ASSERT_TRUE(p.WaitForText(" 10% ")) << p.ScreenText();
  p.CloseTerminal();
  std::string answer;
  for (int i = 0; i < 300 && answer.empty(); ++i) {
    ::usleep(10000);
    answer = shell.Answer();
  }
  EXPECT_EQ(answer, "1\n");
}

}  // namespace
}  // namespace varquen::e2e
