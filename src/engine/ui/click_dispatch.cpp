/*
 * Turns a frame's presses into focus changes and button clicks. A screen point becomes a world
 * point, the draw order is searched from the top for a node that catches it, and the climb from
 * there through the parents ends at the nearest button or text field. Asking which button is hit
 * and really clicking share that climb, so they agree.
 */
#include "engine/ui/click_dispatch.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/input.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"

namespace torchward::engine {
namespace {

// Edges count as inside, and rotation is ignored. The absolute values keep a mirrored node
// clickable: width 100 at scale -2 reaches 100 to either side of the centre.
bool RectContains(const Node& node, Vec2 point) {
  const Vec3 centre = node.WorldPosition();
  const Vec3 scale = node.WorldScale();
  const Vec2 size = node.Size();
  return std::abs(point.x - centre.x) <= std::abs(size.x * scale.x) / 2 &&
         std::abs(point.y - centre.y) <= std::abs(size.y * scale.y) / 2;
}

// Interactability is not asked here, so a locked button still shields what lies below it.
bool CatchesClicks(const Node& node) {
  if (const auto* button = node.GetComponent<Button>(); button && button->IsActiveAndEnabled()) {
    return true;
  }
  if (const auto* field = node.GetComponent<InputField>(); field && field->IsActiveAndEnabled()) {
    return true;
  }
  const auto* image = node.GetComponent<Image>();
  return image != nullptr && image->IsActiveAndEnabled() && image->RaycastTarget();
}

// The nearest control at or above the click target: a button or a text field.
struct ClickedControl {
  Button* button = nullptr;
  InputField* field = nullptr;
};

ClickedControl ControlAt(const Scene& scene, Vec2 worldPoint) {
  for (Node* node = FindClickTarget(scene, worldPoint); node != nullptr; node = node->Parent()) {
    // Disabled controls end the climb too; Click then refuses, and no control further up gets the
    // press.
    ClickedControl control{node->GetComponent<Button>(), node->GetComponent<InputField>()};
    if (control.button != nullptr || control.field != nullptr) {
      return control;
    }
  }
  return {};
}

void ClickAt(Scene& scene, Vec2 screenPoint) {
  const Vec2 world = scene.GetRuntime().GetCamera().ScreenToWorld(screenPoint);
  const ClickedControl control = ControlAt(scene, world);
  // Focus moves first, so a field's end-edit listeners run before the button's.
  InputField::FocusOnClick(scene, control.field);
  if (control.button != nullptr) {
    control.button->Click();
  }
}

// A faulty click or end-edit listener is logged and the frame goes on, as a faulty Update is.
void ClickAtGuarded(Scene& scene, Vec2 screenPoint) {
  // Each press is guarded on its own, so one failing listener does not cost the frame's later
  // touches their clicks.
  try {
    ClickAt(scene, screenPoint);
  } catch (const std::exception& e) {
    Log::Error(std::string("A click listener failed: ") + e.what());
  }
}

}  // namespace

Node* FindClickTarget(const Scene& scene, Vec2 worldPoint) {
  const std::vector<Node*> order = scene.DrawOrder();
  // The last drawn is on top.
  const auto hit = std::find_if(order.rbegin(), order.rend(), [&worldPoint](const Node* node) {
    return CatchesClicks(*node) && RectContains(*node, worldPoint);
  });
  return hit == order.rend() ? nullptr : *hit;
}

Button* FindClickedButton(const Scene& scene, Vec2 worldPoint) {
  return ControlAt(scene, worldPoint).button;
}

void DispatchClicks(Scene& scene, const Input& input) {
  if (input.MouseButtonDown()) {
    ClickAtGuarded(scene, input.MousePosition());
  }
  for (const Touch& touch : input.Touches()) {
    // A finger that stays down must not press again every frame.
    if (touch.phase == TouchPhase::kBegan) {
      ClickAtGuarded(scene, touch.position);
    }
  }
}

}  // namespace torchward::engine
