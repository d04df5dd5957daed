#pragma once

#include <memory>

namespace torchward::engine {

// Shared between an engine object and the weak references to it. `alive` drops the moment the
// object is destroyed (even before it is freed at the end of the frame).
struct LifeToken {
  bool alive = true;
};

// A reference to a node or component that reads as empty once its target is destroyed.
template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(T* target, const std::shared_ptr<LifeToken>& token) : target_(target), token_(token) {}

  T* Get() const {
    const auto token = token_.lock();
    return token && token->alive ? target_ : nullptr;
  }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return Get(); }
  void Reset() { *this = WeakRef(); }

 private:
  T* target_ = nullptr;
  std::weak_ptr<LifeToken> token_;
};

}  // namespace torchward::engine
