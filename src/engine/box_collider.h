#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace torchward::engine {

// Makes its node a target of the ray test. The box is centred on the node; a zero size means
// the node's own rectangle size.
class BoxCollider : public Component {
 public:
  BoxCollider() = default;
  explicit BoxCollider(Vec2 size) : size_(size) {}

  Vec2 BoxSize() const { return size_; }
  void SetBoxSize(Vec2 size) { size_ = size; }
  // Whether the world point lies in the box, scaled with the node.
  bool Contains(Vec2 worldPoint) const;

 private:
  Vec2 size_;
};

}  // namespace torchward::engine
