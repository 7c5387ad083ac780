// A program's own arguments beside the toolkit's settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <varquen/app/program.h>

#include "platform/terminal/settings.h"

namespace varquen {
namespace {

// argv holds writable pointers into args, which stays unchanged while they are in use. The program
// name is a literal behind a const_cast, so the callee must not write to it.
std::vector<std::string> Split(std::vector<std::string> args) {
  std::vector<char*> argv = {const_cast<char*>("prog")};
  for (auto& a : args) argv.push_back(a.data());
  return ProgramArguments(static_cast<int>(argv.size()), argv.data());
}

TEST(ProgramArguments, SettingsAreTakenAndTheRestHandedBackInOrder) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Split({}), V{});
  EXPECT_EQ(Split({"file.txt"}), V{"file.txt"});
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(Split({"--mono", "a", "--sound=off", "-x", "b"}), (V{"a", "-x", "b"}));
  // Help and version requests are left to the program, so they come back like its own arguments.
  EXPECT_EQ(Split({"--help", "--version"}), (V{"--help", "--version"}));
  // After "--" even --mono belongs to the program; the "--" itself is not handed back.
  EXPECT_EQ(Split({"--no-mouse", "--", "--mono", "c"}), (V{"--mono", "c"}));
}

TEST(ProgramArguments, OwnArgumentsPassTheSettingsCheckButBadSettingsDoNot) {
  const terminal::EnvLookup none = [](const char*) { return std::optional<std::string>(); };
  const char* good[] = {"prog", "file.txt", "--mono", "--help"};
  // With the last argument true, file.txt passes and --help does not turn the action into Help,
  // yet --mono still takes effect.
  const auto r = terminal::ParseSettings(4, good, none, true);
  EXPECT_EQ(r.action, terminal::SettingsResult::Action::Run);
  EXPECT_TRUE(r.settings.mono);
  const char* bad[] = {"prog", "file.txt", "--sound=loud"};
  EXPECT_EQ(terminal::ParseSettings(3, bad, none, true).action,
            terminal::SettingsResult::Action::Error);
  // A count of 2 shows the parser only "prog" and "file.txt" of the same array.
  EXPECT_EQ(terminal::ParseSettings(2, good, none).action, terminal::SettingsResult::Action::Error)
      << "without ownArguments a stray argument is refused";
  EXPECT_NE(ToolkitOptionsHelp().find("--no-mouse"), std::string::npos);
}

}  // namespace
}  // namespace varquen
