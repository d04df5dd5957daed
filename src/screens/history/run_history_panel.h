#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/life_token.h"
#include "profile/screen_text.h"
#include "screens/history/run_history.h"
#include "screens/widgets/screen_state_source.h"

namespace torchward::engine {
class Node;
class Scene;
}  // namespace torchward::engine

namespace torchward {

// Fills the history panel each time it is shown: each hero's best run, then the last runs,
// newest first, read from the history file then. While shown, its part of the driver's state is
// {"history": {"runs": [...], "best": [...]}} as the file keeps them.
class RunHistoryPanel : public engine::Component, public ScreenStateSource {
 public:
  // The scroll view's content node the lines go under.
  explicit RunHistoryPanel(engine::Node* lines = nullptr);

  std::string ScreenStateJson() const override;

 protected:
  void OnEnable() override;

 private:
  void AddLine(engine::Node& content, ScreenWord text, bool heading);

  engine::WeakRef<engine::Node> lines_;
  std::vector<FinishedRun> runs_;
  std::vector<FinishedRun> best_;
  // How far down the lines added so far reach.
  float height_ = 0;
};

// Builds the hidden modal panel "panelHistory" (tagged "Panel") with its list and its close
// button "CloseHistory", for a screen to show when asked.
engine::Node& BuildHistoryPanel(engine::Scene& scene);

}  // namespace torchward
