#pragma once

#include "engine/scene.h"

namespace torchward {

// The screen's single instance of T if the screen has one, never a new one: the driver looks
// at the game without adding to it (asking T::Instance() on the menu would make a turn
// controller there).
template <class T>
T* ExistingInstance(const engine::Scene& scene) {
  if (T* registered = T::TryInstance()) {
    return registered;
  }
  return scene.FindComponent<T>();
}

}  // namespace torchward
