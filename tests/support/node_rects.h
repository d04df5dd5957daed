#pragma once

// The rectangles nodes take on screen, in world points, and walks over a node tree that see
// hidden nodes too: what layout tests measure.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/node.h"

namespace torchward::testing {

// A rectangle in world points: the centre and the half extents.
struct ScreenRect {
  engine::Vec2 centre;
  engine::Vec2 half;

  float Left() const { return centre.x - half.x; }
  float Right() const { return centre.x + half.x; }
  float Top() const { return centre.y - half.y; }
  float Bottom() const { return centre.y + half.y; }
  bool Empty() const { return half.x <= 0 || half.y <= 0; }
};

// The rectangle a node's own size takes with its world scale.
inline ScreenRect RectOf(const engine::Node& node) {
  const engine::Vec3 centre = node.WorldPosition();
  const engine::Vec3 scale = node.WorldScale();
  return {{centre.x, centre.y},
          {std::abs(node.Size().x * scale.x) / 2, std::abs(node.Size().y * scale.y) / 2}};
}

inline ScreenRect Overlap(const ScreenRect& a, const ScreenRect& b) {
  const float left = std::max(a.Left(), b.Left());
  const float right = std::min(a.Right(), b.Right());
  const float top = std::max(a.Top(), b.Top());
  const float bottom = std::min(a.Bottom(), b.Bottom());
  return {{(left + right) / 2, (top + bottom) / 2}, {(right - left) / 2, (bottom - top) / 2}};
}

// A panel's area: its own rectangle, or for a holder with no size of its own, the rectangle
// around its children's areas.
inline ScreenRect AreaOf(const engine::Node& panel) {
  const ScreenRect own = RectOf(panel);
  if (!own.Empty()) {
    return own;
  }
  bool any = false;
  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;
  for (const auto& child : panel.Children()) {
    const ScreenRect area = AreaOf(*child);
    if (area.Empty()) {
      continue;
    }
    left = any ? std::min(left, area.Left()) : area.Left();
    right = any ? std::max(right, area.Right()) : area.Right();
    top = any ? std::min(top, area.Top()) : area.Top();
    bottom = any ? std::max(bottom, area.Bottom()) : area.Bottom();
    any = true;
  }
  return {{(left + right) / 2, (top + bottom) / 2}, {(right - left) / 2, (bottom - top) / 2}};
}

inline bool IsWithin(const engine::Node& node, const engine::Node& ancestor) {
  for (const engine::Node* at = &node; at != nullptr; at = at->Parent()) {
    if (at == &ancestor) {
      return true;
    }
  }
  return false;
}

// Every node below `node` (itself included) that carries `tag`, hidden ones too.
inline void CollectTagged(engine::Node& node, const std::string& tag,
                          std::vector<engine::Node*>& out) {
  if (node.IsDestroyed()) {
    return;
  }
  if (node.CompareTag(tag)) {
    out.push_back(&node);
  }
  for (const auto& child : node.Children()) {
    CollectTagged(*child, tag, out);
  }
}

}  // namespace torchward::testing
