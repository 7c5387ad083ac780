/*
 * Turns the command line into a ParsedArguments: a Request to carry out, a wish for help or the
 * version, or an error with its message. One pass over the arguments stores options straight into
 * the Request and gathers the rest as positionals; these are read after the pass, when the box
 * option and so the meaning of each place are known. Options may therefore stand before, between
 * or after the sizes and list entries. The first error is kept, and the steps after it are skipped
 * by asking failed(). The usage text and the test for the program's own name stand beside the
 * parser.
 */
#include "arguments.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <functional>
#include <string_view>

#include <varquen/app/program.h>
#include <varquen/platform/random_access_file.h>

namespace varquen::dialog {
namespace {

// How a box option's positional arguments look after its TEXT.
enum class Shape { Plain, Input, List2, List3, Word, File, Gauge, Bare, Effect };

// The kind goes into the Request for the code that runs the box; the shape stays in the parser,
// where it picks the wording of a missing-value message and the way Positionals reads what
// follows.
struct BoxForm {
  std::string_view option;
  BoxKind kind;
  Shape shape;
};

// A new box needs a row here, and a new Shape also needs its branch in Positionals, where a shape
// that matches no branch is read as a list. Two spellings may share a kind, as the colour box
// does; boxOption keeps the one that was typed, for the messages.
constexpr BoxForm kBoxes[] = {
    {"--msgbox", BoxKind::MsgBox, Shape::Plain},
    {"--yesno", BoxKind::YesNo, Shape::Plain},
    {"--infobox", BoxKind::InfoBox, Shape::Plain},
    {"--okcancel", BoxKind::OkCancel, Shape::Plain},
    {"--yesnocancel", BoxKind::YesNoCancel, Shape::Plain},
    {"--inputbox", BoxKind::InputBox, Shape::Input},
    {"--passwordbox", BoxKind::PasswordBox, Shape::Input},
    {"--menu", BoxKind::Menu, Shape::List2},
    {"--checklist", BoxKind::CheckList, Shape::List3},
    {"--radiolist", BoxKind::RadioList, Shape::List3},
    {"--colour", BoxKind::Colour, Shape::Word},
    {"--color", BoxKind::Colour, Shape::Word},
    {"--textbox", BoxKind::TextBox, Shape::File},
    {"--gauge", BoxKind::Gauge, Shape::Gauge},
    {"--fselect", BoxKind::FileSelect, Shape::Bare},
    {"--effect", BoxKind::Effect, Shape::Effect},
    {"--bigtext", BoxKind::BigText, Shape::Bare},
};

// The match is exact, so "=value" must be cut off first. The pointer leads into the static table
// and stays good for as long as the program runs; null means the name is not a box option.
const BoxForm* FindBox(std::string_view option) {
  for (const BoxForm& form : kBoxes)
    if (form.option == option) return &form;
  return nullptr;
}

// Reads a whole decimal int or nothing. A minus sign is taken, so callers check the lower bound
// themselves; a plus sign, spaces, an empty text and a value too large for int all give nullopt.
std::optional<int> Number(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops quietly at the first character it cannot use: "12x" yields 12 with end at the
  // x, so end has to be compared with the end of the text.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "A,B" as two numbers.
std::optional<std::pair<int, int>> NumberPair(std::string_view text) {
  // The split is at the first comma. "1,2,3" leaves "2,3" for the second number and fails there,
  // and "5," fails on the empty second half.
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const auto a = Number(text.substr(0, comma)), b = Number(text.substr(comma + 1));
  if (!a || !b) return std::nullopt;
  return std::pair{*a, *b};
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Good for one Run, which moves the result out. It refers to the caller's arguments without
// copying them, so the vector must outlive the parser and stay unchanged meanwhile.
class Parser {
 public:
  // The last `verbatim` arguments are positionals even when they look like options: with 10
  // arguments and 3 verbatim, those from index 7 on are not tested for "--". The min keeps the
  // unsigned subtraction from wrapping when verbatim exceeds the number of arguments; then all are
  // verbatim. An option at index 6 that needs a value still takes it from index 7.
  Parser(const std::vector<std::string>& args, std::size_t verbatim)
      : args_(args), firstVerbatim_(args.size() - std::min(verbatim, args.size())) {}

  ParsedArguments Run() {
    for (std::size_t i = 0; i < args_.size() && !failed(); ++i) {
      if (i >= firstVerbatim_ || !IsOption(args_[i])) {
        positional_.push_back(args_[i]);
        continue;
      }
      // Option returns the index of the last argument it used, so the loop's ++i moves on to the
      // first unused one.
      i = Option(i);
      // Help and version end the parse here, before the checks for a box, its sizes and the
      // descriptor, so "--help" alone is enough. An error in an earlier argument has already ended
      // the loop and wins over them.
      if (result_.action == ParsedArguments::Action::Help ||
          result_.action == ParsedArguments::Action::Version)
        return result_;
    }
    // Must come before Positionals, which reads box_ without a null check.
    if (!failed() && !box_) Fail("no box option given (--msgbox, --yesno, ... ; try --help)");
    if (!failed()) Positionals();
    // Checked after all options, so it covers the descriptor finally chosen, whether it came from
    // --output-fd, --stdout or the default.
    if (!failed()) CheckOutputFd();
    // result_ is a member, so without the move it would be copied, list entries included.
    return std::move(result_);
  }

 private:
  // A lone "-" or a negative number such as "-5" is a positional, so Size can name it in its
  // message. A bare "--" counts as an option and ends up reported as unknown.
  static bool IsOption(const std::string& arg) {
    return arg.starts_with("--") || arg == "-h" || arg == "-v";
  }

  bool failed() const { return result_.action == ParsedArguments::Action::Error; }
  Request& request() { return result_.request; }

  // The first message is kept, as later ones are often mere consequences of it. Returning void
  // lets the void methods below leave with "return Fail(...)".
  void Fail(std::string message) {
    if (failed()) return;
    result_.action = ParsedArguments::Action::Error;
    result_.message = std::move(message);
  }

  // The value of option `name` at args_[i]: after "=" or the next argument.
  std::optional<std::string> Value(std::size_t& i, std::string_view name,
                                   const std::optional<std::string>& inline_) {
    // An inline value may be empty: "--title=" sets an empty title and does not reach for the next
    // argument.
    if (inline_) return inline_;
    if (i + 1 >= args_.size()) {
      Fail(std::string(name) + " needs a value");
      return std::nullopt;
    }
    // The next argument is taken whatever it looks like, so "--title --clear" makes the title
    // "--clear". Advancing i through the reference is what keeps the main loop from reading the
    // value a second time.
    return args_[++i];
  }

  // Handles the option at args_[i]; returns the index of its last argument.
  std::size_t Option(std::size_t i) {
    std::string name = args_[i];
    std::optional<std::string> inline_;
    // The first "=" divides, so "--title=a=b" gives the value "a=b". The value is copied out
    // before name is shortened, since the resize discards it.
    if (const std::size_t eq = name.find('='); eq != std::string::npos) {
      inline_ = name.substr(eq + 1);
      name.resize(eq);
    }
    if (name == "--help" || name == "-h") {
      result_.action = ParsedArguments::Action::Help;
    } else if (name == "--version" || name == "-v") {
      result_.action = ParsedArguments::Action::Version;
    } else if (const BoxForm* form = FindBox(name)) {
      BoxOption(*form, i, inline_);
    } else if (Flag(name)) {
      // The flag is already set by now, but the error makes the request moot.
      if (inline_) Fail(name + " takes no value");
    } else if (!Valued(name, i, inline_)) {
      // Valued leaves i alone when it does not know the name, so args_[i] is still the option as
      // typed, with any "=value".
      Fail(Quoted(args_[i]) + ": unknown option (try --help)");
    }
    return i;
  }

  // Takes the box option together with its TEXT. The other arguments of the box cannot be read
  // yet, as options may still stand among them.
  void BoxOption(const BoxForm& form, std::size_t& i, const std::optional<std::string>& inline_) {
    if (box_) {
      Fail(std::string(form.option) + ": only one box option, and " + request().boxOption +
           " came first");
      return;
    }
    box_ = &form;
    request().box = form.kind;
    request().boxOption = std::string(form.option);
    const std::string what = form.shape == Shape::Word     ? " needs fore or back"
                             : form.shape == Shape::File   ? " needs a file"
                             : form.shape == Shape::Effect ? " needs an effect number"
                             : form.shape == Shape::Bare && form.kind == BoxKind::FileSelect
                                 ? " needs a pattern"
                                 : " needs a text";
    // The text is taken here and does not pass through the IsOption test, so a message that begins
    // with "--" needs no verbatim tail.
    if (!inline_ && i + 1 >= args_.size()) {
      Fail(request().boxOption + what);
      return;
    }
    request().text = inline_ ? *inline_ : args_[++i];
  }

  // Tells whether the name is a flag, including those accepted without effect; false lets Option
  // go on to Valued.
  bool Flag(const std::string& name) {
    Request& r = request();
    // Built on each call because it points at the fields of this parser's own Request.
    const std::pair<std::string_view, bool*> flags[] = {
        {"--defaultno", &r.defaultNo},
        {"--nocancel", &r.noCancel},
        {"--noitem", &r.noItem},
        {"--notags", &r.noTags},
        {"--separate-output", &r.separateOutput},
        {"--topleft", &r.topLeft},
        {"--clear", &r.clear},
        {"--item-help", &r.itemHelp},
        {"--insecure", &r.insecure},
        {"--scrolltext", &r.scrollText},
    };
    for (const auto& [flag, target] : flags) {
      if (name == flag) {
        *target = true;
        return true;
      }
    }
    if (name == "--stdout") {
      // Shares the field with --output-fd, so of the two the one given last decides.
      r.outputFd = 1;
      return true;
    }
    // whiptail's, accepted without effect: the toolkit's buttons and texts are its own.
    return name == "--fb" || name == "--fullbuttons";
  }

  // False means solely that the name is unknown. A known option with a missing or bad value
  // returns true, the error having been recorded by Value or by the setter. A repeated option
  // overwrites the earlier value.
  bool Valued(const std::string& name, std::size_t& i, const std::optional<std::string>& inline_) {
    Request& r = request();
    const std::pair<std::string_view, std::string*> texts[] = {
        {"--title", &r.title},
        {"--backtitle", &r.backTitle},
        {"--yes-button", &r.yesLabel},
        {"--no-button", &r.noLabel},
        {"--ok-button", &r.okLabel},
        {"--cancel-button", &r.cancelLabel},
        {"--default-item", &r.defaultItem},
    };
    for (const auto& [option, target] : texts) {
      if (name != option) continue;
      if (const auto value = Value(i, name, inline_)) *target = *value;
      return true;
    }
    if (name == "--as") {
      if (const auto value = Value(i, name, inline_)) As(*value);
    } else if (name == "--output-fd") {
      if (const auto value = Value(i, name, inline_)) OutputFd(*value);
    } else if (name == "--max") {
      if (const auto value = Value(i, name, inline_)) MaxLength(*value);
    } else if (name == "--range") {
      if (const auto value = Value(i, name, inline_)) CodeRange(*value);
    } else if (name == "--at") {
      if (const auto value = Value(i, name, inline_)) At(*value);
    } else {
      return false;
    }
    return true;
  }

  void As(const std::string& value) {
    if (value != "dialog" && value != "whiptail")
      return Fail("--as " + Quoted(value) + ": not dialog or whiptail");
    // Assigned in both cases, so "--as whiptail" also undoes an earlier "--as dialog".
    request().asDialog = value == "dialog";
  }

  // Checks the number's form and sign; whether the descriptor is open is left to CheckOutputFd.
  void OutputFd(const std::string& value) {
    const auto fd = Number(value);
    if (!fd || *fd < 0) return Fail("--output-fd " + Quoted(value) + ": not a file descriptor");
    request().outputFd = *fd;
  }

  void MaxLength(const std::string& value) {
    const auto n = Number(value);
    if (!n || *n < 1) return Fail("--max " + Quoted(value) + ": not a length of 1 or more");
    request().maxLength = *n;
  }

  void CodeRange(const std::string& value) {
    const auto range = NumberPair(value);
    // The three comparisons chain, so both ends lie within 0..255: "65,90" passes, "90,65" and
    // "0,256" do not.
    if (!range || range->first < 0 || range->second > 255 || range->first > range->second)
      return Fail("--range " + Quoted(value) + ": not LOW,HIGH with 0 <= LOW <= HIGH <= 255");
    request().codeRange = range;
  }

  void At(const std::string& value) {
    const auto at = NumberPair(value);
    // Row first, then column, both counted from 1: "25,80" is the last cell allowed and "0,1" is
    // refused.
    if (!at || at->first < 1 || at->first > 25 || at->second < 1 || at->second > 80)
      return Fail("--at " + Quoted(value) + ": not ROW,COL within 1..25 and 1..80");
    request().at = at;
  }

  // The positional arguments after the box option's TEXT; any left over are ignored, as
  // whiptail ignores them.
  void Positionals() {
    // Reads the positionals from left to right through `next`. The shapes without sizes leave
    // first; the others share height and width and then part ways.
    Request& r = request();
    const Shape shape = box_->shape;
    if (shape == Shape::Word) {
      if (r.text != "fore" && r.text != "back")
        return Fail(r.boxOption + " " + Quoted(r.text) + ": must be fore or back");
      return;
    }
    if (shape == Shape::Bare) return;
    if (shape == Shape::Effect) return Effect();
    // Comes before the sizes, so a file that cannot be opened is reported even when the sizes are
    // missing too.
    if (shape == Shape::File && !Readable(r.text)) return;
    std::size_t next = 0;
    Size(next, "height", r.height);
    Size(next, "width", r.width);
    // One test is enough for both sizes: after a failure the second Size returns at once and the
    // first message stands.
    if (failed()) return;
    if (shape == Shape::Plain || shape == Shape::File) return;
    if (shape == Shape::Gauge) {
      Size(next, "percent", r.percent);
      // Size has moved next past the percentage, so next - 1 is the argument to quote. Negative
      // values were already refused there.
      if (!failed() && r.percent > 100)
        return Fail(r.boxOption + ": percent " + Quoted(positional_[next - 1]) + " is over 100");
      return;
    }
    if (shape == Shape::Input) {
      // The initial text is optional; without it r.init keeps its default.
      if (next < positional_.size()) r.init = std::string(positional_[next++]);
      return;
    }
    Size(next, "list height", r.listHeight);
    // Entries counts what is left from `next` on, so it may run only when all three sizes have
    // been read.
    if (!failed()) Entries(next, shape == Shape::List3);
  }

  // The effect number is the TEXT of its option, stored by BoxOption, and not a positional.
  void Effect() {
    const auto n = Number(request().text);
    if (!n || *n < 1 || *n > 15)
      return Fail(request().boxOption + " " + Quoted(request().text) + ": not an effect 1 to 15");
    request().effect = *n;
  }

  // A regular file that can be opened for reading; else a message naming it.
  bool Readable(const std::string& path) {
    // Opened as the viewer will open it, and refused in the viewer's words.
    const OpenedFile opened = OpenRandomAccessFile(path);
    // The opened file serves as a test here; what the request keeps is the path.
    if (!opened.file) {
      Fail(request().boxOption + " " + Quoted(path) + ": " + FileOpenErrorText(opened.error));
      return false;
    }
    return true;
  }

  // Reads one number of 0 or more into target. next advances on success alone, so on failure it
  // still points at the argument the message quotes.
  void Size(std::size_t& next, const char* what, int& target) {
    if (failed()) return;
    const std::string label = request().boxOption + ": " + what;
    if (next >= positional_.size()) return Fail(label + " missing");
    const auto n = Number(positional_[next]);
    if (!n || *n < 0) return Fail(label + " " + Quoted(positional_[next]) + " is not a number");
    target = *n;
    ++next;
  }

  // Cuts the remaining positionals into groups of equal length, one ListEntry for each group.
  void Entries(std::size_t next, bool withStatus) {
    Request& r = request();
    const bool help = r.itemHelp && !withStatus;  // only the menu shows help lines
    // With --noitem the check and radio lists take TAG STATUS pairs, as whiptail does.
    const bool item = !(withStatus && r.noItem);
    // A menu has 2 fields, TAG ITEM, or 3 with help lines; a check or radio list has 3, or 2 with
    // --noitem. A status and a help line do not occur together, so one extra field serves for
    // either.
    const std::size_t fields = 1 + (item ? 1 : 0) + (withStatus || help ? 1 : 0);
    // Cannot wrap: the sizes were read from positional_, so next is at most its size.
    const std::size_t given = positional_.size() - next;
    // For example, 7 fields for a checklist leave 7 % 3 = 1 over and are refused, as there is no
    // telling which group is incomplete. Zero fields pass this test and are caught below.
    if (given % fields != 0) {
      const std::string form = !item        ? "TAG STATUS"
                               : withStatus ? "TAG ITEM STATUS"
                               : help       ? "TAG ITEM HELP"
                                            : "TAG ITEM";
      return Fail(r.boxOption + ": " + std::to_string(given) + " list fields are not groups of " +
                  form);
    }
    // whiptail refuses an empty menu (and fails on empty check and radio lists).
    if (given == 0) return Fail(r.boxOption + ": no entries");
    r.entries.reserve(given / fields);
    // Steps by whole groups; since given is a multiple of fields, next + fields - 1 stays inside
    // positional_ in each round.
    for (; next < positional_.size(); next += fields) {
      ListEntry e{std::string(positional_[next]),
                  item ? std::string(positional_[next + 1]) : std::string(),
                  {},
                  false};
      // The status or the help line, whichever the group has. In a plain menu this is the item
      // again, and neither branch below uses it.
      const std::string_view last = positional_[next + fields - 1];
      if (withStatus) e.on = IsOn(last);
      if (help) e.help = std::string(last);
      r.entries.push_back(std::move(e));
    }
  }

  // whiptail's reading of a status: on, 1 or yes in any case is on, anything else off.
  static bool IsOn(std::string_view status) {
    std::string lower;
    // Lowers ASCII letters by hand, so the result does not depend on the locale: "YES" becomes
    // "yes", and other bytes stay as they are.
    for (char c : status) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return lower == "on" || lower == "1" || lower == "yes";
  }

  void CheckOutputFd() {
    const int fd = request().outputFd;
    // F_GETFD merely reads the descriptor's flags, so the test writes nothing to it and leaves it
    // as it was; it fails when the descriptor is not open.
    if (::fcntl(fd, F_GETFD) == -1)
      Fail("--output-fd " + std::to_string(fd) + ": not an open file descriptor");
  }

  const std::vector<std::string>& args_;
  std::size_t firstVerbatim_;
  // Null until a box option is seen, which is how a second one and a missing one are noticed.
  const BoxForm* box_ = nullptr;
  // Views are enough because args_ is not changed during the parse; what goes into the Request is
  // copied into strings.
  std::vector<std::string_view> positional_;  // into args_
  ParsedArguments result_;
};

}  // namespace

// The result holds its own strings, so the arguments may go once this returns.
ParsedArguments ParseArguments(const std::vector<std::string>& args, std::size_t verbatim) {
  return Parser(args, verbatim).Run();
}

// Compares the last path component: in "/usr/bin/dialog" the last slash is at 8 and the name
// starts at 9. Without a slash the whole name counts, and a null argv0 is treated as an empty
// name.
bool CalledAsDialog(const char* argv0) {
  const std::string_view name = argv0 ? argv0 : "";
  const std::size_t slash = name.rfind('/');
  return name.substr(slash == std::string_view::npos ? 0 : slash + 1) == "dialog";
}

// The exit status for an unwritten answer is spliced in from its constant, but limits such as
// effects 1 to 15 or codes up to 255 are plain text here and must be changed together with the
// checks in Parser.
std::string UsageText() {
  return R"(Usage: varquen-dialog [common options] BOX-OPTION ARGS...

Boxes (whiptail's forms; HEIGHT and WIDTH are taken everywhere):
  --msgbox TEXT H W          a message with an OK button
  --yesno TEXT H W           Yes and No
  --infobox TEXT H W         drawn, then ends at once, leaving the box on the screen
  --okcancel TEXT H W        OK and Cancel
  --yesnocancel TEXT H W     Yes, No and Cancel (exit status 2 for Cancel)
  --inputbox TEXT H W [INIT]     a line of text edited in place, starting as INIT
  --passwordbox TEXT H W [INIT]  the same, echoed as *
  --menu TEXT H W LISTH [TAG ITEM]...          one entry; prints its tag
  --checklist TEXT H W LISTH [TAG ITEM STATUS]...  on/off entries; prints the tags
                                                   that are on, quoted
  --radiolist TEXT H W LISTH [TAG ITEM STATUS]...  one entry: prints the tag marked
                   (SPACE marks), "" when none is
                   STATUS: on, 1 or yes (any case) is on, anything else off; with
                   --noitem the lists take TAG STATUS pairs
  --colour fore|back         a colour list; prints the colour number
  --textbox FILE H W         the file in an H x W box with OK (0), ESC (255); its lines
                             wrapped to W - 4 columns, read as they come into view
  --gauge TEXT H W PERCENT   a progress bar fed with percentages on standard input, one
                             a line; "XXX", a percentage, new text lines, "XXX" change the
                             text too; ends at the end of the input
  --fselect PATTERN          the file selector; prints the chosen file's full path
  --effect N                 plays sound effect N (1 to 15)
  --bigtext TEXT             TEXT in large letters; waits for a key (ESC: 255)

  H and W: the boxes are H rows by W columns (0: what the content needs), grown to hold
  their content up to the screen; TEXT goes inside, wrapped at words to W - 4 columns
  (at most 73), and scrolls where it cannot fit (Home, End, and Up, Down, PgUp, PgDn
  where the focus can go no further). The menu, check and radio lists show LISTH rows
  of entries under TEXT (0: what the box leaves); Up, Down, PgUp, PgDn, Home, End and
  a tag's first letter move; TAB, Left/Right and Up/Down on a button reach OK and
  Cancel. The input box's field is edited in place (Left, Right, Home, End, DEL).
  --title goes into the frame. The text box is H x W as given (0: fitted to the
  file's first lines), never grown to the file. --yesnocancel and the gauge keep the
  toolkit's own sizes: for them H is ignored and W bounds the text's width.
  TEXT takes "\n" and real newlines.

Common options:
  --title TEXT  --backtitle TEXT (row 1 of the desktop)
  --yes-button TEXT  --no-button TEXT  --ok-button TEXT  --cancel-button TEXT
                   button texts, drawn as "< TEXT >"
  --defaultno      the focus starts on No (or Cancel)
  --default-item TAG   the entry the menu, check and radio lists start on
  --nocancel       no Cancel button in the menus, lists, input and password boxes
  --noitem, --notags   show only the tags, or only the items
  --separate-output    check list tags one per line, unquoted
  --output-fd N    the answer goes to file descriptor N (default 2, standard error)
  --stdout         the answer goes to standard output
  --topleft        the lists open at the top left instead of centred
  --at ROW,COL     the top-left corner of the menu, check and radio lists
  --max N          the input box takes at most N characters
  --range LOW,HIGH the input box takes character codes LOW..HIGH (default 32,255)
  --item-help      each menu entry has a third field, HELP, shown on the status line
                   while the entry is highlighted
  --as dialog      dialog's forms (also when called by the name "dialog"): the check
                   list's tags unquoted, the password box echoing nothing unless
                   --insecure (then "*")
  --scrolltext     the focus starts on TEXT, a stop before the rest, where Up,
                   Down, PgUp, PgDn, Home and End scroll it (a long TEXT always
                   scrolls)
  --clear, --fb, --fullbuttons   accepted, no effect
  --help, --version

Exit status: 0 OK or Yes, 1 Cancel or No, 2 Cancel of --yesnocancel, 255 ESC or a bad
argument (a message names it; the terminal is not touched), )" +
         std::to_string(kAnswerNotWrittenStatus) + R"( the answer could not be
written (a full disk, a closed pipe; a message says so where standard error takes it).
The text box and the gauge are the toolkit's own size and ignore H and W; the gauge's W
bounds its text's wrap width as for the message boxes.
The terminal is used through /dev/tty, so x=$(varquen-dialog --stdout ...) works.

)" + ToolkitOptionsHelp();
}

}  // namespace varquen::dialog
