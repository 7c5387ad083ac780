// varquen-dialog: whiptail's boxes drawn by the toolkit's routines, for shell scripts.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include <varquen/app/program.h>

#include "arguments.h"
#include "boxes.h"
#include "platform/terminal/settings.h"
#include "platform/terminal/terminal_caps.h"

namespace {

constexpr char kName[] = "varquen-dialog";
constexpr int kBadArguments = 255;

int Refuse(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", kName, message.c_str());
  return kBadArguments;
}

// How many of the program's arguments came after "--".
std::size_t ArgumentsAfterDashes(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]) == "--") return static_cast<std::size_t>(argc - i - 1);
  return 0;
}

void WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace varquen;
  // A bad toolkit setting is a bad argument too, answered before the terminal is touched.
  const auto settings = terminal::ParseSettings(argc, argv, terminal::ProcessEnvironment(), true);
  if (settings.action == terminal::SettingsResult::Action::Error) return Refuse(settings.message);

  const dialog::ParsedArguments parsed =
      dialog::ParseArguments(ProgramArguments(argc, argv), ArgumentsAfterDashes(argc, argv));
  switch (parsed.action) {
    case dialog::ParsedArguments::Action::Help:
      std::fputs(dialog::UsageText().c_str(), stdout);
      return 0;
    case dialog::ParsedArguments::Action::Version:
      std::printf("%s (varquen %s)\n", kName, VARQUEN_VERSION);
      return 0;
    case dialog::ParsedArguments::Action::Error: return Refuse(parsed.message);
    case dialog::ParsedArguments::Action::Run: break;
  }
  const dialog::Request& request = parsed.request;
  if (const std::string problem = dialog::CheckRequest(request); !problem.empty())
    return Refuse(problem);

  dialog::Outcome outcome;
  const ProgramOptions options{.ownArguments = true,
                               .keepScreen = request.box == dialog::BoxKind::InfoBox};
  const int status = RunTerminalProgram(
      argc, argv, kName,
      [&] {
        outcome = dialog::RunBox(request);
        return outcome.status;
      },
      options);
  // The answer goes out once the terminal is given back.
  WriteAll(request.outputFd, outcome.output);
  return status;
}
