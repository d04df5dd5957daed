// Many seeded runs of every hero on the real "Game" screen, played through the driver by a
// small bot: it walks into a random neighbour, takes every weapon it is offered and uses the
// ability once it is ready and the hero is hurt or unarmed, on a free board or mid-turn. Whenever
// the board takes input again it must hold nine cards on nine different slots, one of them the
// hero's, and no turn may hold the board for ever. A timer of an ability or a chest that let go
// of a later turn halfway would let two walks run at once and leave a gap in the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "board/board_layout.h"
#include "board/card.h"
#include "board/card_repository.h"
#include "board/enemy.h"
#include "board/hero.h"
#include "board/map_manager.h"
#include "combat/encounter_flow.h"
#include "driver/driver_test_support.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui/button.h"

namespace torchward {
namespace {

constexpr int kSeedsPerHero = 15;
constexpr int kFramesPerRun = 60 * 60;
// Far longer than any road of a turn (a chest's loot takes 1.2 s; the bot answers the weapon
// choice at once).
constexpr int kLongestHoldFrames = 10 * 60;

// What is wrong with a board that takes input, or nothing.
std::string BoardFault(MapManager& manager) {
  const std::vector<Card*>& cards = CardRepository::Instance().GetCards();
  std::ostringstream fault;
  if (cards.size() != static_cast<std::size_t>(BoardLayout::kRows * BoardLayout::kColumns)) {
    fault << cards.size() << " cards;";
  }
  std::set<std::pair<int, int>> slots;
  int heroes = 0;
  for (const Card* card : cards) {
    const auto row = static_cast<int>(card->MapPosition.x);
    const auto column = static_cast<int>(card->MapPosition.y);
    const bool onBoard =
        row >= 0 && row < BoardLayout::kRows && column >= 0 && column < BoardLayout::kColumns &&
        card->MapPosition == BoardPosition{static_cast<float>(row), static_cast<float>(column)};
    if (!onBoard || !slots.insert({row, column}).second) {
      fault << " a card off its slot or on a taken one at (" << card->MapPosition.x << ","
            << card->MapPosition.y << ");";
    }
    if (card->GetEntity() == ActiveEntity::Hero) {
      ++heroes;
    }
  }
  const Card* heroCard = manager.GetHero().GetCard();
  if (heroes != 1 || heroCard == nullptr ||
      std::find(cards.begin(), cards.end(), heroCard) == cards.end()) {
    fault << " the hero's card is not on the board once;";
  }
  return fault.str();
}

// The bot's rough guess that a fight leaves the hero standing.
bool Beats(const Hero& hero, const Enemy& enemy) {
  return hero.Damage() >= enemy.Health || hero.Health > enemy.Health;
}

class AbilityBotRunsTest : public testing::DriverFixture,
                           public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    RegisterRunScenes();
    Run("profile tutorialDone true");
    Run(std::string("profile currentHero ") + GetParam());
  }

  bool InRun() { return game.runtime.ActiveScene().Name() == "Game"; }

  bool WeaponChoiceShown() {
    const auto* flow = game.runtime.ActiveScene().FindComponent<EncounterFlow>();
    return flow != nullptr && flow->panelChooseWeapon != nullptr &&
           flow->panelChooseWeapon->ActiveInHierarchy();
  }

  // The ability is ready and the hero is hurt or unarmed; the HUD's button is pressed in the
  // middle of a turn as readily as on a free board.
  static bool AbilityWanted(MapManager& manager) {
    const Hero& hero = manager.GetHero();
    return manager.couldDownHability == 0 && manager.habilityButton->Interactable() &&
           (hero.Health < hero.MaxHealth || hero.Damage() == 0);
  }

  // A tap on a random neighbour of the hero, one the hero likely survives if there is one.
  void TapANeighbour(MapManager& manager, std::mt19937& choices) {
    const Hero& hero = manager.GetHero();
    const BoardPosition at = hero.MapPosition();
    std::vector<std::pair<int, int>> neighbours;
    std::vector<std::pair<int, int>> safe;
    for (const auto& [dx, dy] :
         {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
      const int row = static_cast<int>(at.x) + dx;
      const int column = static_cast<int>(at.y) + dy;
      const Card* card = CardRepository::Instance().GetCardAtPoint(
          {static_cast<float>(row), static_cast<float>(column)});
      if (card == nullptr) {
        continue;
      }
      neighbours.emplace_back(row, column);
      if (const Enemy* enemy = card->GetEnemy(); enemy == nullptr || Beats(hero, *enemy)) {
        safe.emplace_back(row, column);
      }
    }
    const std::vector<std::pair<int, int>>& from = safe.empty() ? neighbours : safe;
    if (from.empty()) {
      Run("frames 1");
      return;
    }
    const auto& [row, column] =
        from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(choices)];
    Run("tap " + std::to_string(row) + " " + std::to_string(column));
  }

  // Plays one seeded run to the hero's death or the frame budget; the first fault, or nothing.
  std::string PlayRun(std::uint64_t seed) {
    game.runtime.GetRandom().Seed(seed);
    std::mt19937 choices(static_cast<std::mt19937::result_type>(seed));
    Run("scene Game");
    Run("frames 1");
    int heldFrames = 0;
    for (int frame = 0; frame < kFramesPerRun && InRun(); ++frame) {
      MapManager& manager = MapManager::Instance();
      if (!manager.GetHero().IsAlive()) {
        return {};
      }
      const bool free = !MapManager::_busy && !manager.monsterSkill;
      heldFrames = free ? 0 : heldFrames + 1;
      const std::string when = " after " + std::to_string(frame) + " frames";
      if (heldFrames > kLongestHoldFrames) {
        return "the board stayed busy for ever" + when;
      }
      if (free) {
        if (std::string fault = BoardFault(manager); !fault.empty()) {
          return "a free board with" + fault + when;
        }
      }
      if (WeaponChoiceShown()) {
        Run("press GrabWeapon");
        Run("frames 1");
      } else if (AbilityWanted(manager)) {
        Run("press habilityButton");
        Run("press useAbility");
        Run("frames 1");
      } else if (free) {
        TapANeighbour(manager, choices);
      } else {
        Run("frames 1");
      }
    }
    return {};
  }
};

TEST_P(AbilityBotRunsTest, TheBoardIsWholeWheneverItTakesInput) {
  for (std::uint64_t seed = 1000; seed < 1000 + kSeedsPerHero; ++seed) {
    EXPECT_EQ(PlayRun(seed), "") << "seed " << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryHero, AbilityBotRunsTest,
                         ::testing::Values("Knight", "HalfOrc", "Wizard", "Rogue", "Necromancer",
                                           "Death Knight", "Angry man", "Moradin", "Zumbi",
                                           "Ducky Duck", "Bloody Clown", "Lord Shrekio",
                                           "Hungry Hofman"),
                         [](const ::testing::TestParamInfo<const char*>& hero) {
                           std::string name = hero.param;
                           std::erase(name, ' ');
                           return name;
                         });

}  // namespace
}  // namespace torchward
