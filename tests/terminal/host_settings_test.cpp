// Settings from flags and environment; terminfo colour counts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/terminal/settings.h"
#include "platform/terminal/terminfo.h"

namespace varquen::terminal {
namespace {

using Env = std::map<std::string, std::string>;

// The lambda captures the map by copy, so the lookup stays valid after a temporary map from the
// caller is gone. An absent name gives nullopt and a name set to "" gives an empty string, which
// keeps unset and set-but-empty apart.
EnvLookup Lookup(const Env& env) {
  return [env](const char* name) -> std::optional<std::string> {
    const auto it = env.find(name);
    if (it == env.end()) return std::nullopt;
    return it->second;
  };
}

// The pointers in argv point into the strings of args, which live until this function returns.
// With no env given the lookup answers nullopt to every name, so the variables of the machine
// running the tests do not come in through it.
SettingsResult Parse(std::vector<std::string> args, const Env& env = {}) {
  std::vector<const char*> argv = {"prog"};
  for (const auto& a : args) argv.push_back(a.c_str());
  return ParseSettings(static_cast<int>(argv.size()), argv.data(), Lookup(env));
}

TEST(HostSettings, DefaultsWithNothingSet) {
  const SettingsResult r = Parse({});
  ASSERT_EQ(r.action, SettingsResult::Action::Run);
  EXPECT_FALSE(r.settings.mono);
  EXPECT_TRUE(r.settings.mouse);
  EXPECT_TRUE(r.settings.alt);
  EXPECT_FALSE(r.settings.pointer);
  EXPECT_EQ(r.settings.sound, SoundChoice::Auto);
  EXPECT_DOUBLE_EQ(r.settings.escTimeout, 0.050);
  EXPECT_TRUE(r.settings.synchronized);
}

TEST(HostSettings, FlagsSetTheirSettings) {
  const SettingsResult r = Parse({"--mono", "--no-mouse", "--no-alt", "--pointer", "--sound=off"});
  ASSERT_EQ(r.action, SettingsResult::Action::Run) << r.message;
  EXPECT_TRUE(r.settings.mono);
  EXPECT_FALSE(r.settings.mouse);
  EXPECT_FALSE(r.settings.alt);
  EXPECT_TRUE(r.settings.pointer);
  EXPECT_EQ(r.settings.sound, SoundChoice::Off);
}

TEST(HostSettings, HelpAndVersionAreActions) {
  EXPECT_EQ(Parse({"--help"}).action, SettingsResult::Action::Help);
  // An ordinary setting before the action does not hide it: --mono is accepted first and the
  // result is still Version.
  EXPECT_EQ(Parse({"--mono", "--version"}).action, SettingsResult::Action::Version);
  const std::string help = HelpText("demo");
  for (const char* mentioned :
       {"--mono", "--no-mouse", "--no-alt", "--pointer", "--top-left", "--sound=", "NO_COLOR",
        "VARQUEN_VIDEO", "VARQUEN_PLACE", "VARQUEN_SYNC", "VARQUEN_DRIVES", "ESCDELAY"})
    EXPECT_NE(help.find(mentioned), std::string::npos) << mentioned;
  for (const char* sound : {"auto", "pulse", "alsa", "console", "bell", "off", "wav:FILE", "SSH"})
    EXPECT_NE(help.find(sound), std::string::npos) << sound;
}

// The rows fix the precedence: VARQUEN_VIDEO overrules NO_COLOR, so "1" together with "colour"
// stays in colour, and the --mono flag overrules VARQUEN_VIDEO.
TEST(HostSettings, MonochromeFromEnvironmentAndWhoWins) {
  struct Case {
    Env env;
    std::vector<std::string> args;
    bool mono;
  } cases[] = {
      {{{"NO_COLOR", "1"}}, {}, true},
      {{{"NO_COLOR", ""}}, {}, false},  // set but empty does not count
      {{{"VARQUEN_VIDEO", "mono"}}, {}, true},
      {{{"NO_COLOR", "1"}, {"VARQUEN_VIDEO", "colour"}}, {}, false},
      {{{"VARQUEN_VIDEO", "colour"}}, {"--mono"}, true},
  };
  for (const Case& c : cases) {
    const SettingsResult r = Parse(c.args, c.env);
    ASSERT_EQ(r.action, SettingsResult::Action::Run) << r.message;
    // The map is sorted by name, so a row with both variables is labelled NO_COLOR. The test for
    // an empty map is needed because begin() of one must not be dereferenced.
    EXPECT_EQ(r.settings.mono, c.mono) << (c.env.empty() ? "" : c.env.begin()->first);
  }
}

// ESCDELAY is given in milliseconds and stored in seconds, so 300 becomes 0.300, and it overrules
// the 0.120 that SSH alone would give. An ESCDELAY of 0 is a real value: it gives 0.0 and does not
// fall back to the default 0.050.
TEST(HostSettings, EscTimeoutFollowsTheConnection) {
  struct Case {
    Env env;
    double seconds;
  } cases[] = {
      {{}, 0.050},
      {{{"TMUX", "/tmp/tmux-0/default,1,0"}}, 0.025},
      {{{"SSH_CONNECTION", "10.0.0.1 5000 10.0.0.2 22"}}, 0.120},
      {{{"TMUX", "x"}, {"SSH_CONNECTION", "y"}}, 0.025},  // tmux has already decided
      {{{"SSH_CONNECTION", "y"}, {"ESCDELAY", "300"}}, 0.300},
      {{{"ESCDELAY", "0"}}, 0.0},
  };
  for (const Case& c : cases) {
    const SettingsResult r = Parse({}, c.env);
    ASSERT_EQ(r.action, SettingsResult::Action::Run) << r.message;
    EXPECT_DOUBLE_EQ(r.settings.escTimeout, c.seconds);
  }
}

TEST(HostSettings, SoundFromEnvironmentAndFlag) {
  EXPECT_EQ(Parse({}, {{"VARQUEN_SOUND", "bell"}}).settings.sound, SoundChoice::Bell);
  // The flag wins over the variable when both are given.
  EXPECT_EQ(Parse({"--sound=off"}, {{"VARQUEN_SOUND", "bell"}}).settings.sound, SoundChoice::Off);
  // The text after "wav:" becomes wavFile and the part before it selects the choice; an empty file
  // name is refused, as the table of bad values below shows.
  const SettingsResult wav = Parse({"--sound=wav:/tmp/out.wav"});
  EXPECT_EQ(wav.settings.sound, SoundChoice::Wav);
  EXPECT_EQ(wav.settings.wavFile, "/tmp/out.wav");
  EXPECT_FALSE(Parse({}, {{"VARQUEN_SYNC", "0"}}).settings.synchronized);
}

TEST(HostSettings, ScreenPlacementFromEnvironmentAndFlag) {
  EXPECT_TRUE(Parse({}).settings.centred);
  EXPECT_FALSE(Parse({"--top-left"}).settings.centred);
  EXPECT_FALSE(Parse({}, {{"VARQUEN_PLACE", "top-left"}}).settings.centred);
  // Flag and variable disagree here, and the flag decides.
  EXPECT_FALSE(Parse({"--top-left"}, {{"VARQUEN_PLACE", "centre"}}).settings.centred);
}

TEST(HostSettings, DrivesFromTheEnvironment) {
  EXPECT_EQ(Parse({}).settings.drives.Count(), 0);  // the default drives
  // The drive letter may be in either case, and the trailing slash of "/mnt/usb/" is dropped,
  // while the root "/" keeps its only character.
  const SettingsResult r = Parse({}, {{"VARQUEN_DRIVES", "c=/,E=/mnt/usb/"}});
  ASSERT_EQ(r.action, SettingsResult::Action::Run) << r.message;
  // Roots are indexed by letter from A = 0, so C is 2 and E is 4.
  EXPECT_EQ(r.settings.drives.roots[2], "/");
  EXPECT_EQ(r.settings.drives.roots[4], "/mnt/usb");
  // Count reaches up to the highest mapped letter, not the number of mappings: with C and E set it
  // is 5, for A to E, although D (index 3) has no root.
  EXPECT_EQ(r.settings.drives.Count(), 5);
  EXPECT_FALSE(r.settings.drives.Mapped(3));
}

// Numbers must be whole and in range: "50ms" fails for its tail, "-5" for its sign and
// "99999999999" for its size. A drive list fails on a relative path, a ".." in the path, an empty
// entry after the last comma, or the same letter in both cases; that last row looks for "twice" in
// the message instead of the variable's name.
TEST(HostSettings, BadValuesAreErrorsThatNameTheSetting) {
  struct Case {
    std::vector<std::string> args;
    Env env;
    const char* named;
  } cases[] = {
      {{"--colour"}, {}, "--colour"},
      {{"--sound=loud"}, {}, "--sound"},
      {{"--sound=wav:"}, {}, "--sound"},
      {{"--sound"}, {}, "--sound"},
      {{}, {{"VARQUEN_SOUND", "speaker"}}, "VARQUEN_SOUND"},
      {{}, {{"VARQUEN_VIDEO", "green"}}, "VARQUEN_VIDEO"},
      {{}, {{"VARQUEN_SYNC", "yes"}}, "VARQUEN_SYNC"},
      {{}, {{"VARQUEN_PLACE", "middle"}}, "VARQUEN_PLACE"},
      {{}, {{"ESCDELAY", "fast"}}, "ESCDELAY"},
      {{}, {{"ESCDELAY", "-5"}}, "ESCDELAY"},
      {{}, {{"ESCDELAY", "50ms"}}, "ESCDELAY"},
      {{}, {{"ESCDELAY", "99999999999"}}, "ESCDELAY"},
      {{}, {{"VARQUEN_DRIVES", "C:/"}}, "VARQUEN_DRIVES"},
      {{}, {{"VARQUEN_DRIVES", "C=home"}}, "VARQUEN_DRIVES"},
      {{}, {{"VARQUEN_DRIVES", "C=/,c=/tmp"}}, "twice"},
      {{}, {{"VARQUEN_DRIVES", "1=/"}}, "VARQUEN_DRIVES"},
      {{}, {{"VARQUEN_DRIVES", "C=/,"}}, "VARQUEN_DRIVES"},
      {{}, {{"VARQUEN_DRIVES", "D=/home/../etc"}}, "VARQUEN_DRIVES"},
      {{"stray"}, {}, "stray"},
  };
  for (const Case& c : cases) {
    const SettingsResult r = Parse(c.args, c.env);
    // EXPECT rather than ASSERT lets the remaining rows run after one fails.
    EXPECT_EQ(r.action, SettingsResult::Action::Error) << c.named;
    EXPECT_NE(r.message.find(c.named), std::string::npos) << r.message;
  }
}

// A compiled terminfo entry with the given number section (16- or 32-bit numbers) and
// `boolCount` booleans, all set but the one numbered `unsetBool`.
std::string Entry(bool wide, int colors, int boolCount, int unsetBool = -1) {
  const std::string names = "test|a test terminal";
  std::string e;
  // Numbers in a compiled entry are stored low byte first. A value of -1 comes out as FF FF, the
  // mark of an absent number.
  auto put16 = [&e](int v) {
    e += static_cast<char>(v & 0xFF);
    e += static_cast<char>((v >> 8) & 0xFF);
  };
  // The magic number tells the reader the width of the number section: octal 01036 for 32-bit
  // numbers, 0432 for 16-bit ones.
  put16(wide ? 01036 : 0432);
  // The size of the names counts their closing NUL, hence the + 1: 20 characters make 21.
  put16(static_cast<int>(names.size() + 1));
  put16(boolCount);
  put16(15);  // numbers
  // The last two header fields, the string count and the string table size, are zero, so the entry
  // can end after its numbers.
  put16(0);
  put16(0);
  e += names;
  e += '\0';
  // The default unsetBool of -1 matches no index, so every boolean is then set.
  for (int i = 0; i < boolCount; ++i) e += i == unsetBool ? '\0' : '\1';
  // The numbers must start at an even offset. The header takes 12 bytes and the names 21, so 3
  // booleans end at 36 and need no padding, while 4 end at 37 and get one byte.
  if (e.size() % 2) e += '\0';
  for (int i = 0; i < 15; ++i) {
    // Number 13 is the colour count (max_colors); the others are marked absent, so a reader that
    // picks the wrong index gets -1.
    const int v = i == 13 ? colors : -1;
    put16(v & 0xFFFF);
    // The high half follows the low one: 0x1000000 is written as 0x0000 and then 0x0100, and -1
    // fills all four bytes with FF.
    if (wide) put16((v >> 16) & 0xFFFF);
  }
  return e;
}

TEST(HostTerminfo, ColorsFromCompiledEntries) {
  EXPECT_EQ(TerminfoColorsFromEntry(Entry(false, 256, 3)), 256);
  EXPECT_EQ(TerminfoColorsFromEntry(Entry(false, 8, 4)), 8);  // even: no padding byte
  EXPECT_EQ(TerminfoColorsFromEntry(Entry(true, 0x1000000, 3)), 0x1000000);
  EXPECT_EQ(TerminfoColorsFromEntry(Entry(false, -1, 3)), -1);
  // The names end at byte 33, so a cut at 30 falls inside them, well before the numbers.
  EXPECT_EQ(TerminfoColorsFromEntry(Entry(false, 256, 3).substr(0, 30)), -1);  // cut short
  EXPECT_EQ(TerminfoColorsFromEntry("not a terminfo file"), -1);
}

// The flag is boolean 28 counted from zero. An entry with 29 booleans just includes it and one
// with 28 does not; clearing number 27 changes nothing, clearing 28 does.
TEST(HostTerminfo, BackColorEraseFromCompiledEntries) {
  EXPECT_TRUE(TerminfoBackColorEraseFromEntry(Entry(false, 256, 29)));
  EXPECT_TRUE(TerminfoBackColorEraseFromEntry(Entry(true, 256, 44, 27)));
  EXPECT_FALSE(TerminfoBackColorEraseFromEntry(Entry(false, 256, 44, 28)));
  EXPECT_FALSE(TerminfoBackColorEraseFromEntry(Entry(false, 256, 28))) << "too few booleans";
  // The booleans start at byte 33, so number 28 would be at byte 61, beyond the cut at 40.
  EXPECT_FALSE(TerminfoBackColorEraseFromEntry(Entry(false, 256, 44).substr(0, 40)));
  EXPECT_FALSE(TerminfoBackColorEraseFromEntry("not a terminfo file"));
}

TEST(HostTerminfo, TermIsAnEntryNameNeverAPath) {
  const std::string dir = ::testing::TempDir() + "host_terminfo";
  // Entries lie in a subdirectory named after their first letter. An ofstream creates no
  // directories, so these must exist before the files are written.
  std::filesystem::create_directories(dir + "/t");
  std::filesystem::create_directories(dir + "/x");
  {
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before the lookups read them.
    std::ofstream(dir + "/t/test-term", std::ios::binary) << Entry(false, 88, 3);
    std::ofstream(dir + "/x/evil", std::ios::binary) << Entry(false, 77, 3);
  }
  // Finding 88 shows that the directory and its layout work, which gives the -1 results below
  // their meaning. A lookup that did open x/evil would return 77.
  EXPECT_EQ(TerminfoColors(Lookup({{"TERM", "test-term"}, {"TERMINFO", dir}})), 88);
  EXPECT_EQ(TerminfoColors(Lookup({{"TERM", "../x/evil"}, {"TERMINFO", dir}})), -1);
  EXPECT_EQ(TerminfoColors(Lookup({{"TERM", "x/evil"}, {"TERMINFO", dir}})), -1);
  EXPECT_EQ(TerminfoColors(Lookup({{"TERM", "no-such-terminal"}, {"TERMINFO", dir}})), -1);
  EXPECT_EQ(TerminfoColors(Lookup({})), -1);
}

}  // namespace
}  // namespace varquen::terminal
