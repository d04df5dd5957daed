/*
 * Clamps a group's opacity and answers, by walking from a node up to its root, how enabled groups
 * combine: opacities multiply, while a single locked group is enough to refuse interaction.
 */
#include "engine/ui/canvas_group.h"

#include <algorithm>

#include "engine/node.h"

namespace torchward::engine {

void CanvasGroup::SetAlpha(float alpha) {
  alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

float CanvasGroup::EffectiveAlpha(const Node& node) {
  float alpha = 1;
  for (const Node* up = &node; up != nullptr; up = up->Parent()) {
    // A disabled group is skipped and leaves the alpha unchanged; with no groups the result is 1.
    if (const auto* group = up->GetComponent<CanvasGroup>(); group && group->Enabled()) {
      alpha *= group->alpha_;
    }
  }
  return alpha;
}

bool CanvasGroup::AllowsInteraction(const Node& node) {
  for (const Node* up = &node; up != nullptr; up = up->Parent()) {
    if (const auto* group = up->GetComponent<CanvasGroup>(); group && group->Enabled()) {
      if (!group->interactable_ || !group->blocksRaycasts_) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace torchward::engine
