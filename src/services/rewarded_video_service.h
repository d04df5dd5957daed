#pragma once

#include <functional>
#include <string>

namespace torchward {

// How a shown video ended, as the advertising service reports it.
enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

// The rewarded-video advertising service: initialised once at start-up, asked whether a video
// of a placement can be shown now, and asked to show one. Provided to the game through the
// runtime's services; the screens reach it through RewardedVideoButton. Main thread only.
class RewardedVideoService {
 public:
  using ShowCallback = std::function<void(ShowResult)>;

  virtual ~RewardedVideoService() = default;

  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  // Whether a video of that placement can be shown now.
  virtual bool IsReady(const std::string& placement) const = 0;
  // The same for the default placement.
  virtual bool IsReady() const = 0;
  // Shows a video; the callback is called exactly once, later, with how it ended.
  virtual void Show(const std::string& placement, ShowCallback callback) = 0;
  virtual void Show(ShowCallback callback) = 0;
};

}  // namespace torchward
