// The move preview works a move out on copies with the same rules the move then follows: over
// many random boards, with every hero, enemy, weapon and item of the shipped content, the
// preview of a neighbour equals what taking it does, and working it out changes nothing on the
// board, in the hero, the run's coins, either random source, the log or the data directory.
#include "combat/move_preview.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "board/card.h"
#include "board/enemy.h"
#include "board/hero.h"
#include "board/item.h"
#include "board/map_manager.h"
#include "board/weapon.h"
#include "combat/encounter_board.h"
#include "content/enemy_repository.h"
#include "content/hero_repository.h"
#include "content/item_repository.h"
#include "content/weapon_repository.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "profile/coin_manager.h"
#include "profile/user_settings_repository.h"

namespace torchward {
namespace {

using testing::EncounterBoard;

// Everything a preview could disturb, as text, so that a difference reads at once.
std::string Snapshot(EncounterBoard& board) {
  // The test compares this text from before and after a preview, so whatever isn't written here
  // could change unnoticed. New state that a preview might touch belongs in it.
  std::ostringstream out;
  const Hero& hero = board.hero();
  out << "hero " << hero.Name << " " << hero.Health << "/" << hero.MaxHealth << " weapon "
      << (hero.Weapon ? hero.Weapon->name + ":" + std::to_string(hero.Weapon->value) : "-")
      << " raged " << hero.isRaged << " immortal " << hero.isImmortal << " damaged "
      << hero.isDamaged << "\n";
  for (const Card* card : CardRepository::Instance().GetCards()) {
    out << card->MapPosition.x << "," << card->MapPosition.y << " "
        << static_cast<int>(card->GetEntity()) << " " << card->Name << " [" << card->HealthText()
        << "|" << card->DamageText() << "|" << card->ValueText() << "] " << card->GetSprite() << " "
        << card->GetWeaponSprite();
    // Enemy health is printed besides the card's texts, so a change to the enemy shows even if the
    // card has not been redrawn.
    if (const Enemy* enemy =
            card->GetEntity() == ActiveEntity::Enemy ? card->GetEnemy() : nullptr) {
      out << " enemy " << enemy->Health << "/" << enemy->MaxHealth << " " << enemy->isDamaged;
    }
    out << "\n";
  }
  out << "coins " << CoinManager::Instance().Coins << " busy " << MapManager::_busy << " skill "
      << board.manager->monsterSkill << "\n";
  // Printing a generator writes out its state. A single draw during the preview changes the text,
  // even if the drawn number was never used.
  out << "random " << engine::Runtime::Current().GetRandom() << "\n";
  out << "visual " << engine::Runtime::Current().VisualRandom() << "\n";
  out << "log " << board.game.log.Lines().size() << "\n";
  // Name, size and write time of each entry. The time catches a file that was saved again with the
  // same length.
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(board.game.dataDir.Path())) {
    std::ifstream file(entry.path(), std::ios::binary);
    out << "file " << entry.path().filename().string() << " "
        << std::string(std::istreambuf_iterator<char>(file), {}).size() << " "
        << entry.last_write_time().time_since_epoch().count() << "\n";
  }
  return out.str();
}

// A random board around the hero, drawn from the whole shipped content.
void DealRandomBoard(EncounterBoard& board, engine::Random& draw) {
  // Draws come from the generator passed in, not from the game's own. The same seed therefore
  // repeats the same choices in the same order, and adding a draw here changes the boards of every
  // seed.
  const auto& enemies = EnemyRepository::Instance().Enemies;
  const auto& items = ItemRepository::Instance().Items;
  const auto& weapons = WeaponRepository::Instance().Weapons;
  Hero& hero = board.hero();
  board.SetHeroHealth(draw.Range(1, hero.MaxHealth));
  hero.isRaged = draw.Range(0, 3) == 0;
  hero.isImmortal = draw.Range(0, 3) == 0;
  // Draws of 0 to 3 leave the hero without a usable weapon, which keeps bare-handed fights
  // frequent. Otherwise he gets a random weapon with a damage of 1 to 12 in place of the
  // catalogue's own.
  if (draw.Range(0, 9) < 4) {
    board.ArmHero("Sword", 0);
  } else {
    const auto& weapon =
        weapons[static_cast<std::size_t>(draw.Range(0, static_cast<int>(weapons.size()) - 1))];
    board.ArmHero(weapon->name, draw.Range(1, 12));
  }
  const BoardPosition heroAt = hero.MapPosition();
  for (int x = 0; x < 3; ++x) {
    for (int y = 0; y < 3; ++y) {
      // The hero's own card has to stay as it is. Resetting it or dealing onto it would take him
      // off the board.
      if (BoardPosition{static_cast<float>(x), static_cast<float>(y)} == heroAt) {
        continue;
      }
      Card& card = board.At(x, y);
      card.ResetCard();
      // One draw picks the kind: 0 to 4 an enemy, 5 and 6 an item, 7 and 8 a weapon. A 9 matches
      // no branch and leaves the card empty, so plain walks are covered too.
      const int kind = draw.Range(0, 9);
      if (kind < 5) {
        const auto& enemy =
            enemies[static_cast<std::size_t>(draw.Range(0, static_cast<int>(enemies.size()) - 1))];
        // Chests get 1 to 3 health and other enemies 1 to 14, a span in which the hero can win
        // some fights and lose others.
        board.board->PutEnemy(card, draw.Range(1, enemy->name == "Chest" ? 3 : 14), enemy->name,
                              enemy->typeEnemy);
      } else if (kind < 7) {
        const auto& item =
            items[static_cast<std::size_t>(draw.Range(0, static_cast<int>(items.size()) - 1))];
        board.board->PutItem(card, draw.Range(1, 9), item->name, item->effect);
      } else if (kind < 9) {
        const auto& weapon =
            weapons[static_cast<std::size_t>(draw.Range(0, static_cast<int>(weapons.size()) - 1))];
        board.board->PutWeapon(card, draw.Range(1, 12), weapon->name, weapon->effect,
                               weapon->soundPrefix);
      }
    }
  }
}

struct Step {
  engine::Key key;
  BoardPosition offset;
};
// Each offset must match where its key really moves the hero, x being the row and y the column. If
// they disagreed, the test would preview one card and then take another.
constexpr Step kSteps[] = {{engine::Key::kUp, {-1, 0}},
                           {engine::Key::kDown, {1, 0}},
                           {engine::Key::kLeft, {0, -1}},
                           {engine::Key::kRight, {0, 1}}};

// A weapon worn down to 0 damage counts as none, the form in which the preview reports the weapon
// after a move.
std::optional<std::string> WeaponInHand(const Hero& hero) {
  return hero.Weapon && hero.Damage() != 0 ? std::optional<std::string>(hero.Weapon->name)
                                           : std::nullopt;
}

// The run's coins and the wallet's together: a death banks the run's coins at once.
int CoinsOfThePlayer() {
  // Counting the run's coins alone would make a deadly move look like a loss, because they leave
  // the run for the wallet. The sum doesn't change when coins only move between the two.
  return CoinManager::Instance().Coins + UserSettingsRepository::Instance().UserData.coins;
}

class MovePreviewTruth : public ::testing::TestWithParam<std::string> {};

// Each round deals a board, previews one neighbour, checks that nothing changed, then makes the
// same move for real and compares every number. The parameter is the hero's name, so each hero
// plays all the boards.
TEST_P(MovePreviewTruth, EveryPreviewedMoveDoesWhatItsPreviewSaid) {
  constexpr int kBoards = 60;
  int fights = 0;
  for (int seed = 1; seed <= kBoards; ++seed) {
    EncounterBoard board(GetParam());
    // The seed follows from the loop counter, which the trace prints, so a failing board can be
    // dealt again from the message alone.
    engine::Random draw(static_cast<std::uint64_t>(seed) * 7919);
    DealRandomBoard(board, draw);
    const BoardPosition heroAt = board.hero().MapPosition();
    const Step& step = kSteps[draw.Range(0, 3)];
    Card* target = board.CardAt(static_cast<int>(heroAt.x + step.offset.x),
                                static_cast<int>(heroAt.y + step.offset.y));
    if (target == nullptr) {
      continue;  // the hero stands at the edge that way
    }
    SCOPED_TRACE("seed " + std::to_string(seed) + ", taking " + target->Name);

    // Taken after dealing and right before the preview, so that any difference can only be the
    // preview's doing.
    const std::string before = Snapshot(board);
    const std::optional<MoveOutcome> preview = PreviewMoveOnCopies(board.hero(), *target);
    ASSERT_TRUE(preview);
    EXPECT_EQ(Snapshot(board), before) << "the preview changed something";
    EXPECT_EQ(preview->pos, target->MapPosition);

    // The card's kind, the coins and the health are noted before the key press, since the move
    // itself changes them.
    const bool enemy = target->GetEntity() == ActiveEntity::Enemy;
    fights += enemy ? 1 : 0;
    const int coinsBefore = CoinsOfThePlayer();
    const int healthBefore = board.hero().Health;
    // Held from before the move, so its health can be read afterwards even if its card no longer
    // counts as an enemy.
    Enemy* fought = enemy ? target->GetEnemy() : nullptr;
    board.Press(step.key);
    // Walking onto a weapon can stop at a panel that asks which one to keep. The preview describes
    // the hero with the new weapon, so the test takes it before comparing.
    if (board.panelChooseWeapon->ActiveSelf()) {
      EXPECT_TRUE(preview->weaponChoice);
      board.flow->GrabWeapon();
    } else {
      EXPECT_FALSE(preview->weaponChoice);
    }
    const Hero& hero = board.hero();
    EXPECT_EQ(preview->healthAfter, hero.Health);
    EXPECT_EQ(preview->weaponAfter, WeaponInHand(hero));
    EXPECT_EQ(preview->damageAfter, hero.Damage());
    EXPECT_EQ(preview->coinsGained, CoinsOfThePlayer() - coinsBefore);
    // The preview reports healing as a net gain and never below 0: from 5 to 8 it is 3, from 8 to
    // 5 it is 0.
    EXPECT_EQ(preview->healingGained, std::max(0, hero.Health - healthBefore));
    EXPECT_EQ(preview->lethal, !hero.IsAlive());
    if (fought != nullptr) {
      EXPECT_EQ(preview->enemyHealthAfter, fought->Health);
    } else {
      EXPECT_EQ(preview->enemyHealthAfter, std::nullopt);
    }
  }
  // Guards against an empty success. If no dealt board led to a fight, the enemy comparisons above
  // would never have run.
  EXPECT_GT(fights, 0) << "the boards held no fight at all";
}

// GoogleTest asks for the parameters before any test runs, when no board exists yet. The local
// fixture has to stay alive while the hero list is read, and the names are copied so that they
// outlast it.
std::vector<std::string> HeroNames() {
  std::vector<std::string> names;
  testing::GameFixture game;
  for (const HeroRecord& hero : HeroRepository::Instance().Heroes) {
    names.push_back(hero->name);
  }
  return names;
}

INSTANTIATE_TEST_SUITE_P(EveryHero, MovePreviewTruth, ::testing::ValuesIn(HeroNames()),
                         [](const ::testing::TestParamInfo<std::string>& hero) {
                           // GoogleTest accepts only letters, digits and underscores in a test
                           // name, so "Death Knight" becomes "DeathKnight". Names must also be
                           // unique: two heroes that differ only in spaces or punctuation would
                           // clash.
                           std::string name;
                           for (const char c : hero.param) {
                             // The cast matters because isalnum is undefined for negative values,
                             // which a plain char can hold for letters outside ASCII.
                             if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
                               name += c;
                             }
                           }
                           return name;
                         });

}  // namespace
}  // namespace torchward

namespace torchward {
namespace {

// What may follow a fight beyond the hero's numbers, named by the preview as the encounter
// flow would have it happen: the reactions of hurt enemies, the last stands, the loot of
// chests and bosses. The minotaur lord's roar is a chance: the preview names it and draws
// nothing.
TEST(MovePreviewNotes, NameWhatFollowsTheFight) {
  // Each row is one fight between the hero at (1, 1) and an enemy on his right. A weapon damage of
  // 0 means that he fights bare-handed and pays with his health.
  const struct {
    const char* name;
    const char* hero;
    int heroHealth;
    const char* weapon;
    int damage;
    const char* enemy;
    const char* type;
    int enemyHealth;
    // Compared as a whole list, so a missing note, an extra one or a different order fails the
    // row.
    std::vector<std::string> notes;
    // Health once the reaction is counted. The wogol falls from 6 to 4 and heals back to 6, the
    // worm stays at 4, and the boss of 5 hit for 9 stops at 0. The chest goes from 2 to 1 in spite
    // of the blow of 9.
    int enemyHealthAfter;
    // Bare-handed, 4 health against a goblin of 5 leaves the goblin at 1 and kills the knight. It
    // is the only row that expects a death.
    bool lethal;
  } cases[] = {
      {"a hurt wogol heals",
       "Knight",
       10,
       "Sword",
       2,
       "Wogol",
       "Troll",
       6,
       {"healsToFull"},
       6,
       false},
      {"a hurt worm splits",
       "Knight",
       10,
       "Sword",
       2,
       "Worm demon",
       "Demon",
       6,
       {"splits"},
       4,
       false},
      {"a hurt lord may roar",
       "Knight",
       10,
       "Sword",
       2,
       "Lord minotaur",
       "Minotaur",
       6,
       {"mayRaiseSpikes"},
       4,
       false},
      {"a beaten boss leaves a chest or a weapon",
       "Knight",
       10,
       "Sword",
       9,
       "Orc Chieftain",
       "BossOrc",
       5,
       {"bossLoot"},
       0,
       false},
      {"a chest opens", "Knight", 10, "Sword", 9, "Chest", "Chest", 2, {"chestLoot"}, 1, false},
      {"the death knight's stand",
       "Death Knight",
       5,
       "Sword",
       0,
       "Goblin",
       "Goblin",
       2,
       {"vampires"},
       0,
       false},
      {"the angry man's fury",
       "Angry man",
       3,
       "Sword",
       0,
       "Goblin",
       "Goblin",
       2,
       {"lastStandFury"},
       0,
       false},
      {"a blow too many", "Knight", 4, "Sword", 0, "Goblin", "Goblin", 5, {}, 1, true},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    EncounterBoard board(each.hero);
    board.SetHeroHealth(each.heroHealth);
    board.ArmHero(each.weapon, each.damage);
    if (std::string(each.enemy) == "Chest") {
      // A chest has its own helper, which needs no name or type, so the row's type is not used for
      // it.
      board.PutChest(1, 2, each.enemyHealth);
    } else {
      board.PutEnemy(1, 2, each.enemyHealth, each.enemy, each.type);
    }
    std::ostringstream random;
    // The generator's state as text, compared again after the preview. A chance such as the lord's
    // roar must be named without being rolled, or looking at a move would change what happens
    // next.
    random << engine::Runtime::Current().GetRandom();
    const std::optional<MoveOutcome> outcome = PreviewMoveOnCopies(board.hero(), board.At(1, 2));
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->notes, each.notes);
    EXPECT_EQ(outcome->enemyHealthAfter, each.enemyHealthAfter);
    EXPECT_EQ(outcome->lethal, each.lethal);
    std::ostringstream after;
    after << engine::Runtime::Current().GetRandom();
    EXPECT_EQ(after.str(), random.str()) << "no draw, not even for a chance";
  }
}

// The two cases without an opponent. The hero's own card gives no outcome at all, while an empty
// card gives one that leaves health, damage and coins alone and has no enemy health, which is not
// the same as an enemy at 0.
TEST(MovePreviewNotes, TheHeroOwnCardHasNoPreviewAndAnEmptyCardIsAPlainWalk) {
  EncounterBoard board;
  EXPECT_EQ(PreviewMoveOnCopies(board.hero(), board.At(1, 1)), std::nullopt);
  const std::optional<MoveOutcome> walk = PreviewMoveOnCopies(board.hero(), board.At(0, 1));
  ASSERT_TRUE(walk);
  EXPECT_EQ(walk->healthAfter, board.hero().Health);
  EXPECT_EQ(walk->damageAfter, board.hero().Damage());
  EXPECT_EQ(walk->coinsGained, 0);
  EXPECT_FALSE(walk->lethal);
  EXPECT_EQ(walk->enemyHealthAfter, std::nullopt);
  EXPECT_TRUE(walk->notes.empty());
}

}  // namespace
}  // namespace torchward
