// Feeds random command lines to varquen-dialog's argument parser: the input is the arguments
// separated by NUL bytes, its first byte how many of the last ones came after "--". A
// refusal must say what was wrong; an accepted request must hold together.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "arguments.h"
#include "boxes.h"
#include "fuzz_check.h"

using varquen::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace varquen::dialog;
  if (size < 1) return 0;
  std::vector<std::string> args(1);
  for (std::size_t i = 1; i < size; ++i) {
    if (data[i] == 0) {
      args.emplace_back();
    } else {
      args.back() += static_cast<char>(data[i]);
    }
  }
  const std::size_t verbatim = data[0] % (args.size() + 1);
  const ParsedArguments parsed = ParseArguments(args, verbatim);
  if (parsed.action == ParsedArguments::Action::Error) {
    Check(!parsed.message.empty());
    return 0;
  }
  if (parsed.action != ParsedArguments::Action::Run) return 0;
  const Request& r = parsed.request;
  Check(!r.boxOption.empty());
  Check(r.percent >= 0 && r.percent <= 100);
  Check(r.outputFd >= 0);
  if (r.maxLength) Check(*r.maxLength >= 1);
  if (r.codeRange)
    Check(r.codeRange->first >= 0 && r.codeRange->first <= r.codeRange->second &&
          r.codeRange->second <= 255);
  if (r.at) Check(r.at->first >= 1 && r.at->first <= 25 && r.at->second >= 1 && r.at->second <= 80);
  return 0;
}
