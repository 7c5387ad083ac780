/*
 * Keeps a file tree in memory, as a table from normalized absolute path to node, with each
 * directory also listing its children's names. Paths are normalized both when nodes are added and
 * when they are looked up, so different spellings reach the same node. Files are opened on a copy
 * of their bytes. Directory streams and random-access files also keep a reference to the file
 * system and ask it again as they are used, so it must outlive them.
 */
#include <algorithm>
#include <cstring>

#include <varquen/testing/memory_file_system.h>

namespace varquen {
namespace {

// "/a//b/./c/" -> "/a/b/c"; ".." takes the name before it away (never above the root).
std::string Normalized(const std::string& path) {
  std::vector<std::string> names;
  std::size_t start = 0;
  // After a trailing slash `start` equals the size, and the empty name found there is ignored. A
  // relative path comes out as if it began at the root: "a/b" gives "/a/b".
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string name = path.substr(start, end - start);
    if (name == "..") {
      if (!names.empty()) names.pop_back();
    } else if (!name.empty() && name != ".") {
      names.push_back(name);
    }
    start = end + 1;
  }
  std::string out;
  for (const std::string& name : names) out += "/" + name;
  return out.empty() ? "/" : out;
}

// Expects a normalized path other than "/": "/a/b" gives "/a", and "/a" gives "/" rather than an
// empty string.
std::string Parent(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string LastName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

std::string Child(const std::string& dir, const std::string& name) {
  return dir == "/" ? "/" + name : dir + "/" + name;
}

class MemoryFile : public ByteStream {
 public:
  explicit MemoryFile(std::string bytes) : bytes_(std::move(bytes)) {}
  std::size_t Read(char* buffer, std::size_t size) override {
    // Never more than is left: with 10 bytes and the position at 8, asking for 4 gives 2, and at
    // the end 0.
    const std::size_t count = std::min(size, bytes_.size() - std::min(pos_, bytes_.size()));
    if (count) std::memcpy(buffer, bytes_.data() + pos_, count);
    pos_ += count;
    return count;
  }
  bool Seek(std::uint64_t offset) override {
    // An offset past the end stops at the end and still succeeds; the next read returns 0.
    pos_ = static_cast<std::size_t>(std::min<std::uint64_t>(offset, bytes_.size()));
    return true;
  }

 private:
  std::string bytes_;
  std::size_t pos_ = 0;
};

}  // namespace

// Delivers the entries the directory held when it was opened and still holds when read.
class MemoryDirectory : public DirectoryStream {
 public:
  MemoryDirectory(const MemoryFileSystem& fs, std::string path, std::vector<std::string> names)
      : fs_(fs), path_(std::move(path)), names_(std::move(names)) {}
  bool Next(DirectoryEntry& entry) override {
    while (next_ < names_.size()) {
      const std::string& name = names_[next_++];
      // Looked up afresh for each name: one removed since the opening is skipped, and one replaced
      // shows its present kind.
      if (const MemoryFileSystem::Node* node = fs_.Find(Child(path_, name))) {
        entry.name = name;
        entry.info = node->info;
        // As a real directory tells an entry's type but not its permission bits.
        entry.info.writableKnown = false;
        return true;
      }
    }
    return false;
  }

 private:
  const MemoryFileSystem& fs_;
  std::string path_;
  std::vector<std::string> names_;
  std::size_t next_ = 0;
};

// The bytes as they were when the file was opened; the stamp as the file is now.
class MemoryRandomFile : public RandomAccessFile {
 public:
  MemoryRandomFile(const MemoryFileSystem& fs, std::string path, std::string bytes, FileStamp stamp)
      : fs_(fs), path_(std::move(path)), bytes_(std::move(bytes)), stamp_(stamp) {}
  FileStamp Stamp() override {
    // Once the file has been removed, the last stamp known is kept.
    if (const MemoryFileSystem::Node* node = fs_.Find(path_))
      stamp_ = {node->bytes.size(), node->modified};
    return stamp_;
  }
  std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size) override {
    // Must come before the subtraction below, which would wrap around for an offset past the end.
    if (offset >= bytes_.size()) return 0;
    const std::size_t count = std::min<std::size_t>(size, bytes_.size() - offset);
    std::memcpy(buffer, bytes_.data() + offset, count);
    fs_.bytesRead_ += count;
    return count;
  }

 private:
  const MemoryFileSystem& fs_;
  std::string path_;
  std::string bytes_;
  FileStamp stamp_;
};

MemoryFileSystem::MemoryFileSystem() { nodes_["/"].info.kind = EntryKind::Directory; }

MemoryFileSystem::Node& MemoryFileSystem::Add(const std::string& path, EntryInfo info) {
  const std::string p = Normalized(path);
  // The root has no parent to be listed in, and the info passed for it is ignored.
  if (p == "/") return nodes_["/"];
  // Missing directories above are made first, through a recursion with AddDirectory that ends at
  // an existing directory, at the latest the root. The parent's node therefore exists before a
  // child is listed in it.
  AddDirectory(Parent(p));
  auto [it, added] = nodes_.try_emplace(p);
  // Only a new node is listed, so adding a path again replaces its info without a duplicate child.
  if (added) nodes_[Parent(p)].children.push_back(LastName(p));
  it->second.info = info;
  return it->second;
}

MemoryFileSystem& MemoryFileSystem::AddDirectory(const std::string& path) {
  const std::string p = Normalized(path);
  // An existing directory is left untouched, so one made unreadable stays so when a file is added
  // below it.
  if (const Node* node = Find(p); node && node->info.kind == EntryKind::Directory) return *this;
  Add(p, {EntryKind::Directory, true});
  return *this;
}

MemoryFileSystem& MemoryFileSystem::AddFile(const std::string& path, const std::string& bytes,
                                            bool writable) {
  Node& node = Add(path, {EntryKind::File, writable});
  node.bytes = bytes;
  // Each write takes the next number, so the stamp changes even when the new bytes have the same
  // length.
  node.modified = ++writes_;
  return *this;
}

MemoryFileSystem& MemoryFileSystem::AddSpecial(const std::string& path) {
  Add(path, {EntryKind::Other, true});
  return *this;
}

MemoryFileSystem& MemoryFileSystem::Remove(const std::string& path) {
  const std::string p = Normalized(path);
  if (p == "/" || !Find(p)) return *this;
  auto& siblings = nodes_[Parent(p)].children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), LastName(p)), siblings.end());
  // The slash keeps neighbours with a common beginning: removing "/a" takes "/a/b" away but not
  // "/ab".
  const std::string below = p + "/";
  for (auto it = nodes_.begin(); it != nodes_.end();)
    it = it->first == p || it->first.starts_with(below) ? nodes_.erase(it) : std::next(it);
  return *this;
}

MemoryFileSystem& MemoryFileSystem::SetUnreadable(const std::string& path) {
  // Makes sure the node exists and is a directory. Stat still finds it afterwards, but it can be
  // neither opened nor entered.
  AddDirectory(path);
  nodes_[Normalized(path)].readable = false;
  return *this;
}

MemoryFileSystem& MemoryFileSystem::SetHome(const std::string& path) {
  home_ = Normalized(path);
  return *this;
}

bool MemoryFileSystem::Exists(const std::string& path) const { return Find(path) != nullptr; }

const MemoryFileSystem::Node* MemoryFileSystem::Find(const std::string& path) const {
  // Relative paths are refused here, because Normalized would turn them into paths from the root.
  if (path.empty() || path[0] != '/') return nullptr;
  const auto it = nodes_.find(Normalized(path));
  return it == nodes_.end() ? nullptr : &it->second;
}

const MemoryFileSystem::Node* MemoryFileSystem::ReadableDirectory(const std::string& path) const {
  const Node* node = Find(path);
  return node && node->info.kind == EntryKind::Directory && node->readable ? node : nullptr;
}

std::unique_ptr<DirectoryStream> MemoryFileSystem::OpenDirectory(const std::string& path,
                                                                 NameFilter wanted) {
  const Node* node = ReadableDirectory(path);
  if (!node) return nullptr;
  std::vector<std::string> names;
  // Names come in the order they were added, not sorted; an empty filter admits them all.
  for (const std::string& name : node->children)
    if (!wanted || wanted(name)) names.push_back(name);
  return std::make_unique<MemoryDirectory>(*this, Normalized(path), std::move(names));
}

std::optional<EntryInfo> MemoryFileSystem::Stat(const std::string& path) {
  // Failed look-ups count too.
  ++statCalls_;
  const Node* node = Find(path);
  if (!node) return std::nullopt;
  return node->info;
}

std::unique_ptr<ByteStream> MemoryFileSystem::OpenFile(const std::string& path) {
  const Node* node = Find(path);
  if (!node || node->info.kind != EntryKind::File) return nullptr;
  return std::make_unique<MemoryFile>(node->bytes);
}

OpenedFile MemoryFileSystem::OpenRandomAccess(const std::string& path) {
  OpenedFile opened;
  const Node* node = Find(path);
  if (!node) {
    opened.error = FileOpenError::NotFound;
  } else if (node->info.kind == EntryKind::Directory) {
    opened.error = FileOpenError::IsDirectory;
  } else if (node->info.kind == EntryKind::Other) {
    opened.error = FileOpenError::NotRegularFile;
  } else {
    opened.stamp = {node->bytes.size(), node->modified};
    opened.file =
        std::make_unique<MemoryRandomFile>(*this, Normalized(path), node->bytes, opened.stamp);
  }
  return opened;
}

bool MemoryFileSystem::SetWorkingDirectory(const std::string& path) {
  // A missing, unreadable or non-directory path leaves the working directory as it was.
  if (!ReadableDirectory(path)) return false;
  workingDirectory_ = Normalized(path);
  return true;
}

std::string MemoryFileSystem::Canonical(const std::string& path) {
  // There are no links to resolve, so normalizing is enough, and the path need not exist.
  return path.empty() || path[0] != '/' ? path : Normalized(path);
}

}  // namespace varquen
