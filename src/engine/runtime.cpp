/*
 * Keeps one pointer to the live engine context and drives its parts through a frame in a fixed
 * order. The constructor sets the pointer, and the destructor closes the scene before clearing it,
 * so hooks run by that closing can still use Current().
 */
#include "engine/runtime.h"

#include <stdexcept>

#include "engine/ui/click_dispatch.h"

namespace torchward::engine {
namespace {

Runtime*& CurrentRuntime() {
  static Runtime* current = nullptr;
  return current;
}

}  // namespace

Runtime::Runtime()
    : audio_(std::make_unique<NullAudioOutput>()),
      resources_(std::make_unique<Resources>(Resources::FindRoot({}))) {
  // Throwing here leaves the first runtime current, because the destructor does not run for an
  // object whose constructor threw.
  if (CurrentRuntime() != nullptr) {
    throw std::logic_error("Only one engine runtime may exist at a time");
  }
  CurrentRuntime() = this;
}

Runtime::~Runtime() {
  scenes_.CloseActive();
  CurrentRuntime() = nullptr;
}

void Runtime::SetAudio(std::unique_ptr<AudioOutput> audio) {
  audio_ = audio ? std::move(audio) : std::make_unique<NullAudioOutput>();
}

void Runtime::SetResources(std::unique_ptr<Resources> resources) {
  if (resources) {
    resources_ = std::move(resources);
  }
}

Runtime& Runtime::Current() {
  Runtime* current = CurrentRuntime();
  if (current == nullptr) {
    throw std::logic_error("No engine runtime exists");
  }
  return *current;
}

Runtime* Runtime::TryCurrent() {
  return CurrentRuntime();
}

Scene& Runtime::ActiveScene() {
  Scene* scene = scenes_.Active();
  if (scene == nullptr) {
    throw std::logic_error("No scene is open");
  }
  return *scene;
}

void Runtime::Step(double realSeconds) {
  time_.Advance(realSeconds);
  queue_.Drain();
  // Coming after the drain, this applies a load requested by a queued task in the same frame; one
  // requested from an Update waits for the next frame.
  scenes_.ApplyPendingLoad();
  if (Scene* scene = scenes_.Active()) {
    scene->RunStarts();
    DispatchClicks(*scene, input_);
    scene->RunUpdates();
  }
  sequences_.ResumeDue();
  tweens_.Advance(time_.DeltaTime());
  // Fetched again because a sequence or tween may have closed the scene since the first lookup.
  if (Scene* scene = scenes_.Active()) {
    scene->FlushDestroyed();
  }
  input_.EndFrame();
}

void Runtime::StepFrames(int frames, double step) {
  for (int i = 0; i < frames; ++i) {
    Step(step);
  }
}

}  // namespace torchward::engine
