#pragma once

namespace torchward::engine {
class Runtime;
}

namespace torchward {

// Makes the backend account listen to the profile: every save counts a revision and is pushed
// while signed in once the remote copy is reconciled, and a finished run's coins go to the
// weekly, record and best-run leaderboards, or to the rookie one while the player has not
// unlocked every enemy.
void InstallProfileMirror(engine::Runtime& runtime);

}  // namespace torchward
