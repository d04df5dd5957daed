#include "engine/node.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/scene.h"

namespace torchward::engine {

Node::Node(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

Node::~Node() {
  life_->alive = false;
}

void Node::SetTag(std::string tag) {
  tag_ = std::move(tag);
  ++scene_->activityEpoch_;
  ++scene_->structureEpoch_;
}

bool Node::ActiveInHierarchy() const {
  // Every component asks every frame; the answer only changes when some node of the scene is
  // turned or moved, which bumps the scene's epoch.
  if (activeEpoch_ == scene_->activityEpoch_) {
    return activeInHierarchy_;
  }
  activeInHierarchy_ = activeSelf_ && (parent_ == nullptr || parent_->ActiveInHierarchy());
  activeEpoch_ = scene_->activityEpoch_;
  return activeInHierarchy_;
}

void Node::SetActive(bool active) {
  if (active == activeSelf_) {
    return;
  }
  const bool wasActive = ActiveInHierarchy();
  activeSelf_ = active;
  ++scene_->activityEpoch_;
  const bool nowActive = ActiveInHierarchy();
  if (wasActive != nowActive && !IsDestroyed()) {
    PropagateActive(nowActive);
  }
}

void Node::PropagateActive(bool nowActive) {
  // Hooks may add components; walk by index so new ones are seen once, already set up.
  for (std::size_t i = 0; i < components_.size(); ++i) {  // NOLINT(modernize-loop-convert): grows
    if (ActiveInHierarchy() != nowActive) {
      return;  // a hook turned the node again; that change ran the hooks of its own
    }
    Component& component = *components_[i];
    if (component.IsDestroyed()) {
      continue;
    }
    if (nowActive) {
      component.RunAwake();
      if (component.Enabled() && ActiveInHierarchy()) {
        component.RunEnable();
      }
    } else {
      component.RunDisable();
    }
  }
  // A child's hooks may add siblings, so these walk by index too.
  for (std::size_t i = 0; i < children_.size(); ++i) {  // NOLINT(modernize-loop-convert): grows
    if (ActiveInHierarchy() != nowActive) {
      return;
    }
    Node& child = *children_[i];
    if (child.activeSelf_ && !child.IsDestroyed()) {
      child.PropagateActive(nowActive);
    }
  }
}

Node& Node::AddChild(std::string name) {
  return scene_->CreateNode(std::move(name), this);
}

void Node::SetParent(Node& parent) {
  if (&parent == parent_ || &parent == this || parent_ == nullptr) {
    return;
  }
  for (const Node* up = &parent; up != nullptr; up = up->parent_) {
    if (up == this) {
      return;  // a node cannot move below itself
    }
  }
  const bool wasActive = ActiveInHierarchy();
  std::unique_ptr<Node> self = parent_->DetachChild(*this);
  parent_ = &parent;
  parent.children_.push_back(std::move(self));
  scene_->StructureChanged();
  ++scene_->activityEpoch_;
  const bool nowActive = ActiveInHierarchy();
  if (wasActive != nowActive && !IsDestroyed()) {
    PropagateActive(nowActive);
  }
}

std::unique_ptr<Node> Node::DetachChild(Node& child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [&child](const std::unique_ptr<Node>& c) { return c.get() == &child; });
  if (it == children_.end()) {
    return nullptr;
  }
  std::unique_ptr<Node> detached = std::move(*it);
  children_.erase(it);
  detached->parent_ = nullptr;
  return detached;
}

Node* Node::FindChild(std::string_view name) const {
  for (const auto& child : children_) {
    if (child->IsDestroyed()) {
      continue;
    }
    if (child->name_ == name) {
      return child.get();
    }
    if (Node* found = child->FindChild(name)) {
      return found;
    }
  }
  return nullptr;
}

Vec3 Node::WorldScale() const {
  if (parent_ == nullptr) {
    return localScale_;
  }
  const Vec3 up = parent_->WorldScale();
  return {up.x * localScale_.x, up.y * localScale_.y, up.z * localScale_.z};
}

Vec3 Node::WorldEulerAngles() const {
  return parent_ == nullptr ? localEulerAngles_ : parent_->WorldEulerAngles() + localEulerAngles_;
}

int Node::WorldSortingOrder() const {
  return parent_ == nullptr ? sortingOrder_ : parent_->WorldSortingOrder() + sortingOrder_;
}

Vec3 Node::WorldPosition() const {
  return Placement().position;
}

Node::WorldPlacement Node::Placement() const {
  if (parent_ == nullptr) {
    return {localPosition_, localScale_, localEulerAngles_.z};
  }
  // One walk up for all three: the pointer's hit test asks for every collider every frame.
  const WorldPlacement up = parent_->Placement();
  const float angle = up.angle * kDegreesToRadians;
  // Most nodes are not turned: cos(±0) is 1 and sin(±0) is that same zero, so the sums below
  // come out exactly as with the functions.
  const bool level = angle == 0;
  const float cosine = level ? 1.0f : std::cos(angle);
  const float sine = level ? angle : std::sin(angle);
  const float x = localPosition_.x * up.scale.x;
  const float y = localPosition_.y * up.scale.y;
  const Vec3 offset{x * cosine - y * sine, x * sine + y * cosine, localPosition_.z * up.scale.z};
  return {up.position + offset,
          {up.scale.x * localScale_.x, up.scale.y * localScale_.y, up.scale.z * localScale_.z},
          up.angle + localEulerAngles_.z};
}

void Node::SetWorldPosition(Vec3 position) {
  if (parent_ == nullptr) {
    localPosition_ = position;
    return;
  }
  const Vec3 scale = parent_->WorldScale();
  const float angle = -parent_->WorldEulerAngles().z * kDegreesToRadians;
  const Vec3 offset = position - parent_->WorldPosition();
  const float x = offset.x * std::cos(angle) - offset.y * std::sin(angle);
  const float y = offset.x * std::sin(angle) + offset.y * std::cos(angle);
  auto divide = [](float value, float by) { return by == 0 ? 0.0f : value / by; };
  localPosition_ = {divide(x, scale.x), divide(y, scale.y), divide(offset.z, scale.z)};
}

void Node::SetSurvivesSceneChange(bool survives) {
  survives_ = survives;
}

void Node::Attach(std::unique_ptr<Component> component) {
  Component& added = *component;
  added.node_ = this;
  components_.push_back(std::move(component));
  scene_->StructureChanged();
  if (IsDestroyed()) {
    added.life_->alive = false;
    return;
  }
  if (ActiveInHierarchy()) {
    added.RunAwake();
    // Awake may have hidden the node (a panel that starts closed) or disabled itself.
    if (added.Enabled() && !added.IsDestroyed() && ActiveInHierarchy()) {
      added.RunEnable();
    }
  }
}

void Node::MarkDestroyed() {
  life_->alive = false;
  for (const auto& component : components_) {
    component->life_->alive = false;
  }
  for (const auto& child : children_) {
    child->MarkDestroyed();
  }
}

void Node::RunDestroyHooks() {
  // Hooks may add components and nodes here (a death effect beside the card); walk by index.
  // A fault in one hook is logged by the component and the others still run.
  for (std::size_t i = 0; i < components_.size(); ++i) {  // NOLINT(modernize-loop-convert): grows
    components_[i]->RunDestroy();
  }
  for (std::size_t i = 0; i < children_.size(); ++i) {  // NOLINT(modernize-loop-convert): grows
    children_[i]->RunDestroyHooks();
  }
}

void Node::MoveToScene(Scene& scene) {
  scene_ = &scene;
  activeEpoch_ = kNoEpoch;
  for (const auto& child : children_) {
    child->MoveToScene(scene);
  }
}

}  // namespace torchward::engine
