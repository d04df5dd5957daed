#pragma once

#include <cstdint>

namespace torchward::engine {

// The clock of the frame loop. Game time is capped per frame (a long stall does not make
// sequences and tweens jump) and scaled; real time is neither.
class Time {
 public:
  static constexpr double kMaximumDeltaTime = 1.0 / 3.0;

  // Starts a new frame that lasted realSeconds.
  void Advance(double realSeconds);

  double DeltaTime() const { return deltaTime_; }
  double UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  // Game time since start: the sum of the game deltas.
  double TimeSinceStart() const { return time_; }
  double RealtimeSinceStart() const { return realtime_; }
  std::int64_t FrameCount() const { return frameCount_; }
  double TimeScale() const { return timeScale_; }
  void SetTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }

 private:
  double deltaTime_ = 0;
  double unscaledDeltaTime_ = 0;
  double time_ = 0;
  double realtime_ = 0;
  double timeScale_ = 1;
  std::int64_t frameCount_ = 0;
};

}  // namespace torchward::engine
