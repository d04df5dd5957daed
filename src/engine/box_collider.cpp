/*
 * Tests a point against an upright box around the node's world position, comparing its distance on
 * each axis with half the scaled size.
 */
#include "engine/box_collider.h"

#include <cmath>

#include "engine/node.h"

namespace torchward::engine {

bool BoxCollider::Contains(Vec2 worldPoint) const {
  const Node& node = GetNode();
  // One positive side is enough to choose size_.
  const Vec2 size = size_.x > 0 || size_.y > 0 ? size_ : node.Size();
  const Vec3 scale = node.WorldScale();
  const Vec3 centre = node.WorldPosition();
  // abs keeps a mirrored node, with negative scale, from getting a negative half size.
  const float halfWidth = std::abs(size.x * scale.x) / 2;
  const float halfHeight = std::abs(size.y * scale.y) / 2;
  return std::abs(worldPoint.x - centre.x) <= halfWidth &&
         std::abs(worldPoint.y - centre.y) <= halfHeight;
}

}  // namespace torchward::engine
