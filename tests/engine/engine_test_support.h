#pragma once

#include <functional>
#include <string>

#include "engine/runtime.h"
#include "engine/scene.h"

namespace torchward::engine::testing {

// A runtime with one scene open, built by the given function. The scene is applied by the
// first frame, as in the game; Open() steps that frame.
class SceneFixture {
 public:
  explicit SceneFixture(std::function<void(Scene&)> build = {}) {
    runtime.Scenes().Register("Test", [this, build](Scene& scene) {
      if (build) {
        build(scene);
      }
      (void)this;
    });
    runtime.Scenes().Register("Other", [](Scene&) {});
    runtime.Scenes().LoadScene("Test");
    runtime.Step(Runtime::kFixedStep);
  }

  Scene& scene() { return runtime.ActiveScene(); }
  void Frames(int n) { runtime.StepFrames(n); }

  Runtime runtime;
};

}  // namespace torchward::engine::testing
