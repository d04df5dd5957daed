#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/life_token.h"
#include "engine/math.h"

namespace torchward::engine {

class Scene;

// An object of a scene: a name, a tag, an active flag, a local transform (position, Euler
// rotation in degrees, scale), a rectangle size for pictures, labels and hit tests, children
// and components. Nodes are made by their scene and destroyed through it.
class Node {
 public:
  Node(Scene& scene, std::string name);
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag);
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);
  bool IsDestroyed() const { return !life_->alive; }

  Scene& GetScene() const { return *scene_; }
  Node* Parent() const { return parent_; }
  const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
  Node& AddChild(std::string name);
  // Moves this node under another parent, keeping its local transform.
  void SetParent(Node& parent);
  // The first live descendant with that name, searched depth first; none when there is none.
  Node* FindChild(std::string_view name) const;

  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 position) { localPosition_ = position; }
  Vec3 LocalEulerAngles() const { return localEulerAngles_; }
  void SetLocalEulerAngles(Vec3 angles) { localEulerAngles_ = angles; }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 scale) { localScale_ = scale; }
  Vec2 Size() const { return size_; }
  void SetSize(Vec2 size) { size_ = size; }
  // Added to the parent's order: higher orders are drawn (and hit) above lower ones.
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  Vec3 WorldPosition() const;
  void SetWorldPosition(Vec3 position);
  Vec3 WorldScale() const;
  Vec3 WorldEulerAngles() const;
  int WorldSortingOrder() const;

  // Nodes so marked move to the next scene when the scene changes (only top-level nodes).
  bool SurvivesSceneChange() const { return survives_; }
  void SetSurvivesSceneChange(bool survives);

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    Attach(std::move(component));
    return added;
  }

  // The first live component of type T on this node, or none.
  template <class T>
  T* GetComponent() const {
    if (IsDestroyed()) {
      return nullptr;
    }
    for (const auto& component : components_) {
      if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->IsDestroyed()) {
        return typed;
      }
    }
    return nullptr;
  }

  // The first live component of type T on this node or a descendant, depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (IsDestroyed() || (!includeInactive && !ActiveInHierarchy())) {
      return nullptr;
    }
    if (T* own = GetComponent<T>()) {
      return own;
    }
    for (const auto& child : children_) {
      if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
        return found;
      }
    }
    return nullptr;
  }

  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (IsDestroyed() || (!includeInactive && !ActiveInHierarchy())) {
      return;
    }
    for (const auto& component : components_) {
      if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->IsDestroyed()) {
        out.push_back(typed);
      }
    }
    for (const auto& child : children_) {
      child->GetComponentsInChildren(out, includeInactive);
    }
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  const std::shared_ptr<LifeToken>& Life() const { return life_; }

 private:
  friend class Scene;
  friend class SceneManager;

  struct WorldPlacement {
    Vec3 position;
    Vec3 scale;
    float angle;  // about z, in degrees
  };
  WorldPlacement Placement() const;

  void Attach(std::unique_ptr<Component> component);
  // Runs the hooks of a change of the effective active state below (and including) this node.
  void PropagateActive(bool nowActive);
  void MarkDestroyed();
  void RunDestroyHooks();
  void MoveToScene(Scene& scene);
  std::unique_ptr<Node> DetachChild(Node& child);

  Scene* scene_;
  Node* parent_ = nullptr;
  std::string name_;
  std::string tag_;
  bool activeSelf_ = true;
  static constexpr std::uint64_t kNoEpoch = ~std::uint64_t{0};
  // ActiveInHierarchy as of the scene's activity epoch activeEpoch_.
  mutable bool activeInHierarchy_ = true;
  mutable std::uint64_t activeEpoch_ = kNoEpoch;
  bool survives_ = false;
  bool destroyRequested_ = false;  // the top of a subtree that Scene::Destroy was called on
  Vec3 localPosition_;
  Vec3 localEulerAngles_;
  Vec3 localScale_{1, 1, 1};
  Vec2 size_;
  int sortingOrder_ = 0;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
};

inline WeakRef<Node> MakeRef(Node& node) {
  return WeakRef<Node>(&node, node.Life());
}

}  // namespace torchward::engine
