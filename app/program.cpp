/*
 * Runs a program's body on a terminal, from command line to exit code. RunTerminalProgram parses
 * the settings, answers help, version and errors without opening a terminal, then creates the host
 * and hands the body to RunBound. Exceptions from the body come back as text, so they can be
 * printed once the host is gone. The exit code is 2 for a bad command line, 1 for a missing
 * terminal or an exception, and otherwise the body's own.
 */
#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include <varquen/app/program.h>
#include <varquen/app/setup.h>
#include <varquen/console/host_binding.h>
#include <varquen/platform/file_services.h>
#include <varquen/platform/message_text.h>

#include "platform/terminal/settings.h"
#include "platform/terminal/terminal_host.h"
#include "platform/terminal/tone_output.h"

namespace varquen {
namespace {

void Complain(const char* name, const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", name, MessageText(message).c_str());
}

// Runs the body on the bound host; returns its exit code, or 1 with `failure` set.
int RunBound(terminal::TerminalHost& host, const std::function<int()>& body, std::string& failure) {
  try {
    // Bound before SetUpToolkit, whose mouse and video calls need a host. The binding ends with
    // this block, also when the body throws, and so before the host is destroyed.
    HostBinding binding(host);
    SetUpToolkit();
    return body();  // the last frame goes out with the way out
  } catch (const std::exception& e) {
    // Copied into the caller's string, because the exception is gone once this handler ends.
    failure = e.what();
  } catch (...) {
    failure = "stopped by an unknown exception";
  }
  return 1;
}

}  // namespace

// Parses the line again just for what the toolkit's options leave over. The lookup finds no
// variable, so the environment plays no part, and own arguments are accepted.
std::vector<std::string> ProgramArguments(int argc, char** argv) {
  const terminal::EnvLookup none = [](const char*) { return std::optional<std::string>(); };
  return terminal::ParseSettings(argc, argv, none, true).rest;
}

std::string ToolkitOptionsHelp() { return terminal::OptionsHelpText(); }

int RunTerminalProgram(int argc, char** argv, const char* name, std::function<int()> body,
                       ProgramOptions options) {
  using terminal::SettingsResult;
  const terminal::EnvLookup env = terminal::ProcessEnvironment();
  const SettingsResult parsed = terminal::ParseSettings(argc, argv, env, options.ownArguments);
  switch (parsed.action) {
    case SettingsResult::Action::Help:
      std::fputs(terminal::HelpText(name).c_str(), stdout);
      std::printf("\nSound here: %s\n", terminal::SoundHere(parsed.settings, env).c_str());
      return 0;
    case SettingsResult::Action::Version:
      std::fputs(terminal::VersionText(name).c_str(), stdout);
      return 0;
    case SettingsResult::Action::Error: Complain(name, parsed.message); return 2;
    case SettingsResult::Action::Run: break;
  }
  // An optional, so the host can be built inside the try block, outlive it and be destroyed at a
  // chosen moment.
  std::optional<terminal::TerminalHost> host;
  try {
    terminal::Settings settings = parsed.settings;
    settings.alternateScreen = !options.keepScreen;
    settings.typeAhead = options.typeAhead;
    settings.altKeys = options.altKeys;
    settings.dosCursor = !options.terminalCursor;
    host.emplace(settings, env);
    host->UseFiles(MakeRealFileServices(parsed.settings.drives));
  } catch (const std::exception& e) {
    Complain(name, std::string("no terminal to run on: ") + e.what());
    return 1;
  }
  std::string failure;
  const int code = RunBound(*host, body, failure);
  host.reset();  // the terminal is restored before anything is said on stderr
  // A nonzero code the body returns itself prints nothing; only a caught exception sets `failure`.
  if (!failure.empty()) Complain(name, failure);
  return code;
}

}  // namespace varquen
