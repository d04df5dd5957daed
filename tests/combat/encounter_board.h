#pragma once

// A run under way on the real three by three board: the game's profile holder and catalogues
// behind it (the shipped content), the turn controller with the encounter flow and the hero
// abilities beside it, the HUD's ability button and cooldown label, the weapon choice panel,
// the ability panel, a rewarded-video service the test makes ready or not, and a "GameOver"
// screen to end on. The turn controller's own set-up deals the board and binds the profile's
// current hero to the middle card; then every other card is emptied for the test to fill.
// Input goes in through the arrow keys, and time passes in frames of 1/60 s.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/card.h"
#include "board/enemy.h"
#include "board/hero.h"
#include "board/item.h"
#include "board/map_manager.h"
#include "board/weapon.h"
#include "combat/board_test_support.h"
#include "combat/encounter_flow.h"
#include "combat/hero_abilities.h"
#include "content/enemy_repository.h"
#include "content/weapon_repository.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "profile/coin_manager.h"
#include "profile/user_settings_repository.h"
#include "services/rewarded_video_service.h"
#include "support/game_fixture.h"

namespace torchward::testing {

// One frame of the fixed step the tests advance by.
inline constexpr double kFrame = 1.0 / 60;

// A video service whose readiness the test sets; it counts the videos it was asked to show.
class FakeVideos final : public RewardedVideoService {
 public:
  void Initialize(const std::string&, bool) override {}
  bool IsReady(const std::string& placement) const override {
    return ready && placement == "rewardedVideo";
  }
  bool IsReady() const override { return false; }
  void Show(const std::string&, ShowCallback) override { ++shown; }
  void Show(ShowCallback) override { ++shown; }

  bool ready = false;
  int shown = 0;
};

class EncounterBoard {
 public:
  // The enemies with reactions are unlocked besides a fresh profile's.
  explicit EncounterBoard(const std::string& heroName = "Knight", int wizardUpgrades = 0) {
    game.runtime.Scenes().Register("GameOver", [](engine::Scene&) {});
    game.runtime.Services().Provide<RewardedVideoService>(videos);
    PrepareProfile(heroName, wizardUpgrades);
    board.emplace();
    BuildController();
    game.Frame();  // the turn controller's set-up deals the board
    for (int x = 0; x < 3; ++x) {
      for (int y = 0; y < 3; ++y) {
        if (!(x == 1 && y == 1)) {
          At(x, y).ResetCard();
        }
      }
    }
  }

  Hero& hero() { return manager->GetHero(); }
  // The card at a board position now (cards move and are made anew when the hero walks).
  Card& At(int x, int y) {
    Card* card = CardAt(x, y);
    if (card == nullptr) {
      throw std::out_of_range("no card at " + std::to_string(x) + "," + std::to_string(y));
    }
    return *card;
  }
  Card* CardAt(int x, int y) {
    return CardRepository::Instance().GetCardAtPoint(
        {static_cast<float>(x), static_cast<float>(y)});
  }

  Enemy& PutEnemy(int x, int y, int health, const std::string& name,
                  const std::string& typeEnemy = "Goblin") {
    At(x, y).ResetCard();
    return board->PutEnemy(At(x, y), health, name, typeEnemy);
  }
  Enemy& PutChest(int x, int y, int health = 1) { return PutEnemy(x, y, health, "Chest", "Chest"); }
  Item& PutItem(int x, int y, int value, const std::string& name, const std::string& effect) {
    At(x, y).ResetCard();
    return board->PutItem(At(x, y), value, name, effect);
  }
  Weapon& PutWeapon(int x, int y, int damage, const std::string& name,
                    const std::string& sprite = "Sprites/Weapons/axe") {
    Card& card = At(x, y);
    card.ResetCard();
    auto weapon = std::make_unique<Weapon>();
    weapon->Init(damage, name, "", sprite, "axe", card);
    Weapon& placed = *weapon;
    card.Init(std::move(weapon));
    return placed;
  }

  void SetHeroHealth(int health, std::optional<int> maxHealth = std::nullopt) {
    if (maxHealth) {
      hero().MaxHealth = *maxHealth;
    }
    hero().Health = health;
    if (Card* card = hero().GetCard()) {
      card->SetHealth(health);
    }
  }
  // The catalogue's weapon of that name with its damage set; damage 0 leaves the hero unarmed.
  void ArmHero(const std::string& name, int damage) {
    if (damage == 0) {
      hero().RemoveWeapon();
      return;
    }
    WeaponData weapon = WeaponRepository::Instance().GetWeapon(name);
    weapon.value = damage;
    hero().AddWeapon(weapon);
  }

  // One frame with the key pressed.
  void Press(engine::Key key) {
    game.runtime.GetInput().PressKey(key);
    game.Frame();
    game.runtime.GetInput().ReleaseKey(key);
  }
  void Seconds(double seconds) {
    game.runtime.StepFrames(static_cast<int>(std::lround(seconds * 60)));
  }
  // Steps frames until the condition holds and returns the game time that took; infinity when
  // it does not hold within the limit.
  double SecondsUntil(const std::function<bool()>& condition, double limit = 5) {
    const double start = game.runtime.GetTime().TimeSinceStart();
    for (int frame = 0; frame < static_cast<int>(limit * 60); ++frame) {
      if (condition()) {
        return game.runtime.GetTime().TimeSinceStart() - start;
      }
      game.Frame();
    }
    return condition() ? game.runtime.GetTime().TimeSinceStart() - start
                       : std::numeric_limits<double>::infinity();
  }
  // The time, from now, until the busy flag drops.
  double SecondsUntilFree(double limit = 5) {
    return SecondsUntil([] { return !MapManager::_busy; }, limit);
  }

  GameFixture game;
  std::optional<TestBoard> board;
  std::shared_ptr<FakeVideos> videos = std::make_shared<FakeVideos>();
  MapManager* manager = nullptr;
  EncounterFlow* flow = nullptr;
  HeroAbilities* abilities = nullptr;
  engine::Node* panelChooseWeapon = nullptr;
  engine::Image* weaponImage1 = nullptr;
  engine::Image* weaponImage2 = nullptr;
  engine::Label* weaponDamage1 = nullptr;
  engine::Label* weaponDamage2 = nullptr;

 private:
  void PrepareProfile(const std::string& heroName, int wizardUpgrades) {
    UserSettingsRepository& holder = UserSettingsRepository::Instance();
    UserData& profile = holder.UserData;
    profile.tutorialDone = true;
    profile.currentHero = heroName;
    for (const char* name : {"Worm demon", "Wogol", "Lord minotaur"}) {
      profile.enemiesBought.push_back(name);
    }
    profile.heroUpgrades.push_back({"Wizard", wizardUpgrades});
    holder.Save();
    holder.FillDataRepositories();
  }

  void BuildController() {
    engine::Scene& scene = game.runtime.ActiveScene();
    engine::Node& controller = scene.CreateNode("MapManager");
    manager = &controller.AddComponent<MapManager>();
    flow = &controller.AddComponent<EncounterFlow>();
    abilities = &controller.AddComponent<HeroAbilities>();

    engine::Node& button = scene.CreateNode("habilityButton");
    manager->habilityButton = &button.AddComponent<engine::Button>();
    manager->couldDownText =
        &scene.CreateNode("couldDownText", &button).AddComponent<engine::Label>();

    panelChooseWeapon = &scene.CreateNode("panelChooseWeapon");
    weaponImage1 =
        &scene.CreateNode("weaponImage1", panelChooseWeapon).AddComponent<engine::Image>();
    weaponImage2 =
        &scene.CreateNode("weaponImage2", panelChooseWeapon).AddComponent<engine::Image>();
    weaponDamage1 =
        &scene.CreateNode("weaponDamage1", panelChooseWeapon).AddComponent<engine::Label>();
    weaponDamage2 =
        &scene.CreateNode("weaponDamage2", panelChooseWeapon).AddComponent<engine::Label>();
    panelChooseWeapon->SetActive(false);
    flow->panelChooseWeapon = panelChooseWeapon;
    flow->weaponImage1 = weaponImage1;
    flow->weaponImage2 = weaponImage2;
    flow->weaponDamage1 = weaponDamage1;
    flow->weaponDamage2 = weaponDamage2;

    engine::Node& panel = scene.CreateNode("abilityPanel");
    abilities->abilityPanel = &panel;
    abilities->useAbility = &scene.CreateNode("useAbility", &panel);
    abilities->buttonVideo = &scene.CreateNode("buttonVideo", &panel);
    panel.SetActive(false);
  }
};

// A seed for the game's random source whose first draw from 0 to 99 is one the test wants.
inline std::uint64_t SeedWhoseFirstRoll(const std::function<bool(int)>& wanted) {
  for (std::uint64_t seed = 1;; ++seed) {
    engine::Random probe(seed);
    if (wanted(probe.Range(0, 99))) {
      return seed;
    }
  }
}

// What a card holds, as one word, for readable expectations: the kind, and the name.
inline std::string Holds(const Card& card) {
  switch (card.GetEntity()) {
    case ActiveEntity::None:
      return "nothing";
    case ActiveEntity::Hero:
      return "hero";
    default:
      return card.Name;
  }
}

}  // namespace torchward::testing
