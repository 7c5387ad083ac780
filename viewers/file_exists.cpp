#include <varquen/console/host_binding.h>
#include <varquen/platform/file_services.h>
#include <varquen/platform/host.h>
#include <varquen/viewers/file_exists.h>

namespace varquen {

// A directory search with the attribute mask 0: ordinary files only.
void FileExists(const std::string& name, int& result) {
  DirectorySearch search = ActiveHost().Files().Search(name, 0);
  FoundEntry entry;
  result = search.Next(entry) ? 1 : 0;
}

}  // namespace varquen
