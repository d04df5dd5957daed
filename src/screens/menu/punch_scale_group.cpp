#include "screens/menu/punch_scale_group.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/camera.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui/button.h"

namespace torchward {
namespace {

// Kept between a swollen control and what it must not reach.
constexpr float kClearance = 4;

struct Box {
  engine::Vec2 centre;
  engine::Vec2 half;
};

Box BoxOf(const engine::Node& node) {
  const engine::Vec3 centre = node.WorldPosition();
  const engine::Vec3 scale = node.WorldScale();
  return {{centre.x, centre.y},
          {std::abs(node.Size().x * scale.x) / 2, std::abs(node.Size().y * scale.y) / 2}};
}

bool Related(const engine::Node& a, const engine::Node& b) {
  for (const engine::Node* at = &a; at != nullptr; at = at->Parent()) {
    if (at == &b) {
      return true;
    }
  }
  for (const engine::Node* at = &b; at != nullptr; at = at->Parent()) {
    if (at == &a) {
      return true;
    }
  }
  return false;
}

// How many times its present size a box may grow about its centre along one axis before its
// edge comes within the clearance of `limit`, a distance from the centre.
float GrowthTo(float limit, float half) {
  return half > 0 ? (limit - kClearance) / half : std::numeric_limits<float>::infinity();
}

// The most a punch may add to the node's scale: its swell stays on the screen and clear of
// every other control shown, so a punched button never covers its neighbour.
float RoomToPunch(const engine::Node& node, float additiveScale) {
  const Box box = BoxOf(node);
  if (box.half.x <= 0 || box.half.y <= 0) {
    return additiveScale;
  }
  const engine::Vec2 screen = node.GetScene().GetRuntime().GetCamera().DesignSize() * 0.5f;
  float growth = std::min(GrowthTo(screen.x - std::abs(box.centre.x), box.half.x),
                          GrowthTo(screen.y - std::abs(box.centre.y), box.half.y));
  for (const engine::Button* button : node.GetScene().FindComponents<engine::Button>()) {
    const engine::Node& other = button->GetNode();
    if (Related(node, other)) {
      continue;
    }
    const Box near = BoxOf(other);
    const float gapX = std::abs(near.centre.x - box.centre.x) - near.half.x;
    const float gapY = std::abs(near.centre.y - box.centre.y) - near.half.y;
    if (gapX < box.half.x && gapY < box.half.y) {
      continue;  // already overlapping at rest: laid out so on purpose
    }
    // Apart on either axis is enough.
    growth = std::min(growth, std::max(GrowthTo(gapX, box.half.x), GrowthTo(gapY, box.half.y)));
  }
  const float scale = node.LocalScale().x;
  return std::clamp(scale * (growth - 1), 0.0f, additiveScale);
}

}  // namespace

void PunchScaleGroup::Start() {
  started_ = true;
  StartSequence(PunchInTurn());
}

void PunchScaleGroup::OnEnable() {
  if (started_) {
    StartSequence(PunchInTurn());
  }
}

engine::Sequence PunchScaleGroup::PunchInTurn() {
  while (true) {
    co_await engine::Wait(_delay);
    // A copy: the screen may change the list between punches.
    const std::vector<engine::WeakRef<engine::Node>> objects = _punchObjects;
    for (const engine::WeakRef<engine::Node>& object : objects) {
      if (engine::Node* node = object.Get()) {
        const float punch = RoomToPunch(*node, _additiveScale);
        GetRuntime().Tweens().PunchScale(*node, {punch, punch, 0}, _speed, 10, 1);
      }
      co_await engine::Wait(_delayInBetween);
    }
  }
}

}  // namespace torchward
