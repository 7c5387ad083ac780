// A scripted host whose file services work on a disk in memory.
#pragma once

#include <string>

#include <varquen/platform/file_services.h>
#include <varquen/testing/memory_file_system.h>

#include "support/screen_test.h"

namespace varquen::testing {

class FilesTest : public ScreenTest {
 protected:
  // Restarts the host with the script; the disk is built anew by `build`.
  template <class Build>
  ScriptedHost& RunOnDisk(const std::string& drives, Build build, Script script = {},
                          ScriptedHost::Options options = {}) {
    ScriptedHost& host = Run(std::move(script), options);
    std::string error;
    DriveMap map;
    if (const auto parsed = ParseDriveMap(drives, error)) map = *parsed;
    EXPECT_TRUE(error.empty()) << error;
    MemoryFileSystem& disk = host.UseMemoryDisk(map);
    build(disk);
    disk_ = &disk;
    return host;
  }
  MemoryFileSystem* disk_ = nullptr;
};

}  // namespace varquen::testing
