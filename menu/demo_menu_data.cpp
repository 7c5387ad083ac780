/*
 * Holds the text of a whole menu tree as one compile-time string and hands it out as a view. The
 * text has three parts in a fixed order: eight titles, eight records that each begin with an item
 * count, and eight groups of help lines. Position alone ties them together, so the third title,
 * the third record and the third help group belong to the same menu. Each count matches both the
 * items after it and the lines in its help group: the first menu has 15 of each, with "-" keeping
 * a separator's place in both.
 */
#include <varquen/demo/menu_data.h>

namespace varquen {
namespace {

// Titles; then each menu's item count and items; then each menu's help lines.
constexpr std::string_view kData = R"MENUS(
"  (F)ile", "  (E)dit", "  (V)iew", " (S)earch", "  (R)un", " (D)ebug", " (C)alls", " (O)ptions"

15, (N)ew Program, (O)pen Program, (M)erge..., ()Save, Save (A)s..., Sa(v)e All, "-"
    (C)reate File..., (L)oad File..., (U)nload File..., "-", (P)rint..., (D)OS Shell, "-"
    E(x)it
8,  (U)ndo, (C)ut, C(o)py, (P)aste, C(l)ear, "-", New (S)ub..., New (F)unction
9,  (S)ubs..., N(e)xt Sub, S(p)lit, "-", (N)ext Statement, O(u)tput Screen, "-"
    (I)ncluded File, Included (L)ines
5,  (F)ind..., (S)elected Text, (R)epeat Last Find, (C)hange..., (L)abel...
9,  (S)tart, (R)estart, Co(n)tinue, Modify (C)OMMAND$..., "-", Make E(X)E File...
    Make (L)ibrary..., "-", Set (M)ain Module...
13, (A)dd Watch..., (I)nstant Watch..., (W)atchpoint..., (D)elete Watch..., Delete (A)ll Watch
    "-", (T)race On, (H)istory On, "-", Toggle (B)reakpoint, (C)lear All Breakpoints
    Break on (E)rrors, (S)et Next Statement
1,  ()UNTITLED.BAS
5,  (D)isplay, Set (P)aths..., Right (M)ouse..., (S)yntax Checking, (F)ull Menus

Removes currently loaded program from memory
Loads new program into memory
Inserts specified file into current module
Writes current module to file on disk
Saves current module with specified name and format
Writes all currently loaded modules to files on disk
"-"
"Creates a module, include file, or document; retains loaded modules"
"Loads a module, include file, or document; retains loaded modules"
"Removes a loaded module, include file, or document from memory"
"-"
Prints specified text or module
Temporarily suspends Quorvantix and invokes DOS shell
"-"
Exits Quorvantix and returns to DOS

Restores current edited line to its original condition
Deletes selected text and copies it to buffer
Copies selected text to buffer
Inserts buffer contents at current location
Deletes selected text without copying it to buffer
"-"
Opens a window for a new subprogram
Opens a window for a new FUNCTION procedure

"Displays a loaded SUB, FUNCTION, module, include file, or document"
Displays next SUB or FUNCTION procedure in the active window
Divides screen into two View windows
"-"
Displays next statement to be executed
Displays output screen
"-"
Displays include file for editing
Displays include file for viewing only (not for editing)

Finds specified text
Finds selected text
Finds next occurrence of text specified in previous search
Finds and changes specified text
Finds specified line label

Runs current program
Clears variables in preparation for restarting single stepping
Continues execution after a break
Sets string returned by COMMAND$ function
"-"
Creates executable file on disk
Creates Quorvantix library and stand-alone (.LIB) library on disk
"-"
Makes the specified module the main module

Adds specified expression to the Watch window
Displays the value of a variable or expression
Causes program to stop when specified expression is TRUE
Deletes specified entry from WATCH window
Deletes all Watch window entries
"-"
Highlights statement currently executing
Records statement execution order
"-"
Sets/clears breakpoint at cursor location
Removes all breakpoints
Stops execution at first statement in error handler
Indicates next statement to be executed

"-"

Changes display attributes
Sets default search paths
Changes action of right mouse click
Turns editor's syntax checking on or off
Toggles between Easy and Full Menu usage
)MENUS";

}  // namespace

// The view points into a string literal, so it stays valid for the whole run and the caller frees
// nothing. Its first character is the line break after the opening delimiter. Quotes keep commas
// and leading spaces inside one entry: without them the help line for (C)reate File..., which has
// two commas, would split into three. Adding an item means changing its menu's count, item list
// and help group together, at the same position.
std::string_view DemoMenuData() { return kData; }

}  // namespace varquen
