#include "engine/scene.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/box_collider.h"
#include "engine/log.h"
#include "engine/runtime.h"

namespace torchward::engine {
namespace {

void CollectDrawOrder(Node& node, std::vector<Node*>& out) {
  // Returning here cuts off the whole subtree, so a node that is reached has no inactive ancestor
  // below the root.
  if (node.IsDestroyed() || !node.ActiveSelf()) {
    return;
  }
  out.push_back(&node);
  for (const auto& child : node.Children()) {
    CollectDrawOrder(*child, out);
  }
}

// Tests a child before its descendants, and finishes one child's subtree before trying the next
// child. The starting node itself is not tested, so a search does not return the scene's root.
Node* FindFirst(const Node& node, const auto& matches) {
  for (const auto& child : node.Children()) {
    if (child->IsDestroyed() || !child->ActiveSelf()) {
      continue;
    }
    if (matches(*child)) {
      return child.get();
    }
    if (Node* found = FindFirst(*child, matches)) {
      return found;
    }
  }
  return nullptr;
}

void FindAll(const Node& node, const auto& matches, std::vector<Node*>& out) {
  for (const auto& child : node.Children()) {
    if (child->IsDestroyed() || !child->ActiveSelf()) {
      continue;
    }
    if (matches(*child)) {
      out.push_back(child.get());
    }
    FindAll(*child, matches, out);
  }
}

}  // namespace

Scene::Scene(std::string name, Runtime& runtime)
    : name_(std::move(name)), runtime_(&runtime), root_(std::make_unique<Node>(*this, "")) {}

Scene::~Scene() {
  Teardown();
}

Node& Scene::CreateNode(std::string name, Node* parent) {
  Node& under = parent != nullptr ? *parent : *root_;
  auto node = std::make_unique<Node>(*this, std::move(name));
  Node& created = *node;
  created.parent_ = &under;
  // A node added under a destroyed parent starts out destroyed, so searches skip it as they skip
  // the parent.
  if (under.IsDestroyed()) {
    created.life_->alive = false;
  }
  under.children_.push_back(std::move(node));
  StructureChanged();
  return created;
}

Node& Scene::Instantiate(const NodeTemplate& nodeTemplate, Node& parent) {
  Node& node = CreateNode(nodeTemplate.name, &parent);
  if (nodeTemplate.build) {
    nodeTemplate.build(node);
  }
  return node;
}

void Scene::Destroy(Node& node) {
  if (node.IsDestroyed() || &node == root_.get()) {
    return;
  }
  node.destroyRequested_ = true;
  node.MarkDestroyed();
  ++activityEpoch_;
  flushNeeded_ = true;
}

void Scene::Destroy(Component& component) {
  if (component.IsDestroyed()) {
    return;
  }
  component.life_->alive = false;
  flushNeeded_ = true;
}

Node* Scene::FindByName(std::string_view name) const {
  return FindFirst(*root_, [name](const Node& node) { return node.Name() == name; });
}

Node* Scene::FindWithTag(std::string_view tag) const {
  return FindFirst(*root_, [tag](const Node& node) { return node.Tag() == tag; });
}

std::vector<Node*> Scene::FindAllWithTag(std::string_view tag) const {
  // The panels are looked for every frame; the answer holds until a node is turned, moved,
  // added, destroyed or tagged.
  if (taggedEpoch_ == activityEpoch_ && taggedWith_ == tag) {
    return tagged_;
  }
  tagged_.clear();
  FindAll(
      *root_, [tag](const Node& node) { return node.Tag() == tag; }, tagged_);
  taggedWith_ = tag;
  taggedEpoch_ = activityEpoch_;
  return tagged_;
}

std::vector<Node*> Scene::DrawOrder() const {
  std::vector<Node*> order;
  for (const auto& child : root_->Children()) {
    CollectDrawOrder(*child, order);
  }
  // The sort must be stable: among equal sorting orders it keeps tree order, so a parent is drawn
  // before its children and an earlier sibling before a later one.
  std::stable_sort(order.begin(), order.end(), [](const Node* a, const Node* b) {
    return a->WorldSortingOrder() < b->WorldSortingOrder();
  });
  return order;
}

std::optional<RayHit> Scene::RayTest(Vec2 screenPoint) const {
  const Vec2 world = runtime_->GetCamera().ScreenToWorld(screenPoint);
  // The top one is the last drawn: of the highest sorting order, the later in the tree. Asked
  // every frame for the pointer, so only the colliders are looked at, in tree order, unsorted.
  Node* top = nullptr;
  int topOrder = 0;
  for (BoxCollider* collider : Colliders()) {
    if (!collider->IsActiveAndEnabled() || !collider->Contains(world)) {
      continue;
    }
    Node& node = collider->GetNode();
    // A node is hit by its first collider only.
    if (node.GetComponent<BoxCollider>() != collider) {
      continue;
    }
    const int sorting = node.WorldSortingOrder();
    if (top == nullptr || sorting >= topOrder) {
      top = &node;
      topOrder = sorting;
    }
  }
  if (top == nullptr) {
    return std::nullopt;
  }
  return RayHit{top, top->Tag()};
}

const std::vector<BoxCollider*>& Scene::Colliders() const {
  if (collidersDirty_) {
    colliders_.clear();
    for (Component* component : LiveComponents()) {
      if (auto* collider = dynamic_cast<BoxCollider*>(component)) {
        colliders_.push_back(collider);
      }
    }
    collidersDirty_ = false;
  }
  return colliders_;
}

const std::vector<Component*>& Scene::LiveComponents() const {
  if (componentsDirty_) {
    components_.clear();
    root_->GetComponentsInChildren(components_, /*includeInactive=*/true);
    componentsDirty_ = false;
  }
  return components_;
}

void Scene::RunStarts() {
  pass_ = LiveComponents();
  for (Component* component : pass_) {
    // Checked at each component's turn, since an earlier Start in the pass may have switched it
    // off. A component skipped while inactive keeps started_ false and is tried again next frame.
    if (!component->started_ && component->IsActiveAndEnabled()) {
      component->RunStart();
    }
  }
}

void Scene::RunUpdates() {
  pass_ = LiveComponents();
  for (Component* component : pass_) {
    // Components added this frame start next frame, so they get no Update before Start.
    if (component->updates_ && component->started_ && component->IsActiveAndEnabled()) {
      component->RunUpdate();
    }
  }
}

void Scene::FlushDestroyed() {
  // Destroy hooks may destroy more; repeat until the tree is clean.
  while (flushNeeded_) {
    // Cleared before the walk, so that a Destroy called from a hook sets it again and brings
    // another round.
    flushNeeded_ = false;
    FlushBelow(*root_);
  }
}

void Scene::FlushBelow(Node& node) {
  // The cached list holds raw pointers, so it must be marked stale before the erasing below frees
  // components.
  StructureChanged();
  if (!node.IsDestroyed()) {
    auto& components = node.components_;
    // Destroy hooks may add components; walk by index so the loop sees them.
    for (std::size_t i = 0; i < components.size(); ++i) {  // NOLINT(modernize-loop-convert): grows
      if (components[i]->IsDestroyed()) {
        components[i]->RunDestroy();
      }
    }
    std::erase_if(components, [](const auto& c) { return c->IsDestroyed(); });
  }
  // The top of each destroyed subtree goes, with everything below it.
  const auto doomed = [&node](const Node& child) {
    return child.destroyRequested_ || (child.IsDestroyed() && !node.IsDestroyed());
  };
  auto& children = node.children_;
  // Destroy hooks may add nodes here too.
  for (std::size_t i = 0; i < children.size(); ++i) {  // NOLINT(modernize-loop-convert): grows
    // Refers to the node and not to its slot in the vector, so it stays valid when a hook adds
    // children and the vector reallocates.
    Node& child = *children[i];
    if (doomed(child)) {
      child.RunDestroyHooks();
    } else {
      FlushBelow(child);
    }
  }
  std::erase_if(children, [&doomed](const std::unique_ptr<Node>& child) { return doomed(*child); });
}

void Scene::Teardown() {
  if (!root_) {
    return;
  }
  auto& children = root_->children_;
  for (const auto& child : children) {
    child->MarkDestroyed();
  }
  // Hooks may add nodes while the scene closes; they go with the rest.
  for (std::size_t i = 0; i < children.size(); ++i) {  // NOLINT(modernize-loop-convert): grows
    children[i]->MarkDestroyed();
    children[i]->RunDestroyHooks();
  }
  children.clear();
  flushNeeded_ = false;
  StructureChanged();
}

void Scene::Adopt(std::unique_ptr<Node> node) {
  node->parent_ = root_.get();
  node->MoveToScene(*this);
  root_->children_.push_back(std::move(node));
  StructureChanged();
}

std::unique_ptr<Node> Scene::Release(Node& topLevelNode) {
  // The cached list still points at components that leave with the node, so this scene must
  // rebuild it.
  StructureChanged();
  return root_->DetachChild(topLevelNode);
}

}  // namespace torchward::engine
