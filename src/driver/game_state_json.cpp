#include "driver/game_state_json.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "board/active_entity.h"
#include "board/board_position.h"
#include "board/card.h"
#include "board/card_repository.h"
#include "board/enemy.h"
#include "board/hero.h"
#include "board/map_manager.h"
#include "board/tier_engine.h"
#include "driver/existing_instance.h"
#include "driver/state_log.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "profile/coin_manager.h"
#include "profile/user_settings_repository.h"
#include "screens/widgets/screen_state_source.h"

namespace torchward {
namespace {

using Json = nlohmann::ordered_json;

// Board positions hold whole numbers.
Json Position(BoardPosition position) {
  // Rounds rather than truncates, so a float just under a whole number, such as 1.9999, still
  // prints as 2.
  return Json::array(
      {static_cast<int>(std::lround(position.x)), static_cast<int>(std::lround(position.y))});
}

// Prints null for an absent number, which keeps it apart from a real 0.
Json Number(const std::optional<std::int32_t>& number) {
  return number ? Json(*number) : Json(nullptr);
}

Json HeroJson(const Hero& hero) {
  return {{"name", hero.Name},
          {"health", hero.Health},
          {"maxHealth", hero.MaxHealth},
          {"damage", hero.Damage()},
          {"weapon", hero.Weapon ? Json(hero.Weapon->name) : Json(nullptr)},
          {"effect", hero.Effect},
          {"isRaged", hero.isRaged},
          {"isImmortal", hero.isImmortal},
          {"pos", Position(hero.MapPosition())}};
}

Json CardJson(const Card& card) {
  Json json = {{"pos", Position(card.MapPosition)},
               {"kind", std::string(ActiveEntityName(card.GetEntity()))},
               {"name", card.Name},
               {"health", Number(card.Health)},
               {"value", Number(card.Value)},
               {"damage", Number(card.Damage)}};
  // Enemy cards alone gain two more members, after the six that each card has.
  if (card.GetEntity() == ActiveEntity::Enemy) {
    const Enemy* enemy = card.GetEnemy();
    // The Enemy's own maximum wins; without an Enemy object the card's number stands in, itself
    // perhaps null. Both members are written either way.
    json["maxHealth"] = enemy != nullptr ? Json(enemy->MaxHealth) : Number(card.MaxHealth);
    json["type"] = enemy != nullptr ? enemy->TypeEnemy : std::string();
  }
  return json;
}

Json CardsJson(const engine::Scene& scene) {
  // Starts as an array, not a default Json, so that no cards prints [] and not null.
  Json cards = Json::array();
  if (CardRepository* registry = ExistingInstance<CardRepository>(scene)) {
    for (const Card* card : registry->GetCards()) {
      // Empty entries are skipped, so an index in the output is no slot number; a reader goes by
      // pos.
      if (card != nullptr) {
        cards.push_back(CardJson(*card));
      }
    }
  }
  return cards;
}

Json RunJson(const engine::Scene& scene) {
  const CoinManager* wallet = ExistingInstance<CoinManager>(scene);
  // A screen without a wallet has gathered nothing: a new one starts at zero.
  const int coins = wallet != nullptr ? wallet->Coins : 0;
  return {{"coins", coins},
          {"gems", wallet != nullptr ? wallet->Gems : 0},
          {"tier", TierEngine::TierForCoins(coins)}};
}

Json PanelsJson(const engine::Scene& scene) {
  Json panels = Json::array();
  for (const engine::Node* node : scene.FindAllWithTag("Panel")) {
    panels.push_back(node->Name());
  }
  return panels;
}

Json ProfileJson() {
  const Json profile =
      Json::parse(UserSettingsRepository::Instance().UserDataToString(), nullptr, false);
  // The false above turns a parse failure into a discarded value instead of an exception; null
  // takes its place in the output.
  return profile.is_discarded() ? Json(nullptr) : profile;
}

// The screen's own members, merged from each of its sources; an object that does not parse is
// left out rather than breaking the line.
Json ScreenJson(const engine::Scene& scene) {
  Json screen = Json::object();
  for (const ScreenStateSource* source : scene.FindComponents<ScreenStateSource>()) {
    const Json part = Json::parse(source->ScreenStateJson(), nullptr, false);
    // A discarded parse is not an object either, so this one test covers bad text as well as
    // arrays and plain values.
    if (part.is_object()) {
      // On a shared key the later source wins: {"a":1} followed by {"a":2,"b":3} gives
      // {"a":2,"b":3}.
      screen.update(part);
    }
  }
  return screen;
}

}  // namespace

std::string GameStateJson(engine::Runtime& runtime, StateLog& log) {
  const engine::Scene& scene = runtime.ActiveScene();
  MapManager* manager = ExistingInstance<MapManager>(scene);
  Json state;
  state["scene"] = scene.Name();
  state["frame"] = runtime.GetTime().FrameCount();
  state["time"] = runtime.GetTime().TimeSinceStart();
  // A static flag, so it can be read without a manager.
  state["busy"] = MapManager::_busy;
  state["monsterSkill"] = manager != nullptr && manager->monsterSkill;
  state["hero"] = manager != nullptr ? HeroJson(manager->GetHero()) : Json(nullptr);
  state["cards"] = manager != nullptr ? CardsJson(scene) : Json::array();
  state["run"] = RunJson(scene);
  state["couldDownHability"] =
      manager != nullptr ? manager->couldDownHability : MapManager::COULDOWNABILITY;
  state["couldDownAd"] = manager != nullptr ? manager->couldDownAd : 1;
  state["profile"] = ProfileJson();
  state["panels"] = PanelsJson(scene);
  // Taken after the members above are built, so that lines logged while reading them are included;
  // what the screen sources log next comes too late for this answer.
  state["log"] = log.Take();
  state["screen"] = ScreenJson(scene);
  // Lines the game logs are not always valid UTF-8; they are kept, not refused.
  return state.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace torchward
