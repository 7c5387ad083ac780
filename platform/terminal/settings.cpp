/*
 * Turns the environment and the command line into one `SettingsResult`, and holds the help and
 * version texts that go with them. `ParseSettings` starts from the defaults in `Settings`, lets
 * `ApplyEnvironment` change them, then applies the arguments from left to right, so whatever is
 * applied later wins. Errors travel as strings: an empty one means success, and the first that is
 * not empty ends the parse through `Failure`. No state is kept between calls.
 */
#include "platform/terminal/settings.h"

#include <charconv>
#include <optional>

#include <varquen/version.h>

namespace varquen::terminal {
namespace {

// Inclusive upper limit for ESCDELAY, so 10000 is accepted and gives 10 seconds; the error message
// quotes it too.
constexpr int kMaxEscDelayMs = 10000;

// The match is exact and case-sensitive. "wav" is left out of the table because it needs a file
// name, so a bare "wav" is refused.
std::optional<SoundChoice> SoundByName(std::string_view name) {
  struct Entry {
    std::string_view name;
    SoundChoice choice;
  };
  static constexpr Entry kNames[] = {
      {"auto", SoundChoice::Auto},       {"pulse", SoundChoice::Pulse}, {"alsa", SoundChoice::Alsa},
      {"console", SoundChoice::Console}, {"bell", SoundChoice::Bell},   {"off", SoundChoice::Off},
  };
  for (const Entry& e : kNames) {
    if (e.name == name) return e.choice;
  }
  return std::nullopt;
}

// "auto", "bell", ... or "wav:FILE"; false when the value is not one of them.
bool ApplySound(std::string_view value, Settings& s) {
  if (value.starts_with("wav:")) {
    // "wav:" alone is four characters and names no file. Refusing it here, before any assignment,
    // leaves `s` as it was.
    if (value.size() == 4) return false;
    s.sound = SoundChoice::Wav;
    s.wavFile = std::string(value.substr(4));
    return true;
  }
  const auto choice = SoundByName(value);
  if (!choice) return false;
  s.sound = *choice;
  // Drops the file of an earlier choice: VARQUEN_SOUND=wav:a.wav followed by --sound=bell must not
  // leave "a.wav" behind.
  s.wavFile.clear();
  return true;
}

std::optional<int> ParseMilliseconds(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be the number: "50ms" stops at the "m", so `end` falls short. "-5" parses
  // but is below the range, and a number too big for an int sets `ec`.
  if (ec != std::errc() || end != text.data() + text.size() || value < 0 || value > kMaxEscDelayMs)
    return std::nullopt;
  return value;
}

// The environment's part; returns an error message, or "" when all is well.
std::string ApplyEnvironment(const EnvLookup& env, Settings& s) {
  // NO_COLOR has to come before VARQUEN_VIDEO, whose "colour" clears `mono` again.
  if (NonEmpty(env, "NO_COLOR")) s.mono = true;
  if (const auto video = NonEmpty(env, "VARQUEN_VIDEO")) {
    if (*video == "mono") {
      s.mono = true;
    } else if (*video == "colour" || *video == "color") {
      s.mono = false;
      s.colour = true;
    } else {
      return "VARQUEN_VIDEO must be mono or colour, not \"" + *video + "\"";
    }
  }
  if (const auto sound = NonEmpty(env, "VARQUEN_SOUND"); sound && !ApplySound(*sound, s))
    return "VARQUEN_SOUND must be auto, pulse, alsa, console, bell, off or wav:FILE, not \"" +
           *sound + "\"";
  if (const auto place = NonEmpty(env, "VARQUEN_PLACE")) {
    if (*place != "top-left" && *place != "centre")
      return "VARQUEN_PLACE must be top-left or centre, not \"" + *place + "\"";
    // Only the two accepted words get this far, so one comparison settles both.
    s.centred = *place == "centre";
  }
  if (const auto sync = NonEmpty(env, "VARQUEN_SYNC")) {
    if (*sync != "0" && *sync != "1") return "VARQUEN_SYNC must be 0 or 1, not \"" + *sync + "\"";
    s.synchronized = *sync == "1";
  }
  if (const auto drives = NonEmpty(env, "VARQUEN_DRIVES")) {
    std::string error;
    const auto map = ParseDriveMap(*drives, error);
    if (!map) return "VARQUEN_DRIVES: " + error;
    s.drives = *map;
  }
  // tmux has already split keys from a lone ESC; over SSH bytes may come late.
  if (NonEmpty(env, "TMUX"))
    s.escTimeout = 0.025;
  else if (NonEmpty(env, "SSH_CONNECTION"))
    s.escTimeout = 0.120;
  // Read after the tmux and SSH cases so that an explicit delay replaces theirs: inside tmux,
  // ESCDELAY=200 gives 0.2 seconds, not 0.025.
  if (const auto delay = NonEmpty(env, "ESCDELAY")) {
    const auto ms = ParseMilliseconds(*delay);
    if (!ms)
      return "ESCDELAY must be a number of milliseconds from 0 to " +
             std::to_string(kMaxEscDelayMs) + ", not \"" + *delay + "\"";
    // The divisor is a double to keep the fraction; in whole numbers 25 / 1000 would be 0.
    s.escTimeout = *ms / 1000.0;
  }
  return {};
}

// A settings flag (--mono ...) applied: "" or what was wrong with its value; nothing when
// `arg` is not a settings flag.
std::optional<std::string> ApplySetting(std::string_view arg, Settings& s) {
  if (arg == "--mono") {
    s.mono = true;
  } else if (arg == "--no-mouse") {
    s.mouse = false;
  } else if (arg == "--no-alt") {
    s.alt = false;
  } else if (arg == "--pointer") {
    s.pointer = true;
  } else if (arg == "--top-left") {
    s.centred = false;
  } else if (arg.starts_with("--sound=")) {
    // 8 is the length of "--sound=". With nothing after it the value is empty and is refused as a
    // bad sound, while "--sound" without the equals sign is no settings flag at all.
    if (!ApplySound(arg.substr(8), s))
      return "--sound must be auto, pulse, alsa, console, bell, off or wav:FILE, not \"" +
             std::string(arg.substr(8)) + "\"";
  } else {
    return std::nullopt;
  }
  // Must be a string and not `{}`, which would make an empty optional and report the accepted flag
  // as unknown.
  return std::string();
}

// One flag; returns an error message, or "" when all is well.
std::string ApplyFlag(std::string_view arg, SettingsResult& r) {
  if (arg == "--help" || arg == "-h") {
    // Only noted here, and the parse goes on: a bad argument further along still ends in an error,
    // and of --help and --version the last one wins.
    r.action = SettingsResult::Action::Help;
  } else if (arg == "--version") {
    r.action = SettingsResult::Action::Version;
  } else if (std::optional<std::string> error = ApplySetting(arg, r.settings)) {
    // Reached for accepted flags too, whose string is empty and so reads as success to the caller.
    return *error;
  } else {
    return "unknown argument \"" + std::string(arg) + "\" (try --help)";
  }
  return {};
}

// Starts from a fresh result, so the settings and arguments gathered before the error are not
// passed on.
SettingsResult Failure(std::string message) {
  SettingsResult r;
  r.action = SettingsResult::Action::Error;
  r.message = std::move(message);
  return r;
}

}  // namespace

SettingsResult ParseSettings(int argc, const char* const* argv, const EnvLookup& env,
                             bool ownArguments) {
  SettingsResult r;
  // Checked before any flag, so a bad variable is reported even when --help was given.
  if (std::string error = ApplyEnvironment(env, r.settings); !error.empty())
    return Failure(std::move(error));
  // Flags come after the environment, so that they win over it.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (ownArguments && arg == "--") {
      // The "--" itself is dropped. For `prog --mono -- --no-alt`, `i` is 2 and `rest` receives
      // only "--no-alt", unparsed.
      r.rest.insert(r.rest.end(), argv + i + 1, argv + argc);
      break;
    }
    if (ownArguments) {  // the program's own arguments are left to it
      const std::optional<std::string> error = ApplySetting(arg, r.settings);
      // No value means not a settings flag, so --help lands in `rest` as well and `action` stays
      // `Run`.
      if (!error) r.rest.emplace_back(arg);
      if (error && !error->empty()) return Failure(*error);
      continue;
    }
    if (std::string error = ApplyFlag(arg, r); !error.empty()) return Failure(std::move(error));
  }
  return r;
}

// `Wav` gives only "wav", without its file, so this name cannot be fed back to `ApplySound`.
std::string_view SoundName(SoundChoice choice) {
  switch (choice) {
    case SoundChoice::Auto: return "auto";
    case SoundChoice::Pulse: return "pulse";
    case SoundChoice::Alsa: return "alsa";
    case SoundChoice::Console: return "console";
    case SoundChoice::Bell: return "bell";
    case SoundChoice::Off: return "off";
    case SoundChoice::Wav: return "wav";
  }
  return "auto";
}

std::string HelpText(std::string_view name) {
  return "Usage: " + std::string(name) + " [options]\n\n" + OptionsHelpText();
}

// The delays quoted below are written out by hand: 50 matches the default of `escTimeout`, 25 and
// 120 the values in `ApplyEnvironment`. Change them together.
std::string OptionsHelpText() {
  std::string t =
      "Options:\n"
      "  --mono          show the monochrome scheme (as on a monochrome adapter)\n"
      "  --no-mouse      report no mouse driver\n"
      "  --no-alt        ALT never reads as held; F10 still opens the menus\n"
      "  --pointer       also draw the block mouse pointer (the terminal's own stays)\n"
      "  --top-left      in a window larger than 80x25, keep the screen in its top-left\n"
      "                  corner (default: in its middle)\n"
      "  --sound=WHAT    how tones sound:\n"
      "                    auto     the first of pulse, alsa, console and bell that works;\n"
      "                             over SSH without PULSE_SERVER the bell\n"
      "                    pulse    PulseAudio or PipeWire (libpulse-simple)\n"
      "                    alsa     ALSA's default device (libasound)\n"
      "                    console  the PC speaker of the Linux console (on a VT)\n"
      "                    bell     the terminal bell, rung at the start of a sound\n"
      "                    off      silence of the same length\n"
      "                    wav:FILE the samples, written to FILE (16-bit mono WAV)\n"
      "                  A sound that stops working goes silent (auto: tries the next).\n"
      "  --help          show this text\n"
      "  --version       show the version\n"
      "\n"
      "Environment:\n"
      "  NO_COLOR        set and not empty: the monochrome scheme\n"
      "  VARQUEN_VIDEO   mono or colour: the display to report (wins over NO_COLOR)\n"
      "  VARQUEN_SOUND   as --sound (the flag wins)\n"
      "  VARQUEN_PLACE   top-left or centre: as --top-left (the flag wins)\n"
      "  VARQUEN_SYNC    0: no synchronized output (for terminals that show it wrongly)\n"
      "  VARQUEN_DRIVES  the drive letters' directories, as C=/,D=/home/me,E=/mnt/usb\n"
      "                  (default: C: is /, D: the home directory)\n"
      "  ESCDELAY        milliseconds a lone ESC waits for the rest of a key sequence\n"
      "                  (default 50; 25 inside tmux, 120 when SSH_CONNECTION is set)\n"
      "\n"
      "Nothing is logged. Run varquen-keys to see what this terminal sends for each key.\n";
  return t;
}

std::string VersionText(std::string_view name) {
  // The macro is joined to its neighbours as adjacent literals, so it must expand to a string
  // literal.
  return std::string(name) + " (varquen " VARQUEN_VERSION_STRING ")\n";
}

}  // namespace varquen::terminal
