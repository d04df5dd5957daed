#include "engine/component.h"

#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/scene.h"

namespace torchward::engine {

Scene& Component::GetScene() const {
  return node_->GetScene();
}

Runtime& Component::GetRuntime() const {
  return node_->GetScene().GetRuntime();
}

void Component::SetEnabled(bool enabled) {
  if (enabled == enabled_) {
    return;
  }
  enabled_ = enabled;
  if (node_ == nullptr || IsDestroyed() || !node_->ActiveInHierarchy()) {
    return;
  }
  if (enabled) {
    RunAwake();
    // Awake may have disabled it again or hidden its node.
    if (enabled_ && node_->ActiveInHierarchy()) {
      RunEnable();
    }
  } else {
    RunDisable();
  }
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && awoken_ && !IsDestroyed() && node_ != nullptr && node_->ActiveInHierarchy();
}

SequenceHandle Component::StartSequence(Sequence sequence) {
  return GetRuntime().Sequences().Start(*this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle handle) {
  GetRuntime().Sequences().Stop(handle);
}

void Component::StopAllSequences() {
  GetRuntime().Sequences().StopAll(*this);
}

void Component::RunAwake() {
  if (awoken_) {
    return;
  }
  awoken_ = true;
  Awake();
}

void Component::RunEnable() {
  if (onEnableCalled_ || !awoken_ || IsDestroyed()) {
    return;
  }
  onEnableCalled_ = true;
  OnEnable();
}

void Component::RunDisable() {
  if (!onEnableCalled_) {
    return;
  }
  onEnableCalled_ = false;
  GetRuntime().Sequences().StopAll(*this);
  OnDisable();
}

void Component::RunStart() {
  if (started_) {
    return;
  }
  started_ = true;
  Start();
}

void Component::RunUpdate() {
  Update();
}

void Component::RunDestroy() {
  life_->alive = false;
  RunDisable();
  GetRuntime().Sequences().StopAll(*this);
  if (awoken_) {
    awoken_ = false;
    OnDestroy();
  }
}

}  // namespace torchward::engine
