// The terminal host's settings: command-line flags and environment, read once at start-up.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <varquen/platform/file_services.h>

#include "platform/terminal/terminal_caps.h"

namespace varquen::terminal {

// How Tone is realised (see MakeToneOutput).
enum class SoundChoice { Auto, Pulse, Alsa, Console, Bell, Off, Wav };

struct Settings {
  bool mono = false;     // report a monochrome adapter (video mode 7)
  bool colour = false;   // VARQUEN_VIDEO=colour: colours even when NO_COLOR is set
  bool mouse = true;     // false: no mouse driver is reported
  bool alt = true;       // false: ALT never reads as held, but for the F10 tap
  bool pointer = false;  // draw the inverted-cell pointer (all-motion tracking)
  SoundChoice sound = SoundChoice::Auto;
  std::string wavFile;        // for SoundChoice::Wav
  double escTimeout = 0.050;  // seconds a lone ESC waits for the rest of a sequence
  bool synchronized = true;   // wrap frames in synchronized-update mode
  DriveMap drives;            // VARQUEN_DRIVES; empty: the default drives
  // Draw on the alternate screen; false: on the main screen, where the last frame stays
  // after the way out, with the cursor on the line below it.
  bool alternateScreen = true;
  // A window larger than 80x25 shows the screen in its middle; false (--top-left): in its
  // top-left corner.
  bool centred = true;
  // The keys the type-ahead holds before it drops the newest: 15, as a PC's BIOS; a program
  // that scripts feed takes more.
  std::size_t typeAhead = 15;
  // The program reads ALT+key combinations: xterm is asked to send them as ESC + key
  // (metaSendsEscape, given back at exit). false: the terminal's own setting stays.
  bool altKeys = true;
  // The cursor takes the shape the program gives it (and, where the terminal can give its own
  // back, the colour of the character under it), as a PC's. false: it keeps the terminal's own
  // shape and colour, neither asked nor changed.
  bool dosCursor = true;
};

struct SettingsResult {
  enum class Action { Run, Help, Version, Error };
  Action action = Action::Run;
  Settings settings;
  std::string message;            // Error: what was wrong, for stderr
  std::vector<std::string> rest;  // with ownArguments: what is not a setting, in order
};

// Parses the flags (argv[1..]) and the environment. Touches nothing. With ownArguments, an
// argument that is not a setting (--help and --version too, and all after "--") goes to
// `rest` instead of being refused.
SettingsResult ParseSettings(int argc, const char* const* argv, const EnvLookup& env,
                             bool ownArguments = false);

// The text --help prints and the line --version prints, for program `name`.
std::string HelpText(std::string_view name);
// The options and environment part of HelpText, for a program that prints its own usage.
std::string OptionsHelpText();
std::string VersionText(std::string_view name);

// The name of a sound choice as the settings spell it ("bell", "wav").
std::string_view SoundName(SoundChoice choice);

}  // namespace varquen::terminal
