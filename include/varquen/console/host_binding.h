// The host the console routines talk to, and its installation.
#pragma once

#include <varquen/export.h>

VARQUEN_PUBLIC_BEGIN
namespace varquen {

class Host;
struct Frame;

// The host in use. Until one is bound it has no mouse and a virtual clock, and a routine that
// reads the keyboard or presents the screen (every interactive routine, Pause, Tone) stops the
// program with a message on stderr and exit status 1 (EXIT_FAILURE) instead of waiting for ever.
Host& ActiveHost();

// Installs a host for its lifetime (restoring the previous one afterwards).
class HostBinding {
 public:
  explicit HostBinding(Host& host);
  ~HostBinding();
  HostBinding(const HostBinding&) = delete;
  HostBinding& operator=(const HostBinding&) = delete;

 private:
  Host* previous_;
};

// Page 0 and the cursor as the host presents them.
Frame CurrentFrame();

}  // namespace varquen
VARQUEN_PUBLIC_END
