/*
 * Splits each lookup into a costly tree walk, kept until the scene's structure epoch moves, and a
 * cheap filter run on each call. The kept lists include inactive nodes, so showing or hiding one
 * needs no new walk. Both public methods return a reference to a member list that their next call
 * refills, so a caller that needs the result longer must copy it.
 */
#include "screens/widgets/key_control_index.h"

#include "engine/component.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"

namespace torchward {
namespace {

// Adds a parent before its children and goes on below a tagged node, so nested panels are found
// too. The starting node itself is not tested.
void CollectTagged(const engine::Node& node, std::vector<engine::Node*>& out) {
  for (const auto& child : node.Children()) {
    if (child->CompareTag("Panel")) {
      out.push_back(child.get());
    }
    CollectTagged(*child, out);
  }
}

bool Up(const engine::Node& node) {
  return !node.IsDestroyed() && node.ActiveInHierarchy();
}

}  // namespace

const std::vector<engine::Node*>& KeyControlIndex::PanelsUp(const engine::Scene& scene) {
  // The epoch starts out empty, which equals no number, so the first call always walks.
  if (panelsEpoch_ != scene.StructureEpoch()) {
    panels_.clear();
    CollectTagged(scene.Root(), panels_);
    panelsEpoch_ = scene.StructureEpoch();
  }
  panelsUp_.clear();
  for (engine::Node* panel : panels_) {
    if (Up(*panel)) {
      panelsUp_.push_back(panel);
    }
  }
  return panelsUp_;
}

const std::vector<KeyControl>& KeyControlIndex::Candidates(const engine::Node& scope) {
  const std::uint64_t epoch = scope.GetScene().StructureEpoch();
  // Only one scope is remembered, so asking for another walks again even when the structure is
  // unchanged.
  if (controlsEpoch_ != epoch || controlsScope_ != &scope) {
    controls_.clear();
    std::vector<engine::Component*> components;
    scope.GetComponentsInChildren(components, /*includeInactive=*/true);
    for (engine::Component* component : components) {
      KeyControl control;
      control.button = dynamic_cast<engine::Button*>(component);
      control.field = dynamic_cast<engine::InputField*>(component);
      // Components that are neither kind are dropped, so each kept control has a button or a
      // field, which the filter below relies on.
      if (control.button != nullptr || control.field != nullptr) {
        control.node = &component->GetNode();
        controls_.push_back(control);
      }
    }
    controlsEpoch_ = epoch;
    controlsScope_ = &scope;
  }
  controlsUp_.clear();
  for (const KeyControl& control : controls_) {
    // The cast gives both branches a common type, since a button pointer and a field pointer do
    // not convert to each other.
    const engine::Component* component = control.button != nullptr
                                             ? static_cast<const engine::Component*>(control.button)
                                             : control.field;
    if (!component->IsDestroyed() && Up(*control.node)) {
      controlsUp_.push_back(control);
    }
  }
  return controlsUp_;
}

}  // namespace torchward
