/*
 * Holds the file services, made at first use unless supplied, and waits for input.
 */
#include <poll.h>

#include <cerrno>

#include <varquen/platform/file_services.h>
#include <varquen/platform/host.h>

namespace varquen {

Host::Host() = default;
Host::~Host() = default;

FileServices& Host::Files() {
  if (!files_) files_ = MakeRealFileServices();
  return *files_;
}

void Host::WaitForReadable(int fd) {
  Flush();
  pollfd p{fd, POLLIN, 0};
  // Only an interrupting signal repeats the wait; other errors end it.
  while (::poll(&p, 1, -1) < 0 && errno == EINTR) {
  }
}

void Host::UseFiles(std::unique_ptr<FileServices> files) { files_ = std::move(files); }

}  // namespace varquen
