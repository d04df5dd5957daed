// The run screen's headless frame: a bot walks the board with the arrow keys, stepping one
// frame of 1/60 s at a time, the way the headless game and the tests play. Reports frames and
// turns per second.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/log.h"
#include "engine/runtime.h"
#include "walking_bot.h"

namespace torchward {
namespace {

void BM_HeadlessGameFrame(benchmark::State& state) {
  engine::LogCapture quiet;
  bench::WalkingBot bot;
  std::int64_t turns = 0;
  for (auto _ : state) {
    turns += bot.Act() ? 1 : 0;
    bot.runtime.Step(engine::Runtime::kFixedStep);
  }
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["turns/s"] =
      benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessGameFrame)->MinTime(2.0);

}  // namespace
}  // namespace torchward
