#pragma once

#include <optional>

#include "engine/component.h"
#include "engine/life_token.h"
#include "engine/math.h"

namespace torchward::engine {

class Node;

// A vertical scrolling view, as the leaderboard list and the reward calendar use: the node's
// rectangle is the window, and a content child taller than it slides up and down behind it. A
// finger dragged inside the window or the mouse wheel over it moves the content, never past
// either end. The content's top stays put when it grows, so rows added below do not move the
// rows already shown. Clipping the content to the window is the renderer's part.
class ScrollView : public Component {
 public:
  // The content: a child named "Content", made on first use unless SetContent named another.
  Node& ContentNode();
  // Requires a child of this view's node.
  void SetContent(Node& content);

  // 1 shows the top of the content, 0 its bottom. Content that fits the window reads 1.
  float VerticalNormalizedPosition() const;
  // Clamped to 0..1.
  void SetVerticalNormalizedPosition(float position);
  // Design units the content moves per notch of the wheel.
  float ScrollSensitivity() const { return scrollSensitivity_; }
  void SetScrollSensitivity(float units) { scrollSensitivity_ = units; }

 protected:
  void Start() override { Apply(); }
  void Update() override;
  void OnDisable() override { dragTouch_.reset(); }

 private:
  // The content if there is one yet; makes none.
  Node* FindContent() const;
  // How far the content can move: its height beyond the window's, in the view's units.
  float ScrollRange() const;
  // Clamps the offset and places the content for it.
  void Apply();
  // Whether a point (world units) is inside the window and not under another control.
  bool Reaches(Vec2 worldPoint) const;
  void FollowTouch();

  WeakRef<Node> content_;
  float offset_ = 0;  // how far the content's top sits above the window's, in the view's units
  float scrollSensitivity_ = 40;
  std::optional<int> dragTouch_;
  Vec2 lastDragPoint_;  // world units
};

}  // namespace torchward::engine
