// varquen-dialog: whiptail's boxes drawn by the toolkit's routines, for shell scripts.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <varquen/app/program.h>
#include <varquen/platform/message_text.h>

#include "arguments.h"
#include "boxes.h"
#include "platform/terminal/settings.h"
#include "platform/terminal/terminal_caps.h"

namespace {

constexpr char kName[] = "varquen-dialog";
constexpr int kBadArguments = 255;
constexpr std::size_t kScriptKeys = 4096;
constexpr int kAnswerLost = varquen::dialog::kAnswerNotWrittenStatus;

void Say(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", kName, varquen::MessageText(message).c_str());
}

int Refuse(const std::string& message) {
  Say(message);
  return kBadArguments;
}

// How many of the program's arguments came after "--".
std::size_t ArgumentsAfterDashes(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]) == "--") return static_cast<std::size_t>(argc - i - 1);
  return 0;
}

// Writes all of `bytes`; 0 when done, else the errno of the write that failed.
int WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

// The answer is the point of the run: one that cannot be delivered (a full disk, a closed
// pipe, a bad descriptor) is said, where stderr still takes it, and ends with its own status.
int Deliver(int fd, const std::string& answer, int status) {
  ::signal(SIGPIPE, SIG_IGN);  // a reader that has gone is an error here, not the end
  if (const int error = WriteAll(fd, answer); error != 0) {
    Say("the answer could not be written to file descriptor " + std::to_string(fd) + ": " +
        std::strerror(error));
    return kAnswerLost;
  }
  return status;
}

// Help and version text on standard output, which may not take it either.
int Print(const std::string& text) {
  ::signal(SIGPIPE, SIG_IGN);
  std::fputs(text.c_str(), stdout);
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    Say(std::string("standard output: ") + std::strerror(errno));
    return kAnswerLost;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace varquen;
  // A bad toolkit setting is a bad argument too, answered before the terminal is touched.
  const auto settings = terminal::ParseSettings(argc, argv, terminal::ProcessEnvironment(), true);
  if (settings.action == terminal::SettingsResult::Action::Error) return Refuse(settings.message);

  // The settings' parse leaves the program's own arguments, as ProgramArguments gives them.
  dialog::ParsedArguments parsed =
      dialog::ParseArguments(settings.rest, ArgumentsAfterDashes(argc, argv));
  if (dialog::CalledAsDialog(argc > 0 ? argv[0] : nullptr)) parsed.request.asDialog = true;
  switch (parsed.action) {
    case dialog::ParsedArguments::Action::Help: return Print(dialog::UsageText());
    case dialog::ParsedArguments::Action::Version:
      return Print(std::string(kName) + " (varquen " + VARQUEN_VERSION + ")\n");
    case dialog::ParsedArguments::Action::Error: return Refuse(parsed.message);
    case dialog::ParsedArguments::Action::Run: break;
  }
  const dialog::Request& request = parsed.request;

  dialog::Outcome outcome;
  // What a script types (expect, tmux send-keys) is held whole, not cut to a BIOS's 15 keys.
  // No box has ALT hotkeys, and the cursor is the terminal's own, as whiptail leaves it.
  const ProgramOptions options{.ownArguments = true,
                               .keepScreen = request.box == dialog::BoxKind::InfoBox,
                               .typeAhead = kScriptKeys,
                               .altKeys = false,
                               .terminalCursor = true};
  const int status = RunTerminalProgram(
      argc, argv, kName,
      [&] {
        outcome = dialog::RunBox(request);
        return outcome.status;
      },
      options);
  // The answer goes out once the terminal is given back.
  return Deliver(request.outputFd, outcome.output, status);
}
