#include <algorithm>

#include <varquen/console/color_scheme.h>
#include <varquen/console/host_binding.h>
#include <varquen/console/screen_routines.h>
#include <varquen/console/text_screen.h>
#include <varquen/files/file_selector.h>
#include <varquen/files/system_services.h>
#include <varquen/platform/file_services.h>
#include <varquen/platform/host.h>

#include "console/busy_notice.h"
#include "files/directory_listing.h"
#include "files/selector_window.h"
#include "files/shown_name.h"

namespace varquen {
namespace {

constexpr int kListedAttributes = 49;  // read-only, directory, archive
constexpr char kListingNotice[] = "Reading...";

std::string EntryText(int e) {
  const std::string name = ShownName(dirNames(e));
  const bool directory = dirAttrs(e) < kDriveEntry && (dirAttrs(e) & 16) != 0;
  return directory ? "[" + name + "]" : name;
}

// Enters the drive of a drive entry "[-C-]" when it is ready; else stays.
void EnterDrive(const std::string& entry) {
  int drive = static_cast<unsigned char>(entry[2]) - 'A';
  if (ActiveHost().Files().DriveReady(drive)) SetDrive(drive);
}

// By its host path, so that the listed name is taken as it is, whatever it holds ("x:y",
// "a\\b"); one that has gone leaves the directory as it was, to be listed again.
void EnterListedDirectory(const std::string& name) {
  FileServices& files = ActiveHost().Files();
  files.ChangeDirectory(files.HostPath(".") + "/" + name);
}

// One pass: lists the current directory and runs the window over it. The chosen entry's
// number, or 0 when the window was closed. A listing that takes long shows a window of its
// own, "Reading...", until it is done.
int RunPass(const std::string& pattern) {
  const std::string path = ShownName(CurrentPath());
  ScreenRestore();
  SelectorWindow notice(1, static_cast<int>(path.size()) + 6,
                        [](int) { return std::string(kListingNotice); });
  notice.Draw();
  notice.DrawTitle(path);
  BusyNotice busy;
  ListDirectory(pattern, kListedAttributes, [&busy] { busy.Working(); });
  ScreenRestore();
  SelectorWindow window(dirNames.Last(), static_cast<int>(path.size()) + 6, EntryText);
  window.Draw();
  window.DrawTitle(path);
  return window.Run();
}

void Finish() {
  ScreenRestore();
  SetColor(deskFore, deskBack);
}

}  // namespace

void FileSelector(const std::string& pattern, std::string& selectedFile) {
  ScreenSave();
  for (;;) {
    const int e = RunPass(pattern);
    if (e == 0) {
      selectedFile.clear();
      break;
    }
    if (dirAttrs(e) == kNoFilesEntry) continue;
    if (dirAttrs(e) == kDriveEntry) {
      EnterDrive(dirNames(e));
      continue;
    }
    selectedFile = dirNames(e);
    if ((dirAttrs(e) & 16) == 0) break;
    EnterListedDirectory(selectedFile);
  }
  Finish();
}

void ListSelector(const BasedArray<std::string>& items, int& choice) {
  const int n = std::max(items.Last(), 0);
  int longest = 0;
  for (int i = 1; i <= n; ++i)
    longest = std::max(longest, items.Contains(i) ? static_cast<int>(items(i).size()) : 0);
  ScreenSave();
  SelectorWindow window(n, longest + 2,
                        [&items](int i) { return items.Contains(i) ? items(i) : std::string(); });
  window.Draw();
  choice = window.Run();
  Finish();
}

}  // namespace varquen
