/*
 * Slides a content node up and down behind its parent's rectangle. Each Update turns first a drag,
 * then the wheel, into a change of offset_; Apply then clamps it and works out the content's y
 * from it. That y is never read back, so a y set on the content from elsewhere lasts only until
 * the next Apply.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/input.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/click_dispatch.h"

namespace torchward::engine {
namespace {

constexpr const char* kContentName = "Content";

bool IsWithin(const Node* node, const Node& ancestor) {
  for (; node != nullptr; node = node->Parent()) {
    if (node == &ancestor) {
      return true;
    }
  }
  return false;
}

}  // namespace

Node* ScrollView::FindContent() const {
  // An empty reference, or a node since moved to another parent, is passed over, and a live child
  // named "Content" is looked for instead.
  if (Node* content = content_.Get(); content != nullptr && content->Parent() == &GetNode()) {
    return content;
  }
  for (const auto& child : GetNode().Children()) {
    if (!child->IsDestroyed() && child->Name() == kContentName) {
      return child.get();
    }
  }
  return nullptr;
}

Node& ScrollView::ContentNode() {
  Node* content = FindContent();
  if (content == nullptr) {
    content = &GetScene().CreateNode(kContentName, &GetNode());
  }
  content_ = MakeRef(*content);
  return *content;
}

void ScrollView::SetContent(Node& content) {
  content_ = MakeRef(content);
  Apply();
}

float ScrollView::VerticalNormalizedPosition() const {
  const float range = ScrollRange();
  // Offset 50 in a range of 200 reads 0.75. A range of 0 would divide by zero, so it reads as the
  // top.
  return range > 0 ? 1 - std::clamp(offset_, 0.0f, range) / range : 1;
}

void ScrollView::SetVerticalNormalizedPosition(float position) {
  offset_ = (1 - std::clamp(position, 0.0f, 1.0f)) * ScrollRange();
  Apply();
}

float ScrollView::ScrollRange() const {
  const Node* content = FindContent();
  if (content == nullptr) {
    return 0;
  }
  const float height = content->Size().y * std::abs(content->LocalScale().y);
  // Content 500 high in a window of 300 can move 200; shorter content gives 0, never a negative
  // range.
  return std::max(0.0f, height - GetNode().Size().y);
}

void ScrollView::Apply() {
  offset_ = std::clamp(offset_, 0.0f, ScrollRange());
  Node* content = FindContent();
  if (content == nullptr) {
    return;
  }
  // y grows downwards: the window's top edge is at -height/2 of the view.
  const float height = content->Size().y * std::abs(content->LocalScale().y);
  Vec3 position = content->LocalPosition();
  // The content is placed by its centre. With a window of 300 and content of 500, offset 0 gives y
  // 100 (tops level) and offset 200 gives y -100 (bottoms level).
  position.y = -GetNode().Size().y / 2 - offset_ + height / 2;
  content->SetLocalPosition(position);
}

bool ScrollView::Reaches(Vec2 worldPoint) const {
  const Node& view = GetNode();
  const Vec3 centre = view.WorldPosition();
  const Vec3 scale = view.WorldScale();
  if (std::abs(worldPoint.x - centre.x) > std::abs(view.Size().x * scale.x) / 2 ||
      std::abs(worldPoint.y - centre.y) > std::abs(view.Size().y * scale.y) / 2 ||
      !CanvasGroup::AllowsInteraction(view)) {
    return false;
  }
  // A control of the view's own (a row's button) lets the drag through; one drawn above the
  // view from elsewhere (a panel over the list) does not.
  const Node* target = FindClickTarget(GetScene(), worldPoint);
  if (target == nullptr || IsWithin(target, view)) {
    return true;
  }
  const std::vector<Node*> order = GetScene().DrawOrder();
  const auto targetAt = std::find(order.begin(), order.end(), target);
  const auto viewAt = std::find(order.begin(), order.end(), &view);
  // Later in the draw order means drawn on top, so only a target before the view lets the point
  // through.
  return targetAt < viewAt;
}

void ScrollView::FollowTouch() {
  const Input& input = GetRuntime().GetInput();
  const Camera& camera = GetRuntime().GetCamera();
  const float scaleY = GetNode().WorldScale().y;
  if (dragTouch_) {
    const auto touch = std::find_if(input.Touches().begin(), input.Touches().end(),
                                    [this](const Touch& t) { return t.id == *dragTouch_; });
    // No return here: the loop below may start a new drag in this same frame.
    if (touch == input.Touches().end() || touch->phase == TouchPhase::kBegan) {
      dragTouch_.reset();  // gone, or a new finger took its id
    } else {
      const Vec2 world = camera.ScreenToWorld(touch->position);
      if (scaleY != 0) {
        // Dividing by the scale turns world units into the view's: at scale 2, a finger moving up
        // 20 adds 10. The offset may pass an end here until Update calls Apply.
        offset_ -= (world.y - lastDragPoint_.y) / scaleY;  // the content follows the finger
      }
      lastDragPoint_ = world;
      // Checked after the move, so the finger's last stretch still counts.
      if (touch->phase == TouchPhase::kEnded || touch->phase == TouchPhase::kCanceled) {
        dragTouch_.reset();
      }
      return;
    }
  }
  for (const Touch& touch : input.Touches()) {
    const Vec2 world = camera.ScreenToWorld(touch.position);
    if (touch.phase == TouchPhase::kBegan && Reaches(world)) {
      dragTouch_ = touch.id;
      lastDragPoint_ = world;
      return;
    }
  }
}

void ScrollView::Update() {
  FollowTouch();
  const Input& input = GetRuntime().GetInput();
  if (input.WheelDelta() != 0 &&
      Reaches(GetRuntime().GetCamera().ScreenToWorld(input.MousePosition()))) {
    offset_ -= input.WheelDelta() * scrollSensitivity_;
  }
  Apply();
}

}  // namespace torchward::engine
