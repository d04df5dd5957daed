/*
 * Shows what the map manager says the aimed-at move would do, and reports the same outcome as
 * JSON. Update asks for the preview anew each time, switches the band when one appears or goes,
 * and rewrites the words while one stands. The JSON is built from the manager directly, so it does
 * not depend on the label.
 */
#include "screens/run/move_preview_panel.h"

#include <nlohmann/json.hpp>

#include "board/card.h"
#include "board/card_repository.h"
#include "board/enemy.h"
#include "board/map_manager.h"
#include "content/content_selection.h"
#include "engine/node.h"
#include "engine/ui/label.h"
#include "profile/user_settings_repository.h"
#include "screens/run/move_preview_words.h"

namespace torchward {

void MovePreviewPanel::Update() {
  MapManager* manager = MapManager::TryInstance();
  const std::optional<MoveOutcome> preview =
      manager != nullptr ? manager->Preview() : std::optional<MoveOutcome>();
  if (text == nullptr) {
    return;
  }
  // The node is switched only on a change, while the words below are rewritten on each update, so
  // a new target, health or language shows without a separate signal.
  if (preview.has_value() != shown_) {
    shown_ = preview.has_value();
    engine::Node* band = text->GetNode().Parent();
    (band != nullptr ? *band : text->GetNode()).SetActive(shown_);
  }
  // A preview can only have come from a manager, so the pointer is not null in here.
  if (preview) {
    PreviewSubject now{manager->GetHero().Health, {}, std::nullopt};
    if (const Card* card = CardRepository::Instance().GetCardAtPoint(preview->pos)) {
      now.targetName = card->Name;
      if (const Enemy* enemy =
              card->GetEntity() == ActiveEntity::Enemy ? card->GetEnemy() : nullptr) {
        now.targetHealth = enemy->Health;
      }
    }
    const bool spanish = SpeaksSpanish(UserSettingsRepository::Instance().UserData.language);
    text->SetText(MovePreviewText(*preview, now, MovePreviewWords::For(spanish)));
  }
}

std::string MovePreviewPanel::ScreenStateJson() const {
  const MapManager* manager = MapManager::TryInstance();
  return "{\"preview\":" + MoveOutcomeJson(manager != nullptr ? manager->Preview() : std::nullopt) +
         "}";
}

std::string MoveOutcomeJson(const std::optional<MoveOutcome>& outcome) {
  if (!outcome) {
    return "null";
  }
  // Missing optional values are written as null, so the keys are the same for each outcome.
  nlohmann::json json = {
      {"pos", {static_cast<int>(outcome->pos.x), static_cast<int>(outcome->pos.y)}},
      {"healthAfter", outcome->healthAfter},
      {"weaponAfter", outcome->weaponAfter ? nlohmann::json(*outcome->weaponAfter) : nullptr},
      {"damageAfter", outcome->damageAfter},
      {"coinsGained", outcome->coinsGained},
      {"healingGained", outcome->healingGained},
      {"lethal", outcome->lethal},
      {"weaponChoice", outcome->weaponChoice},
      {"enemyHealthAfter",
       outcome->enemyHealthAfter ? nlohmann::json(*outcome->enemyHealthAfter) : nullptr},
      {"notes", outcome->notes}};
  // Content names may hold bytes that are not UTF-8; they are replaced rather than refused.
  return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace torchward
