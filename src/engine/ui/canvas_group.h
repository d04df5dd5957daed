#pragma once

#include "engine/component.h"

namespace torchward::engine {

class Node;

// Fades and locks a whole group of on-screen controls: its opacity multiplies into everything
// drawn at or below its node, and a non-interactable group disables the buttons inside it.
class CanvasGroup : public Component {
 public:
  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha);
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }

  // The product of the opacities of the groups at and above the node.
  static float EffectiveAlpha(const Node& node);
  // False when a group at or above the node is not interactable or lets clicks through.
  static bool AllowsInteraction(const Node& node);

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
};

}  // namespace torchward::engine
