// The scripted host, also keeping the screen at every key read and the status row at
// every flush, for the viewers' tests.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <varquen/console/screen_memory.h>
#include <varquen/testing/scripted_host.h>

namespace varquen::testing {

// Page 0 as it was when a key was taken from the keyboard, with the cells' records.
struct Shot {
  std::string cells;
  std::vector<CellText> records;
  // The character a cell was written with beyond its byte (kWideRightHalf for the right half
  // of a wide one), or 0.
  char32_t CharAt(int row, int col) const {
    return records.empty() ? 0 : records[static_cast<std::size_t>(CellOffset(row, col) / 2)].ch;
  }
  std::string Text(int row, int first, int last) const {
    std::string out;
    for (int col = first; col <= last; ++col) out += cells[CellOffset(row, col)];
    return out;
  }
  int Attr(int row, int col) const {
    return static_cast<unsigned char>(cells[CellOffset(row, col) + 1]);
  }
};

// Also calls an observer at every poll.
class RecordingHost : public ScriptedHost {
 public:
  using ScriptedHost::ScriptedHost;
  bool NextKey(BiosKey& key) override {
    if (!ScriptedHost::NextKey(key)) return false;
    shots.push_back(Now());
    pausesAtShot.push_back(static_cast<int>(Pauses().size()));
    flushesAtShot.push_back(static_cast<int>(flushedStatus.size()));
    shotTimes.push_back(std::chrono::steady_clock::now());
    return true;
  }
  void Flush() override {
    ScriptedHost::Flush();
    flushedStatus.push_back(Now().Text(25, 1, 80));
    flushedShots.push_back(Now());
    flushTimes.push_back(std::chrono::steady_clock::now());
  }
  void Poll() override {
    ScriptedHost::Poll();
    if (onPoll) onPoll(Now());
  }
  Shot Now() const {
    const Frame f = CurrentFrame();
    Shot shot{std::string(reinterpret_cast<const char*>(f.cells), 4000), {}};
    if (f.text) shot.records.assign(f.text, f.text + 2000);
    return shot;
  }

  std::vector<Shot> shots;
  std::vector<int> pausesAtShot;   // pauses made before each shot
  std::vector<int> flushesAtShot;  // flushes made before each shot
  std::vector<std::string> flushedStatus;
  std::vector<Shot> flushedShots;
  // When the host was made, each shot was taken and each flush was made (the real clock).
  std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
  std::vector<std::chrono::steady_clock::time_point> shotTimes;
  std::vector<std::chrono::steady_clock::time_point> flushTimes;
  std::function<void(const Shot&)> onPoll;
};

}  // namespace varquen::testing
