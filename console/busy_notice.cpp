#include "console/busy_notice.h"

#include <varquen/console/host_binding.h>
#include <varquen/platform/host.h>

namespace varquen {
namespace {

// About the host's own pace for a program that keeps drawing.
constexpr std::chrono::milliseconds kFrame{8};

}  // namespace

void BusyNotice::Restart() {
  start_ = std::chrono::steady_clock::now();
  shown_ = false;
}

void BusyNotice::Working() {
  if (shown_ || std::chrono::steady_clock::now() - start_ < kFrame) return;
  shown_ = true;
  ActiveHost().Flush();
}

}  // namespace varquen
