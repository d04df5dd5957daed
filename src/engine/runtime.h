#pragma once

#include <memory>

#include "engine/audio_output.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/main_thread_queue.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/scene_manager.h"
#include "engine/sequence_scheduler.h"
#include "engine/service_registry.h"
#include "engine/time.h"
#include "engine/tween_manager.h"

namespace torchward::engine {

// The engine's one context: the clock, the input of the frame, the camera, the scenes, the
// running sequences and tweens, and the queue worker threads post to. Exactly one exists while
// the game (or a test) runs; Runtime::Current() reaches it, as single-instance lookups must.
//
// One frame, in order: drain the main-thread queue; apply a pending scene load; Start new
// components; dispatch clicks to buttons; Update; resume due sequences; advance tweens; run
// deferred destroys. The platform fills Input before a frame and draws after it.
class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The live runtime. Requires one to exist.
  static Runtime& Current();
  static Runtime* TryCurrent();

  Time& GetTime() { return time_; }
  Input& GetInput() { return input_; }
  Camera& GetCamera() { return camera_; }
  SceneManager& Scenes() { return scenes_; }
  SequenceScheduler& Sequences() { return sequences_; }
  TweenManager& Tweens() { return tweens_; }
  MainThreadQueue& Queue() { return queue_; }
  ServiceRegistry& Services() { return services_; }
  // The game's one random source: every rule that draws takes it, so a seed replays a run.
  Random& GetRandom() { return random_; }
  // Randomness of looks only (shake paths), kept apart so that what the screen shows never
  // changes what the game deals.
  Random& VisualRandom() { return visualRandom_; }
  AudioOutput& Audio() { return *audio_; }
  void SetAudio(std::unique_ptr<AudioOutput> audio);
  // The game's resource folder (found next to the executable, in the source tree, or from
  // TORCHWARD_RESOURCES, until told otherwise).
  Resources& GetResources() { return *resources_; }
  void SetResources(std::unique_ptr<Resources> resources);
  // The active scene. Requires one to be open.
  Scene& ActiveScene();

  // Runs one frame that lasted realSeconds.
  void Step(double realSeconds);
  // Runs frames of a fixed step, as the headless game and the tests do.
  void StepFrames(int frames, double step = kFixedStep);

  static constexpr double kFixedStep = 1.0 / 60.0;

 private:
  Time time_;
  Input input_;
  Camera camera_;
  MainThreadQueue queue_;
  SequenceScheduler sequences_{time_};
  TweenManager tweens_;
  ServiceRegistry services_;
  Random random_;
  Random visualRandom_{1};
  std::unique_ptr<AudioOutput> audio_;
  std::unique_ptr<Resources> resources_;
  // Declared last: closing the scene at shutdown runs hooks that use everything above.
  SceneManager scenes_{*this};
};

}  // namespace torchward::engine
