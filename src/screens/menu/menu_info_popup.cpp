/*
 * Shows and hides a text panel through weak references, skipping a panel or label that has gone.
 */
#include "screens/menu/menu_info_popup.h"

#include "engine/node.h"
#include "engine/ui/label.h"
#include "screens/widgets/screen_nodes.h"

namespace torchward {

MenuInfoPopup::MenuInfoPopup(engine::Node* panel, engine::Label* text)
    : panel_(screen_nodes::RefTo(panel)), text_(screen_nodes::RefTo(text)) {}

void MenuInfoPopup::WritePopUpPanel(const std::string& text) {
  if (engine::Label* label = text_.Get()) {
    label->SetText(text);
  }
  if (engine::Node* panel = panel_.Get()) {
    panel->SetActive(true);
  }
}

void MenuInfoPopup::Hide() {
  if (engine::Node* panel = panel_.Get()) {
    panel->SetActive(false);
  }
}

// A panel hidden by a parent counts as hidden too. An empty text on a visible panel is still
// returned, as an empty string and not as none.
std::optional<std::string> MenuInfoPopup::Shown() const {
  const engine::Node* panel = panel_.Get();
  const engine::Label* label = text_.Get();
  if (panel == nullptr || !panel->ActiveInHierarchy() || label == nullptr) {
    return std::nullopt;
  }
  return label->Text();
}

}  // namespace torchward
