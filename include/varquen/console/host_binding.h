// The host the console routines talk to, and its installation.
#pragma once

namespace varquen {

class Host;
struct Frame;

// The host in use; a host that has no input, no mouse and a virtual clock until one is bound.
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
