// The DOS-style file services the toolkit uses: drive letters that stand for host
// directories, each with its own current directory, a directory search with DOS meaning,
// and text files read line by line. Built over a FileSystem (the machine's or one in memory).
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <varquen/export.h>
#include <varquen/platform/file_system.h>
#include <varquen/platform/text_file_reader.h>

VARQUEN_PUBLIC_BEGIN
namespace varquen {

// The DOS attribute byte of a directory entry.
namespace dos_attr {
constexpr int kReadOnly = 1, kHidden = 2, kSystem = 4, kVolume = 8, kDirectory = 16, kArchive = 32;
}

constexpr int kMaxDrives = 26;  // A: to Z:, numbered 0 to 25

// Which host directory each drive letter stands for ("" where none).
struct DriveMap {
  std::array<std::string, kMaxDrives> roots;
  // The number of logical drives: the highest mapped letter (A = 1), 0 when none is.
  int Count() const;
  bool Mapped(int drive) const;
};

// "C=/,D=/home/me,E=/mnt/usb": letters A to Z (either case), each once, absolute paths (a
// directory that does not exist is allowed: its drive is simply not ready). Nothing on
// failure, with `error` saying what was wrong.
std::optional<DriveMap> ParseDriveMap(std::string_view text, std::string& error);

// C: is "/", D: the home directory when there is one and it is not "/".
DriveMap DefaultDriveMap(const std::string& home);

// The DOS search's match: name and pattern are each split at their last dot into a name part
// and an extension (none for "." and "..", nor where the only dot leads the name), and the
// parts are matched apart: "*" any run, "?" any one character, "?"s at a part's end also
// nothing, letters without regard to case. So "*.*" matches every name, "*." the names
// without an extension, "*" no name that has one, and "beta?.txt" matches "beta.txt".
// Unlike DOS, the characters after a "*" must match too ("a*b" is not "a*").
bool DosNameMatches(std::string_view pattern, std::string_view name);

// The attribute byte of an entry: directory, archive for regular files, system for the
// rest; read-only from the permission bits (left out where they are not known), hidden for
// names starting with a dot.
int DosAttributes(std::string_view name, const EntryInfo& info);

// Does a search with `mask` deliver an entry with these attributes? Hidden, system and
// directory entries only when the mask asks for them, as the DOS search does.
inline bool MaskAdmits(int attributes, int mask) {
  constexpr int kAskedFor = dos_attr::kHidden | dos_attr::kSystem | dos_attr::kDirectory;
  return (attributes & kAskedFor & ~mask) == 0;
}

struct FoundEntry {
  std::string name;
  int attributes = 0;
  bool readOnlyKnown = true;  // false: the read-only bit is left to FileServices::Attributes
};

// The matches of one search, in directory order: "." and ".." first in a subdirectory.
class DirectorySearch {
 public:
  DirectorySearch() = default;
  DirectorySearch(std::unique_ptr<DirectoryStream> stream, std::string pattern, int mask,
                  bool withDots);
  // Or a search whose only candidate is one known entry.
  DirectorySearch(FoundEntry only, std::string pattern, int mask);
  // False when no further entry matches.
  bool Next(FoundEntry& entry);
  // The host directory searched ("" for a search of one known entry), and how many entries
  // it may hold at most (0: not known).
  const std::string& Directory() const { return directory_; }
  std::size_t SizeHint() const { return stream_ ? stream_->SizeHint() : 0; }
  void SetDirectory(std::string directory) { directory_ = std::move(directory); }

 private:
  bool Admits(const FoundEntry& entry) const;

  std::unique_ptr<DirectoryStream> stream_;
  std::vector<FoundEntry> first_;  // delivered before the stream, in order
  std::size_t nextFirst_ = 0;
  std::string pattern_;
  int mask_ = 0;
  DirectoryEntry raw_;
  std::string directory_;
};

class FileServices {
 public:
  // An empty map stands for DefaultDriveMap of the file system's home directory.
  FileServices(std::unique_ptr<FileSystem> system, DriveMap drives);
  // Over a file system that outlives the services.
  FileServices(FileSystem& system, DriveMap drives);

  // Drives are numbered 0 = A, 1 = B ...
  int CurrentDrive();
  int DriveCount();
  // Makes `drive` current, entering its current directory (or the nearest directory above
  // it that still exists); false, and nothing changed, when it cannot be entered.
  bool SelectDrive(int drive);
  // A mapped drive whose root directory can be read.
  bool DriveReady(int drive);
  // "\" at the root, "\name\name\" below it (names in their own case); nothing for a drive
  // that is not mapped.
  std::optional<std::string> DirectoryOf(int drive);
  // Changes a drive's directory: the current drive's, which the process then enters, or the
  // one a drive letter names ("D:\\src": D:'s, without making D: current). False, and
  // nothing changed, when it cannot be entered.
  bool ChangeDirectory(const std::string& path);
  // The entries of the directory named by `pattern`'s part before its last separator (the
  // current directory when there is none) whose names match the rest.
  DirectorySearch Search(const std::string& pattern, int mask);

  // Every routine taking a file name names it in one of two forms:
  // - a DOS name: an optional drive letter ("C:"), then names between "\\" or "/", from the
  //   drive's root when a separator leads, else from that drive's current directory
  //   ("C:\\sub\\f.txt", "sub/f.txt", "..\\f.txt", "D:notes.txt");
  // - a host path, which starts with "/": the machine's own, with "\\" an ordinary character.
  // A name of the current directory that truly holds a backslash is found by its bare name
  // when its DOS reading names nothing; anywhere else it is reached by its host path.
  std::optional<EntryInfo> Stat(const std::string& path);
  std::unique_ptr<ByteStream> OpenFile(const std::string& path);
  std::unique_ptr<TextFileReader> OpenText(const std::string& path);
  OpenedFile OpenRandomAccess(const std::string& path);
  // The whole attribute byte of an entry found in host `directory`: the read-only bit looked
  // up where the search left it open (none when the entry has gone since).
  int Attributes(const std::string& directory, const FoundEntry& entry);
  // The absolute host path a name stands for ("" for one above the drive's root or on a
  // drive that is not mapped).
  std::string HostPath(const std::string& path);
  // The file system underneath.
  FileSystem& System() { return system_; }

 private:
  struct Location {
    int drive = -1;  // -1: outside every drive
    std::vector<std::string> names;
    std::string host;
  };
  void Start();
  void Follow(const std::string& here, bool keepDrive);
  int AddDriveFor(const std::string& root);
  std::string HostOf(int drive, const std::vector<std::string>& names) const;
  int DriveHolding(const std::string& canonical) const;
  Location Resolve(const std::string& path);
  Location ResolveHost(const std::string& path) const;
  struct DosName;
  static DosName ParseDosName(const std::string& path);
  Location ResolveDos(const DosName& parsed) const;
  bool TakenWhole(const std::string& path);
  void SplitPattern(const std::string& pattern, std::string& directory, std::string& name);
  bool Enter(int drive, std::vector<std::string> names);

  std::unique_ptr<FileSystem> owned_;
  FileSystem& system_;
  DriveMap drives_;
  bool started_ = false;
  int current_ = 2;
  std::array<std::vector<std::string>, kMaxDrives> directories_;
  std::string entered_;  // the process's directory as the services last saw or left it
};

// The machine's file system with these drives (an empty map: the default ones).
std::unique_ptr<FileServices> MakeRealFileServices(DriveMap drives = {});

}  // namespace varquen
VARQUEN_PUBLIC_END
