// A PulseAudio server of the test's own, in user space: its only sink is a null sink whose
// monitor gives back exactly what clients played. Needs the pulseaudio program; nothing of
// the machine's own audio is touched.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace varquen::testing {

class PulseNullServer {
 public:
  static constexpr int kRate = 48000;

  // Starts the server on a private socket in a new temporary folder and waits until it
  // answers. Running() tells whether it did; Why() says why not.
  PulseNullServer();
  ~PulseNullServer();  // stops it and removes its folder
  PulseNullServer(const PulseNullServer&) = delete;
  PulseNullServer& operator=(const PulseNullServer&) = delete;

  bool Running() const { return running_; }
  const std::string& Why() const { return why_; }
  // "unix:/tmp/.../native", for PULSE_SERVER.
  std::string Address() const { return "unix:" + dir_ + "/native"; }
  // Kills the server at once, as a crash would.
  void Kill();
  // Stops the server without ending it (SIGSTOP), as a hung one would be; Thaw lets it go on.
  void Freeze();
  void Thaw();

 private:
  std::string dir_;
  pid_t pid_ = -1;
  bool running_ = false;
  std::string why_;
};

// Records the null sink's monitor from the moment it is made (start it before anything
// plays: an idle null sink sleeps, and wakes late for the first client).
class MonitorRecorder {
 public:
  explicit MonitorRecorder(const std::string& address);
  ~MonitorRecorder();
  bool Recording() const { return stream_ != nullptr; }
  // Stops and returns what was recorded, after `settle` more seconds of it.
  std::vector<std::int16_t> Stop(double settle = 0.2);
  // After Stop: the steady-clock time at which recorded sample 0 was played (to about 2 ms).
  std::chrono::steady_clock::time_point Origin() const { return origin_; }

 private:
  void Run();

  void* stream_ = nullptr;
  std::thread thread_;
  std::atomic<bool> stop_ = false;
  std::atomic<bool> started_ = false;  // audio has arrived
  std::vector<std::int16_t> samples_;
  std::chrono::steady_clock::time_point origin_{};
};

}  // namespace varquen::testing
