#pragma once

#include "engine/component.h"
#include "engine/life_token.h"

namespace torchward::engine {
class Label;
}

namespace torchward {

// The run HUD's coin counter: shows the coins gathered in this run every frame. The wallet
// only keeps numbers; this label is the screen's.
class RunCoinsLabel : public engine::Component {
 public:
  // The label written is the given one, else the Label on this component's node.
  explicit RunCoinsLabel(engine::Label* label = nullptr);

 protected:
  void Awake() override { Refresh(); }
  void Update() override { Refresh(); }

 private:
  void Refresh();

  engine::WeakRef<engine::Label> label_;
};

}  // namespace torchward
