#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "board/active_entity.h"
#include "content/weapon_data.h"

namespace torchward {

// A run in progress as the game keeps it on disk between two sessions: every card of the
// registry in registry order, the hero, the run's counters and the random source's state, so
// that a run restored from it looks the same and deals what it would have dealt. Plain data;
// the run screen takes it from the board and puts it back.

struct EnemySnapshot {
  std::int32_t health = 0;
  std::int32_t maxHealth = 0;
  std::string name;
  std::int32_t tier = 0;
  std::string typeEnemy;
  std::string sprite;
  bool operator==(const EnemySnapshot&) const = default;
};

struct ItemSnapshot {
  std::int32_t value = 0;
  std::string name;
  std::string effect;
  std::string sprite;
  bool operator==(const ItemSnapshot&) const = default;
};

struct WeaponSnapshot {
  std::int32_t damage = 0;
  std::string name;
  std::string effect;
  std::string sprite;
  std::string soundPrefix;
  bool operator==(const WeaponSnapshot&) const = default;
};

struct CardSnapshot {
  int row = 0;
  int column = 0;
  ActiveEntity kind = ActiveEntity::None;
  bool isHeroCard = false;
  // What the card shows, which need not be what it holds (a chest shows itself opened).
  std::string name;
  std::optional<std::int32_t> damage;
  std::optional<std::int32_t> value;
  std::optional<std::int32_t> health;
  std::optional<std::int32_t> maxHealth;
  std::string sprite;
  std::string weaponSprite;
  bool idle = false;
  // The held entity: exactly the one of the card's kind (none for the hero's and empty cards).
  std::optional<EnemySnapshot> enemy;
  std::optional<ItemSnapshot> item;
  std::optional<WeaponSnapshot> weapon;
  bool operator==(const CardSnapshot&) const = default;
};

struct HeroSnapshot {
  std::string sprite;
  std::int32_t health = 0;
  std::int32_t maxHealth = 0;
  std::string name;
  bool isDamaged = false;
  std::optional<WeaponData> weapon;
  std::string effect;
  bool isRaged = false;
  bool isImmortal = false;
  bool operator==(const HeroSnapshot&) const = default;
};

struct RunSnapshot {
  // In registry order; the hero sits on the one card of kind Hero.
  std::vector<CardSnapshot> cards;
  HeroSnapshot hero;
  std::int32_t couldDownHability = 0;
  std::int32_t couldDownAd = 0;
  std::int32_t coins = 0;
  std::int32_t gems = 0;
  // Turns the hero has taken in this run.
  std::int32_t turns = 0;
  // What engine::Random writes of its state.
  std::string randomState;
  bool operator==(const RunSnapshot&) const = default;
};

// Why a saved run's text was refused: the member at fault and what is wrong with it.
class RunSnapshotError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string RunSnapshotToJson(const RunSnapshot& snapshot);

// Writes the text of the runs of one game, one after another, as RunSnapshotToJson does, but
// writes again only the cards that changed since the last run it wrote: a turn changes a few
// cards of the board, and the others' text is kept from the last save.
class RunSnapshotWriter {
 public:
  std::string Write(const RunSnapshot& snapshot);

 private:
  struct WrittenCard {
    CardSnapshot card;
    std::string text;
  };
  struct WrittenHero {
    HeroSnapshot hero;
    std::string text;
  };
  // By place in the registry, as last written.
  std::vector<WrittenCard> cards_;
  std::optional<WrittenHero> hero_;
};

// Throws RunSnapshotError, naming the member at fault, when RunSnapshotFromJson would refuse the
// text RunSnapshotToJson makes of `snapshot` (a card off the board or two on one place, an entity
// that is not the card's kind, not exactly one hero card, a dead hero, a counter below 0, a
// random state that does not read): the same verdict without writing and reading the text.
void CheckRunSnapshot(const RunSnapshot& snapshot);

// Reads what RunSnapshotToJson wrote. Any text is safe to give: one that is not a whole run of
// this board (a member missing or of the wrong type, a number out of range, a card off the
// board or two on one place, an entity that is not the card's kind, not exactly one hero card,
// a random state that does not read) throws RunSnapshotError.
RunSnapshot RunSnapshotFromJson(std::string_view text);

}  // namespace torchward
