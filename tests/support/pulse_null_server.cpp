/*
 * Runs a private PulseAudio process and records the monitor of its null sink. The constructor
 * forks, the child becomes the server, and the parent keeps trying to open a monitor stream until
 * one succeeds or the child ends. A recorder reads its stream on a thread of its own and hands
 * over the samples when that thread is joined. A pid_ of -1 means there is no child to signal or
 * wait for.
 */
#include "support/pulse_null_server.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/terminal/pulse_api.h"

namespace varquen::testing {
namespace {

namespace pulse = terminal::pulse;
using SteadyClock = std::chrono::steady_clock;

// The last attribute is the fragment size in bytes: 48000 / 500 * 2 is 192, or 96 two-byte
// samples, which last 2 ms. A null result means no stream, which the server's constructor takes as
// not ready yet.
pulse::Simple* OpenMonitor(const pulse::Api& api, const std::string& address) {
  const pulse::SampleSpec spec{pulse::kSampleS16LE, PulseNullServer::kRate, 1};
  // Small fragments: the recording's times are then close to when the sink played.
  const pulse::BufferAttr attr{pulse::kDefault, pulse::kDefault, pulse::kDefault, pulse::kDefault,
                               PulseNullServer::kRate / 500 * 2};
  int error = 0;
  return api.simpleNew(address.c_str(), "varquen-test", pulse::kRecord, "null.monitor", "monitor",
                       &spec, nullptr, &attr, &error);
}

// Runs in the forked child and never returns: exec replaces the process, or _exit ends it with 127
// without running exit handlers copied from the parent.
[[noreturn]] void ExecServer(const std::string& dir) {
  ::setsid();
  const int null = ::open("/dev/null", O_RDWR);
  ::dup2(null, 0);
  ::dup2(null, 1);
  ::dup2(null, 2);
  ::setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
  ::setenv("HOME", dir.c_str(), 1);
  // Rate, format and channel count are those OpenMonitor asks for, and the sink's name gives its
  // source the name "null.monitor".
  const std::string sink =
      "module-null-sink sink_name=null rate=" + std::to_string(PulseNullServer::kRate) +
      " channels=1 format=s16le norewinds=1";
  // Clients find the server through Address(), so both must use the same path.
  const std::string socket =
      "module-native-protocol-unix auth-anonymous=1 socket=" + dir + "/native";
  const std::string log = "--log-target=file:" + dir + "/server.log";
  // -n: no default script, so no hardware, udev or D-Bus modules are loaded.
  ::execlp("pulseaudio", "pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
           "--disallow-exit", "--use-pid-file=no", "--realtime=no", "--disable-shm=yes", "-L",
           sink.c_str(), "-L", socket.c_str(), log.c_str(), static_cast<char*>(nullptr));
  ::_exit(127);
}

}  // namespace

PulseNullServer::PulseNullServer() {
  const pulse::Api* api = pulse::LoadApi();
  if (!api) {
    why_ = "libpulse-simple.so.0 is not installed";
    return;
  }
  char pattern[] = "/tmp/varquen-pulse-XXXXXX";
  if (!::mkdtemp(pattern)) {
    why_ = "no temporary folder";
    return;
  }
  dir_ = pattern;
  pid_ = ::fork();
  if (pid_ == 0) ExecServer(dir_);
  for (int i = 0; i < 250 && !running_; ++i) {
    int status = 0;
    // A child that has ended is reaped here, so pid_ goes back to -1 and no later signal can reach
    // a process that has taken over its number.
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      why_ = WIFEXITED(status) && WEXITSTATUS(status) == 127
                 ? "the pulseaudio program is not installed"
                 : "pulseaudio did not start (see its log)";
      return;
    }
    if (pulse::Simple* s = OpenMonitor(*api, Address())) {
      api->free(s);
      running_ = true;
    } else {
      ::usleep(20000);
    }
  }
  if (!running_) why_ = "pulseaudio did not answer within 5 s";
}

PulseNullServer::~PulseNullServer() {
  if (pid_ > 0) {
    // A stopped process does not act on SIGTERM until it is continued. It then has up to 2 s, 100
    // waits of 20 ms, before SIGKILL.
    Thaw();
    ::kill(pid_, SIGTERM);
    for (int i = 0; i < 100 && ::waitpid(pid_, nullptr, WNOHANG) == 0; ++i) ::usleep(20000);
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
}

void PulseNullServer::Kill() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
  pid_ = -1;
  running_ = false;
}

void PulseNullServer::Freeze() {
  if (pid_ > 0) ::kill(pid_, SIGSTOP);
}

void PulseNullServer::Thaw() {
  if (pid_ > 0) ::kill(pid_, SIGCONT);
}

MonitorRecorder::MonitorRecorder(const std::string& address) {
  const pulse::Api* api = pulse::LoadApi();
  if (!api) return;
  stream_ = OpenMonitor(*api, address);
  if (stream_) thread_ = std::thread(&MonitorRecorder::Run, this);
  // Wait for the first audio: the sink is awake from then on.
  for (int i = 0; i < 500 && stream_ && !started_; ++i) ::usleep(2000);
}

MonitorRecorder::~MonitorRecorder() { Stop(0); }

void MonitorRecorder::Run() {
  const pulse::Api& api = *pulse::LoadApi();
  auto* stream = static_cast<pulse::Simple*>(stream_);
  std::int16_t chunk[96];  // 2 ms
  std::vector<std::int16_t> got;
  SteadyClock::time_point origin{};
  while (!stop_) {
    int error = 0;
    if (api.read(stream, chunk, sizeof chunk, &error) != 0) break;
    got.insert(got.end(), std::begin(chunk), std::end(chunk));
    // Sample 0 was played no later than this chunk's arrival less what came since.
    const auto since = std::chrono::duration_cast<SteadyClock::duration>(
        std::chrono::duration<double>(static_cast<double>(got.size()) / PulseNullServer::kRate));
    const auto estimate = SteadyClock::now() - since;
    // A late read only moves the estimate later, so the smallest one is the closest. With 480
    // samples in hand the estimate is 10 ms before now.
    if (origin == SteadyClock::time_point{} || estimate < origin) origin = estimate;
    started_ = true;
  }
  // Samples and origin are written only as the thread ends, and Stop joins it before touching
  // them, so they need no lock.
  samples_ = std::move(got);
  origin_ = origin;
  // Set here too, so that a first read that fails ends the constructor's wait.
  started_ = true;
}

std::vector<std::int16_t> MonitorRecorder::Stop(double settle) {
  if (!thread_.joinable()) return std::move(samples_);
  ::usleep(static_cast<useconds_t>(settle * 1e6));
  // The thread uses the stream until it is joined, so the stream can be freed only afterwards.
  stop_ = true;
  thread_.join();
  pulse::LoadApi()->free(static_cast<pulse::Simple*>(stream_));
  stream_ = nullptr;
  return std::move(samples_);
}

}  // namespace varquen::testing
