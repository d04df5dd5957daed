#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/node.h"
#include "engine/node_template.h"

namespace torchward::engine {

class BoxCollider;
class Runtime;

// What the ray test found: the top-most node with a collider under a point, and its tag.
struct RayHit {
  Node* node = nullptr;
  std::string tag;
};

// One screen of the game: a named tree of nodes. Destroying a node is deferred to the end of
// the frame, but it and its components count as absent from the moment Destroy is called.
class Scene {
 public:
  Scene(std::string name, Runtime& runtime);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  Runtime& GetRuntime() const { return *runtime_; }
  Node& Root() const { return *root_; }

  // A new node under parent (the scene's root when none).
  Node& CreateNode(std::string name, Node* parent = nullptr);
  Node& Instantiate(const NodeTemplate& nodeTemplate, Node& parent);
  void Destroy(Node& node);
  void Destroy(Component& component);

  // Searches over live nodes that are active in the hierarchy, depth first.
  Node* FindByName(std::string_view name) const;
  Node* FindWithTag(std::string_view tag) const;
  std::vector<Node*> FindAllWithTag(std::string_view tag) const;
  template <class T>
  T* FindComponent() const {
    return root_->GetComponentInChildren<T>();
  }
  template <class T>
  std::vector<T*> FindComponents(bool includeInactive = false) const {
    std::vector<T*> found;
    root_->GetComponentsInChildren(found, includeInactive);
    return found;
  }

  // Changes whenever a node is added or moved, gains a component or a tag, or a destroyed one
  // goes at the end of the frame, but not when a node is turned on or off: a list of the tree's
  // nodes or components, inactive ones included, holds until it changes, as long as whoever
  // reads it skips what is destroyed (which counts as absent at once).
  std::uint64_t StructureEpoch() const { return structureEpoch_; }

  // Live active nodes in drawing order, the bottom first.
  std::vector<Node*> DrawOrder() const;
  std::optional<RayHit> RayTest(Vec2 screenPoint) const;

  // The frame's passes, called by the runtime.
  void RunStarts();
  void RunUpdates();
  void FlushDestroyed();
  // Destroys every node and component (hooks included); the scene is empty afterwards.
  void Teardown();

  // Moves a top-level node of another scene into this one.
  void Adopt(std::unique_ptr<Node> node);
  std::unique_ptr<Node> Release(Node& topLevelNode);

 private:
  friend class Node;
  // Every live component in tree order, inactive nodes included; rebuilt only after the tree
  // or a node's components changed, since a frame walks it twice.
  const std::vector<Component*>& LiveComponents() const;
  // The live colliders among them, for the pointer's ray test.
  const std::vector<BoxCollider*>& Colliders() const;
  void StructureChanged() {
    componentsDirty_ = true;
    collidersDirty_ = true;
    ++activityEpoch_;
    ++structureEpoch_;
  }
  void FlushBelow(Node& node);

  std::string name_;
  Runtime* runtime_;
  std::unique_ptr<Node> root_;
  bool flushNeeded_ = false;
  mutable std::vector<Component*> components_;
  mutable bool componentsDirty_ = true;
  mutable std::vector<BoxCollider*> colliders_;
  mutable bool collidersDirty_ = true;
  // Bumped whenever a node is turned on or off, moves in the tree, is destroyed or tagged.
  std::uint64_t activityEpoch_ = 0;
  std::uint64_t structureEpoch_ = 0;
  // The last FindAllWithTag's answer, and the epoch it was found at.
  mutable std::string taggedWith_;
  mutable std::vector<Node*> tagged_;
  mutable std::optional<std::uint64_t> taggedEpoch_;
  // The pass's own copy: hooks may change the tree while it runs.
  std::vector<Component*> pass_;
};

}  // namespace torchward::engine
