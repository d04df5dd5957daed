#pragma once

#include <functional>

namespace torchward {

// What the profile layer announces to the layers above it, which it must not call: the backend
// mirror listens to push every save and to post a finished run's coins to the leaderboards.
// A runtime service, so that the game and each test wire their own listeners; with none
// provided, nothing listens.
struct ProfileEvents {
  // After every save of the profile.
  std::function<void()> saved;
  // The profile on the device begins anew: a fresh one where none could be read, or one brought
  // back from its backup. No copy elsewhere may be taken to follow from it.
  std::function<void()> startedAnew;
  // A run ended having gathered `coins` (never 0); `everyEnemyUnlocked` tells whether the
  // player has unlocked the whole bestiary.
  std::function<void(int coins, bool everyEnemyUnlocked)> runCoinsBanked;
};

// The current runtime's events, or none.
ProfileEvents* CurrentProfileEvents();

}  // namespace torchward
