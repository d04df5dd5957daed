// How long the game takes from its process starting to its first frame on screen, beside a
// bare SDL2 program that only opens a window and presents one frame. Both run under one
// virtual X server that the benchmark starts once. The time is read from the steady clock
// each program prints at its first present ($TORCHWARD_FIRST_FRAME_CLOCK), against the clock
// just before the fork; the whole process's wall time is reported beside it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::int64_t SteadyNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// One Xvfb for the whole run, stopped at exit.
class VirtualDisplay {
 public:
  static VirtualDisplay& Get() {
    static VirtualDisplay display;
    return display;
  }
  const std::string& Name() const { return name_; }

  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;
  ~VirtualDisplay() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }

 private:
  VirtualDisplay() {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
      throw std::runtime_error("pipe failed");
    }
    pid_ = fork();
    if (pid_ == 0) {
      const int devNull = open("/dev/null", O_RDWR);
      dup2(devNull, STDIN_FILENO);
      dup2(devNull, STDOUT_FILENO);
      dup2(devNull, STDERR_FILENO);
      const int displayFd = dup(pipeFds[1]);  // without close-on-exec: Xvfb writes to it
      const std::string fd = std::to_string(displayFd);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "540x960x24", "-nolisten",
             "tcp", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(pipeFds[1]);
    std::string number;
    char c = 0;
    while (read(pipeFds[0], &c, 1) == 1 && c != '\n') {
      number += c;
    }
    close(pipeFds[0]);
    if (number.empty()) {
      throw std::runtime_error("Xvfb did not start (is the xvfb package installed?)");
    }
    name_ = ":" + number;
  }

  pid_t pid_ = -1;
  std::string name_;
};

struct StartUp {
  double firstFrameSeconds = 0;
  double processSeconds = 0;
};

// Runs the program to its end on the virtual display.
std::optional<StartUp> TimeStartUp(const std::vector<std::string>& command) {
  const std::string display = VirtualDisplay::Get().Name();
  // Close-on-exec, so that no other process we start keeps the pipe open.
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) {
    return std::nullopt;
  }
  const std::int64_t started = SteadyNanoseconds();
  const pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    dup2(pipeFds[1], STDOUT_FILENO);
    const int devNull = open("/dev/null", O_RDWR);
    dup2(devNull, STDIN_FILENO);
    dup2(devNull, STDERR_FILENO);
    setenv("DISPLAY", display.c_str(), 1);
    setenv("TORCHWARD_FIRST_FRAME_CLOCK", "1", 1);
    std::vector<char*> argv;
    for (const std::string& argument : command) {
      argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(pipeFds[1]);
  std::string output;
  char buffer[256];
  for (ssize_t got; (got = read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
    output.append(buffer, static_cast<std::size_t>(got));
  }
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  const std::int64_t ended = SteadyNanoseconds();
  const std::string marker = "first-frame-clock-ns ";
  const std::size_t at = output.find(marker);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || at == std::string::npos) {
    return std::nullopt;
  }
  const std::int64_t presented = std::stoll(output.substr(at + marker.size()));
  return StartUp{static_cast<double>(presented - started) * 1e-9,
                 static_cast<double>(ended - started) * 1e-9};
}

void MeasureStartUp(benchmark::State& state, const std::vector<std::string>& command) {
  double processTotal = 0;
  for (auto _ : state) {
    const std::optional<StartUp> run = TimeStartUp(command);
    if (!run) {
      state.SkipWithError(("the program failed: " + command[0]).c_str());
      return;
    }
    state.SetIterationTime(run->firstFrameSeconds);
    processTotal += run->processSeconds;
  }
  state.counters["process_ms"] =
      benchmark::Counter(processTotal * 1000 / static_cast<double>(state.iterations()));
}

void BM_BareSdlWindowFirstFrame(benchmark::State& state) {
  MeasureStartUp(state, {TORCHWARD_BARE_SDL_WINDOW});
}

void BM_GameFirstFrame(benchmark::State& state) {
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("torchward-bench-" + std::to_string(getpid()));
  MeasureStartUp(state, {TORCHWARD_BINARY, "--data-dir", data.string(), "--quit-after", "0"});
  std::filesystem::remove_all(data);
}

// Medians of several repetitions, so a busy spell of the machine does not decide the figure.
BENCHMARK(BM_BareSdlWindowFirstFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_GameFirstFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
