/*
 * Runs a component's lifecycle hooks and keeps their order through flags: awoken_, onEnableCalled_
 * and started_. Each flag changes before its hook runs, so a hook that leads back here does not
 * run twice. Hook calls go through Guarded, which logs a std::exception instead of letting it out.
 */
#include "engine/component.h"

#include <exception>
#include <string>

#include "engine/log.h"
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
  // On an inactive node only the flag changes and no hook runs.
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

template <class Hook>
void Component::Guarded(const char* what, Hook&& hook) {
  // A fault in one component's hook is logged and the game goes on, as players expect of a
  // game that must not crash over one misbehaving object.
  try {
    hook();
  } catch (const std::exception& e) {
    const std::string where = node_ != nullptr ? node_->Name() : std::string();
    Log::Error(std::string(what) + " of a component on \"" + where + "\" failed: " + e.what());
  }
}

void Component::RunAwake() {
  if (awoken_) {
    return;
  }
  awoken_ = true;
  Guarded("Awake", [this] { Awake(); });
}

void Component::RunEnable() {
  // OnEnable needs a finished or running Awake and is refused once destruction has begun.
  if (onEnableCalled_ || !awoken_ || IsDestroyed()) {
    return;
  }
  onEnableCalled_ = true;
  Guarded("OnEnable", [this] { OnEnable(); });
}

void Component::RunDisable() {
  // OnDisable runs only to match an earlier OnEnable.
  if (!onEnableCalled_) {
    return;
  }
  onEnableCalled_ = false;
  GetRuntime().Sequences().StopAll(*this);
  Guarded("OnDisable", [this] { OnDisable(); });
}

void Component::RunStart() {
  if (started_) {
    return;
  }
  // Not reset on disable, so Start runs at most once.
  started_ = true;
  Guarded("Start", [this] { Start(); });
}

void Component::RunUpdate() {
  Guarded("Update", [this] { Update(); });
}

void Component::RunDestroy() {
  // Cleared first, so OnDisable and OnDestroy already see IsDestroyed() as true.
  life_->alive = false;
  RunDisable();
  // RunDisable stops nothing if the component was not enabled, and OnDisable itself may have
  // started a sequence.
  GetRuntime().Sequences().StopAll(*this);
  if (awoken_) {
    awoken_ = false;
    Guarded("OnDestroy", [this] { OnDestroy(); });
  }
}

}  // namespace torchward::engine
