/*
 * Writes the current coin count into a label looked up anew on each refresh: the weakly held one
 * first, then one on the component's own node, and with neither it does nothing.
 */
#include "screens/run/run_coins_label.h"

#include <string>

#include "engine/node.h"
#include "engine/ui/label.h"
#include "profile/coin_manager.h"
#include "screens/widgets/screen_nodes.h"

namespace torchward {

RunCoinsLabel::RunCoinsLabel(engine::Label* label) : label_(screen_nodes::RefTo(label)) {}

void RunCoinsLabel::Refresh() {
  engine::Label* label = label_.Get();
  if (label == nullptr) {
    label = GetNode().GetComponent<engine::Label>();
  }
  if (label != nullptr) {
    label->SetText(std::to_string(CoinManager::Instance().Coins));
  }
}

}  // namespace torchward
