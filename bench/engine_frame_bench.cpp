// One engine frame with a busy scene: 500 nodes with a component each, 100 tweens and 100
// sequences running. The target is well under 0.2 ms a frame.
#include <benchmark/benchmark.h>

#include "engine/runtime.h"
#include "engine/scene.h"

namespace torchward::engine {
namespace {

class Spinner : public Component {
 public:
  Sequence Loop() {
    for (;;) {
      ticks += 1;
      co_await NextFrame();
    }
  }
  int ticks = 0;

 protected:
  void Update() override { GetNode().SetLocalEulerAngles({0, 0, static_cast<float>(ticks)}); }
};

void BM_EngineFrame(benchmark::State& state) {
  Runtime runtime;
  runtime.Scenes().Register("Bench", [](Scene& scene) {
    Node& board = scene.CreateNode("board");
    for (int i = 0; i < 500; ++i) {
      Node& node = scene.CreateNode("node" + std::to_string(i), i % 5 == 0 ? nullptr : &board);
      auto& spinner = node.AddComponent<Spinner>();
      if (i < 100) {
        spinner.StartSequence(spinner.Loop());
        // Long enough to stay running for the whole benchmark.
        scene.GetRuntime().Tweens().Move(node, {100, 100, 0}, 1e9);
      }
    }
  });
  runtime.Scenes().LoadScene("Bench");
  runtime.Step(Runtime::kFixedStep);
  for (auto _ : state) {
    runtime.Step(Runtime::kFixedStep);
  }
  state.counters["sequences"] = static_cast<double>(runtime.Sequences().RunningCount());
  state.counters["tweens"] = static_cast<double>(runtime.Tweens().ActiveCount());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace torchward::engine
