#pragma once

// A run's board in the fixture's scene, laid out as the run screen lays it out: three by three
// template cards with the hero's in the middle, the registry, the dealer, the shift and the
// turn controller. The first frame runs the controller's set-up, which deals the board.
#include <memory>
#include <string>

#include "board/board_layout.h"
#include "board/card.h"
#include "board/card_repository.h"
#include "board/card_template.h"
#include "board/enemy.h"
#include "board/item.h"
#include "board/map_initializer_engine.h"
#include "board/map_manager.h"
#include "board/movement_engine.h"
#include "board/weapon.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "profile/user_settings_repository.h"
#include "support/game_fixture.h"

namespace torchward::testing {

class BoardScene {
 public:
  explicit BoardScene(GameFixture& game, bool tutorialDone = true) : game_(game) {
    // Written before the set-up frame below, which decides whether the board starts out busy: with
    // false, input stays blocked until a test lowers the flag.
    UserSettingsRepository::Instance().UserData.tutorialDone = tutorialDone;
    engine::Scene& scene = game.runtime.ActiveScene();
    scene.CreateNode("MapInitializerEngine").AddComponent<MapInitializerEngine>();
    scene.CreateNode("MovementEngine").AddComponent<MovementEngine>();
    engine::Node& map = scene.CreateNode("Map");
    for (int row = 0; row < BoardLayout::kRows; ++row) {
      for (int column = 0; column < BoardLayout::kColumns; ++column) {
        const BoardPosition position{static_cast<float>(row), static_cast<float>(column)};
        engine::Node& node = scene.Instantiate(CardTemplate(), map);
        node.SetWorldPosition(BoardLayout::WorldPoint(position));
        Card& card = *node.GetComponent<Card>();
        card.MapPosition = position;
        card.IsHeroCard = position == BoardLayout::kHeroStart;
      }
    }
    MovementEngine::Instance().SetScene(CardTemplate(), map);
    scene.CreateNode("CardRepository").AddComponent<CardRepository>();
    manager = &scene.CreateNode("MapManager").AddComponent<MapManager>();
    manager->habilityButton = &scene.CreateNode("habilityButton").AddComponent<engine::Button>();
    manager->couldDownText = &scene.CreateNode("couldDownText").AddComponent<engine::Label>("");
    // The button and label must already be assigned here, since this frame runs the controller for
    // the first time.
    game.Frame();
  }

  Card& At(int row, int column) const {
    Card* card = CardRepository::Instance().GetCardAtPoint(
        {static_cast<float>(row), static_cast<float>(column)});
    // A tapped card leaves the registry at once, so a place can be vacant in the middle of a walk.
    if (card == nullptr) {
      throw std::logic_error("no card at that place");
    }
    return *card;
  }

  void PutEnemy(int row, int column, const std::string& name, int health,
                const std::string& type = "Goblin") const {
    Card& card = At(row, column);
    // The old entity is dropped first, then the new one is bound to the card, and last its
    // ownership moves into the card.
    card.ResetCard();
    auto enemy = std::make_unique<Enemy>();
    enemy->Init(health, 0, name, "", type, card);
    card.Init(std::move(enemy));
  }
  void PutItem(int row, int column, const std::string& name, int value,
               const std::string& effect) const {
    Card& card = At(row, column);
    card.ResetCard();
    auto item = std::make_unique<Item>();
    item->Init(value, name, effect, "", card);
    card.Init(std::move(item));
  }
  void Empty(int row, int column) const { At(row, column).ResetCard(); }

  // The screen point of the card's centre.
  engine::Vec2 Point(int row, int column) const {
    const engine::Vec3 world =
        BoardLayout::WorldPoint({static_cast<float>(row), static_cast<float>(column)});
    return game_.runtime.GetCamera().WorldToScreen({world.x, world.y});
  }
  // A quick tap on the card's centre: down and up within one frame, then one more frame.
  void Tap(int row, int column) const {
    const engine::Vec2 screen = Point(row, column);
    game_.runtime.GetInput().TouchBegan(1, screen);
    game_.runtime.GetInput().TouchEnded(1, screen);
    game_.Frame();
    game_.Frame();
  }
  void Key(engine::Key key) const {
    game_.runtime.GetInput().PressKey(key);
    game_.Frame();
    game_.runtime.GetInput().ReleaseKey(key);
  }
  // Frames for that many seconds of game time.
  void Wait(double seconds) const {
    game_.runtime.StepFrames(static_cast<int>(seconds * 60 + 0.5));
  }

  MapManager* manager = nullptr;

 private:
  GameFixture& game_;
};

}  // namespace torchward::testing
