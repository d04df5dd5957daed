#pragma once

namespace torchward::engine {
class Scene;
}  // namespace torchward::engine

namespace torchward {

// The player chose `language`: the profile keeps it, the catalogues are read again in it, and
// every text of the scene and of the account's banner is written again in it.
void SwitchLanguage(engine::Scene& scene, int language);

}  // namespace torchward
