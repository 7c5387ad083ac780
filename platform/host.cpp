#include <varquen/platform/file_services.h>
#include <varquen/platform/host.h>

namespace varquen {

Host::Host() = default;
Host::~Host() = default;

FileServices& Host::Files() {
  if (!files_) files_ = MakeRealFileServices();
  return *files_;
}

void Host::UseFiles(std::unique_ptr<FileServices> files) { files_ = std::move(files); }

}  // namespace varquen
