// How long the game takes from its process starting to its first frame on screen, beside a
// bare SDL2 program that only opens a window and presents one frame. Both run under one
// virtual X server that the benchmark starts once. The time is read from the steady clock
// each program prints at its first present ($TORCHWARD_FIRST_FRAME_CLOCK), against the clock
// just before the fork; the whole process's wall time is reported beside it. With them, each
// program's peak resident memory (the kernel's figure for the child) and its exit: both stop
// at their first frame, so what follows it up to the moment the process is gone.
// BM_GameBesideBare runs the two in turn, so that a busy spell of the machine weighs on both,
// and prints the game's figures as multiples of the bare program's.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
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
  double exitSeconds = 0;
  double peakResidentMegabytes = 0;
};

// The clock the program printed after the marker, if it did.
std::optional<std::int64_t> PrintedClock(const std::string& output, std::string_view marker) {
  const std::size_t at = output.find(marker);
  if (at == std::string::npos) {
    return std::nullopt;
  }
  return std::stoll(output.substr(at + marker.size()));
}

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
  rusage usage{};
  wait4(child, &status, 0, &usage);
  const std::int64_t ended = SteadyNanoseconds();
  const std::optional<std::int64_t> presented = PrintedClock(output, "first-frame-clock-ns ");
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !presented) {
    return std::nullopt;
  }
  return StartUp{.firstFrameSeconds = static_cast<double>(*presented - started) * 1e-9,
                 .processSeconds = static_cast<double>(ended - started) * 1e-9,
                 .exitSeconds = static_cast<double>(ended - *presented) * 1e-9,
                 .peakResidentMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0};
}

const std::vector<std::string>& BareCommand() {
  static const std::vector<std::string> command{TORCHWARD_BARE_SDL_WINDOW};
  return command;
}

// The game on a data directory of its own, removed when the benchmark is done.
class GameCommand {
 public:
  GameCommand()
      : data_(std::filesystem::temp_directory_path() /
              ("torchward-bench-" + std::to_string(getpid()))) {}
  ~GameCommand() { std::filesystem::remove_all(data_); }
  GameCommand(const GameCommand&) = delete;
  GameCommand& operator=(const GameCommand&) = delete;

  std::vector<std::string> Arguments() const {
    return {TORCHWARD_BINARY, "--data-dir", data_.string(), "--quit-after", "0"};
  }

 private:
  std::filesystem::path data_;
};

double Median(std::vector<double> values) {
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

void MeasureStartUp(benchmark::State& state, const std::vector<std::string>& command) {
  StartUp total;
  for (auto _ : state) {
    const std::optional<StartUp> run = TimeStartUp(command);
    if (!run) {
      state.SkipWithError(("the program failed: " + command[0]).c_str());
      return;
    }
    state.SetIterationTime(run->firstFrameSeconds);
    total.processSeconds += run->processSeconds;
    total.exitSeconds += run->exitSeconds;
    total.peakResidentMegabytes += run->peakResidentMegabytes;
  }
  const auto runs = static_cast<double>(state.iterations());
  state.counters["process_ms"] = total.processSeconds * 1000 / runs;
  state.counters["exit_ms"] = total.exitSeconds * 1000 / runs;
  state.counters["peak_rss_mb"] = total.peakResidentMegabytes / runs;
}

void BM_BareSdlWindowFirstFrame(benchmark::State& state) {
  MeasureStartUp(state, BareCommand());
}

void BM_GameFirstFrame(benchmark::State& state) {
  const GameCommand game;
  MeasureStartUp(state, game.Arguments());
}

// The bare program and the game in turn; the medians of each, and the game's over the bare
// program's.
void BM_GameBesideBare(benchmark::State& state) {
  const GameCommand game;
  std::vector<StartUp> bare;
  std::vector<StartUp> ours;
  for (auto _ : state) {
    const std::optional<StartUp> bareRun = TimeStartUp(BareCommand());
    const std::optional<StartUp> gameRun = TimeStartUp(game.Arguments());
    if (!bareRun || !gameRun) {
      state.SkipWithError("a program failed");
      return;
    }
    bare.push_back(*bareRun);
    ours.push_back(*gameRun);
    state.SetIterationTime(gameRun->firstFrameSeconds);
  }
  const auto median = [](const std::vector<StartUp>& runs, double StartUp::*figure) {
    std::vector<double> values;
    values.reserve(runs.size());
    for (const StartUp& run : runs) {
      values.push_back(run.*figure);
    }
    return Median(std::move(values));
  };
  const double gameFrame = median(ours, &StartUp::firstFrameSeconds) * 1000;
  const double bareFrame = median(bare, &StartUp::firstFrameSeconds) * 1000;
  const double gameMemory = median(ours, &StartUp::peakResidentMegabytes);
  const double bareMemory = median(bare, &StartUp::peakResidentMegabytes);
  state.counters["first_frame_ms"] = gameFrame;
  state.counters["bare_first_frame_ms"] = bareFrame;
  state.counters["first_frame_ratio"] = gameFrame / bareFrame;
  state.counters["peak_rss_mb"] = gameMemory;
  state.counters["bare_peak_rss_mb"] = bareMemory;
  state.counters["peak_rss_ratio"] = gameMemory / bareMemory;
  state.counters["exit_ms"] = median(ours, &StartUp::exitSeconds) * 1000;
  state.counters["bare_exit_ms"] = median(bare, &StartUp::exitSeconds) * 1000;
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
BENCHMARK(BM_GameBesideBare)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(25);

}  // namespace
