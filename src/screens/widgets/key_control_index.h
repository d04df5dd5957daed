#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "screens/widgets/keyboard_controls.h"

namespace torchward {

namespace engine {
class Node;
class Scene;
}  // namespace engine

// What the keyboard navigator looks for every frame, found without walking the scene's tree
// each time: the panels up now and the buttons and entries of a scope. Each list, inactive
// nodes included, is walked for again only once the scene's structure has changed (see
// Scene::StructureEpoch); what is destroyed or turned off in the meantime is skipped as it is
// read. One per navigator, for the scene the navigator is on.
class KeyControlIndex {
 public:
  // The live nodes tagged "Panel" that are active in their hierarchy, in tree order.
  const std::vector<engine::Node*>& PanelsUp(const engine::Scene& scene);
  // The live buttons and text entries of `scope` (itself included) on active nodes, in the
  // order they were built, reachable or not: keyboard_controls::InReadingOrder's candidates.
  const std::vector<KeyControl>& Candidates(const engine::Node& scope);

 private:
  std::optional<std::uint64_t> panelsEpoch_;
  std::vector<engine::Node*> panels_;
  std::vector<engine::Node*> panelsUp_;

  std::optional<std::uint64_t> controlsEpoch_;
  const engine::Node* controlsScope_ = nullptr;
  std::vector<KeyControl> controls_;
  std::vector<KeyControl> controlsUp_;
};

}  // namespace torchward
