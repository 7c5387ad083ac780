// A file system held in memory, for tests: any tree in any order, entries that vanish,
// directories that cannot be read. Paths are absolute, "/" between names.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <varquen/export.h>
#include <varquen/platform/file_system.h>

VARQUEN_PUBLIC_BEGIN
namespace varquen {

class MemoryFileSystem : public FileSystem {
 public:
  MemoryFileSystem();

  // Each creates the missing directories above it; a directory lists its entries in the
  // order they were added.
  MemoryFileSystem& AddDirectory(const std::string& path);
  MemoryFileSystem& AddFile(const std::string& path, const std::string& bytes = "",
                            bool writable = true);
  // A socket, device or FIFO.
  MemoryFileSystem& AddSpecial(const std::string& path);
  // Removes the entry and everything below it.
  MemoryFileSystem& Remove(const std::string& path);
  // A directory that exists but can be neither read nor entered.
  MemoryFileSystem& SetUnreadable(const std::string& path);
  MemoryFileSystem& SetHome(const std::string& path);
  bool Exists(const std::string& path) const;
  // The bytes read so far through the files opened for reads at any offset.
  std::uint64_t BytesRead() const { return bytesRead_; }
  // The look-ups of single entries (Stat) so far.
  std::uint64_t StatCalls() const { return statCalls_; }

  std::unique_ptr<DirectoryStream> OpenDirectory(const std::string& path,
                                                 NameFilter wanted) override;
  std::optional<EntryInfo> Stat(const std::string& path) override;
  std::unique_ptr<ByteStream> OpenFile(const std::string& path) override;
  OpenedFile OpenRandomAccess(const std::string& path) override;
  std::string WorkingDirectory() override { return workingDirectory_; }
  bool SetWorkingDirectory(const std::string& path) override;
  std::string HomeDirectory() override { return home_; }
  std::string Canonical(const std::string& path) override;

 private:
  struct Node {
    EntryInfo info;
    bool readable = true;
    std::string bytes;
    std::int64_t modified = 0;          // a count of the writes, for the file's stamp
    std::vector<std::string> children;  // names, in the order added
  };
  friend class MemoryDirectory;
  friend class MemoryRandomFile;

  Node& Add(const std::string& path, EntryInfo info);
  const Node* Find(const std::string& path) const;
  const Node* ReadableDirectory(const std::string& path) const;

  std::map<std::string, Node> nodes_;  // by normalized absolute path
  std::string workingDirectory_ = "/";
  std::string home_;
  std::int64_t writes_ = 0;
  mutable std::atomic<std::uint64_t> bytesRead_ = 0;  // files are read from other threads too
  std::uint64_t statCalls_ = 0;
};

}  // namespace varquen
VARQUEN_PUBLIC_END
