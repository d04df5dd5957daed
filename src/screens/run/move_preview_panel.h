#pragma once

#include <optional>
#include <string>

#include "board/move_outcome.h"
#include "engine/component.h"
#include "screens/widgets/screen_state_source.h"

namespace torchward {

namespace engine {
class Label;
}

// Shows, in a band above the board, what the move the player aims at would do (the turn
// controller's preview), in the profile's language; hidden while nothing is aimed at. The
// driver sees the same preview as the screen's member "preview".
class MovePreviewPanel : public engine::Component, public ScreenStateSource {
 public:
  // The band's label, set by the scene builder; the band is the label's parent.
  engine::Label* text = nullptr;

  std::string ScreenStateJson() const override;

 protected:
  void Update() override;

 private:
  bool shown_ = true;
};

// The outcome as the driver's JSON: null, or its members.
std::string MoveOutcomeJson(const std::optional<MoveOutcome>& outcome);

}  // namespace torchward
