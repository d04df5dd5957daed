#pragma once

#include <memory>

#include "engine/life_token.h"
#include "engine/sequence.h"

namespace torchward::engine {

class Node;
class Scene;
class Runtime;

// The base of everything that lives on a node. The engine calls the lifecycle hooks in this
// order: Awake when the component is added (or when its node first becomes active), OnEnable,
// Start before its first Update, Update every frame while it is enabled on an active node,
// OnDisable, and OnDestroy when its node or itself is destroyed or its scene is closed.
class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Node& GetNode() const { return *node_; }
  Scene& GetScene() const;
  Runtime& GetRuntime() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on a node that is active in its hierarchy, and not destroyed.
  bool IsActiveAndEnabled() const;
  bool IsDestroyed() const { return !life_->alive; }

  // Starts a sequence owned by this component: its first step runs inside this call. It stops
  // when the component is disabled or destroyed.
  SequenceHandle StartSequence(Sequence sequence);
  void StopSequence(SequenceHandle handle);
  void StopAllSequences();

  const std::shared_ptr<LifeToken>& Life() const { return life_; }

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // Only this default marks the component as one without an Update, so that the scene's
  // frame skips it from then on; an override never reaches it.
  virtual void Update() { updates_ = false; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class Node;
  friend class Scene;

  void RunAwake();
  void RunEnable();
  void RunDisable();
  void RunStart();
  void RunUpdate();
  void RunDestroy();
  template <class Hook>
  void Guarded(const char* what, Hook&& hook);

  Node* node_ = nullptr;
  std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool onEnableCalled_ = false;
  bool updates_ = true;
};

// A weak reference to a component of any type.
template <class T>
WeakRef<T> MakeRef(T& component) {
  return WeakRef<T>(&component, component.Life());
}

}  // namespace torchward::engine
