// A saved run's text: every kind of card, the hero with and without a weapon and the counters
// come back as they went, and a text that is not a whole run of this board is refused with the
// member at fault named.
#include "board/run_snapshot.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/random.h"

namespace torchward {
namespace {

using Json = nlohmann::json;

// Gives the text form of a generator seeded with seed after draws calls of Range(0, 99). A test
// that wants to reach the same state must repeat the same calls, range included.
std::string StateOf(std::uint64_t seed, int draws) {
  engine::Random random(seed);
  for (int i = 0; i < draws; ++i) {
    random.Range(0, 99);
  }
  std::ostringstream text;
  text << random;
  return text.str();
}

// Sets the place and the kind alone; the remaining members keep their defaults, so callers fill in
// whatever the kind needs.
CardSnapshot At(int row, int column, ActiveEntity kind) {
  CardSnapshot card;
  card.row = row;
  card.column = column;
  card.kind = kind;
  return card;
}

// A board with one card of every kind, and empty ones around them.
RunSnapshot EveryKind() {
  // The order of the cards is part of the contract, since the cases below address them by index: 0
  // chest, 1 spikes, 2 axe, 3 hero, then the empty ones, 4 at (1,0), 5 at (1,1), 6 at (2,0), 7 at
  // (2,1) and 8 at (2,2).
  RunSnapshot run;
  CardSnapshot chest = At(0, 0, ActiveEntity::Enemy);
  chest.name = "Chest";
  chest.health = 1;
  chest.maxHealth = 3;
  chest.sprite = "Sprites/chest_open";
  chest.idle = true;
  // The enemy part has to exist before its members are set through the arrow. An Enemy card
  // without it is refused, as EnemyCardWithoutEnemy shows.
  chest.enemy = EnemySnapshot();
  chest.enemy->health = 1;
  chest.enemy->maxHealth = 3;
  chest.enemy->name = "Chest";
  chest.enemy->typeEnemy = "Chest";
  chest.enemy->sprite = "Sprites/Enemies/chest";
  run.cards.push_back(chest);

  CardSnapshot spikes = At(0, 1, ActiveEntity::Item);
  spikes.name = "Spikes";
  spikes.value = 4;
  spikes.sprite = "Sprites/Items/spikes";
  spikes.item = ItemSnapshot();
  spikes.item->value = 4;
  spikes.item->name = "Spikes";
  spikes.item->effect = "Spikes";
  spikes.item->sprite = "Sprites/Items/spikes";
  run.cards.push_back(spikes);

  CardSnapshot axe = At(0, 2, ActiveEntity::Weapon);
  axe.name = "Axe";
  axe.value = 7;
  axe.sprite = "Sprites/Weapons/axe";
  axe.weapon = WeaponSnapshot();
  axe.weapon->damage = 7;
  axe.weapon->name = "Axe";
  axe.weapon->sprite = "Sprites/Weapons/axe";
  axe.weapon->soundPrefix = "axe";
  run.cards.push_back(axe);

  // The hero's card carries what its face shows and no part of its own for the hero, whose state
  // goes into run.hero. Health 9 and the sword's sprite agree in both places.
  CardSnapshot hero = At(1, 2, ActiveEntity::Hero);
  hero.isHeroCard = true;
  hero.name = "Knight";
  hero.damage = 3;
  hero.health = 9;
  hero.sprite = "Sprites/Heroes/knight";
  hero.weaponSprite = "Sprites/Weapons/sword";
  hero.idle = true;
  run.cards.push_back(hero);

  // These five places complete the 3 by 3 board; a missing or doubled place would make the run
  // invalid.
  for (const auto& [row, column] : {std::pair{1, 0}, {1, 1}, {2, 0}, {2, 1}, {2, 2}}) {
    run.cards.push_back(At(row, column, ActiveEntity::None));
    run.cards.back().idle = true;
  }
  WeaponData sword;
  sword.name = "Sword";
  sword.value = 3;
  sword.valueDeviance = {-1, 2};
  sword.effect = "Bleed";
  sword.rarity = 1;
  sword.sprite = "Sprites/Weapons/sword";
  sword.soundPrefix = "sword";
  // The quotes inside the text make the round trip depend on correct JSON escaping.
  sword.description = "Sharp, \"very\" sharp";
  sword.price = 40;
  run.hero.sprite = "Sprites/Heroes/knight";
  run.hero.health = 9;
  run.hero.maxHealth = 12;
  run.hero.name = "Knight";
  run.hero.isDamaged = true;
  run.hero.weapon = sword;
  run.hero.effect = "Armor";
  run.hero.isRaged = true;
  run.couldDownHability = 4;
  // Zero is the lowest cooldown that must still be accepted; the broken cases go below it.
  run.couldDownAd = 0;
  run.coins = 137;
  run.gems = 2;
  run.turns = 23;
  // TheRandomStateDrawsOnWhereItStopped rebuilds this state by hand, so seed 99 and the 17 draws
  // must match there.
  run.randomState = StateOf(99, 17);
  return run;
}

TEST(RunSnapshot, EveryKindOfCardComesBackAsItWent) {
  const RunSnapshot run = EveryKind();
  const RunSnapshot back = RunSnapshotFromJson(RunSnapshotToJson(run));
  // Stops the test on a wrong count, as the loop below indexes back.cards by the size of
  // run.cards.
  ASSERT_EQ(back.cards.size(), run.cards.size());
  // Comparing card by card first makes a failure name the card and its kind; the whole-run
  // comparison at the end covers the counters too.
  for (std::size_t i = 0; i < run.cards.size(); ++i) {
    EXPECT_EQ(back.cards[i], run.cards[i])
        << "card " << i << ", a " << ActiveEntityName(run.cards[i].kind);
  }
  EXPECT_EQ(back.hero, run.hero);
  EXPECT_EQ(back, run);
}

TEST(RunSnapshot, AnUnarmedHeroAndEmptyNumbersComeBackAsNone) {
  RunSnapshot run = EveryKind();
  run.hero.weapon.reset();
  // Card 3 is the hero's. An absent number has to come back absent, not as 0.
  run.cards[3].damage.reset();
  run.cards[3].weaponSprite.clear();
  const RunSnapshot back = RunSnapshotFromJson(RunSnapshotToJson(run));
  EXPECT_FALSE(back.hero.weapon.has_value());
  EXPECT_FALSE(back.cards[3].damage.has_value());
  EXPECT_EQ(back, run);
}

// The runs of one game as a writer meets them, turn after turn.
std::vector<RunSnapshot> TurnsOfOneGame() {
  // Seven runs, each picked to tempt a writer that reuses earlier output: a changed number, no
  // change, swapped places, a replaced card, a lost weapon and finally the first run again.
  std::vector<RunSnapshot> runs = {EveryKind()};
  RunSnapshot run = EveryKind();
  // The chest drops from 1 to 0, and the card's own number is kept equal to its enemy's.
  run.cards[0].enemy->health -= 1;
  run.cards[0].health = run.cards[0].enemy->health;
  runs.push_back(run);
  runs.push_back(run);  // a turn that changed no card
  // Cards 4 and 8 trade (1,0) and (2,2) but keep their positions in the vector, so place and index
  // no longer go together.
  std::swap(run.cards[4].row, run.cards[8].row);
  std::swap(run.cards[4].column, run.cards[8].column);
  run.hero.name = "Knight \"the\" Bold";
  run.randomState = StateOf(99, 30);
  runs.push_back(run);
  // Copied before the overwrite, because the place (0,2) is still needed: the card taken from
  // index 6 brings (2,0) along, and two cards on one place would be refused on reading.
  const CardSnapshot dealtOver = run.cards[2];
  run.cards[2] = run.cards[6];
  run.cards[2].row = dealtOver.row;
  run.cards[2].column = dealtOver.column;
  runs.push_back(run);
  run.hero.weapon.reset();
  run.hero.health -= 1;
  runs.push_back(run);
  // Back to the starting run, so anything left over from the unarmed hero or the replaced card
  // would show.
  runs.push_back(EveryKind());
  return runs;
}

TEST(RunSnapshotWriter, WritesEachRunAsAFreshWriterWouldWhateverItWroteBefore) {
  // One writer lives through the whole loop, while the expected text comes from a temporary one
  // that has written nothing before.
  RunSnapshotWriter writer;
  const std::vector<RunSnapshot> runs = TurnsOfOneGame();
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const std::string text = writer.Write(runs[i]);
    EXPECT_EQ(text, RunSnapshotWriter().Write(runs[i])) << "run " << i;
    EXPECT_EQ(RunSnapshotFromJson(text), runs[i]) << "run " << i;
    // ordered_json keeps the members in the order they were read, where the plain type would sort
    // them by key; dump(1) indents by one space per level. The text must match byte for byte.
    EXPECT_EQ(nlohmann::ordered_json::parse(text).dump(1), text)
        << "run " << i << ": the text is the library's own pretty form";
  }
}

TEST(RunSnapshot, TheRandomStateDrawsOnWhereItStopped) {
  const RunSnapshot back = RunSnapshotFromJson(RunSnapshotToJson(EveryKind()));
  // Seed 0 is a placeholder that the extraction on the next line replaces with the saved state.
  engine::Random restored(0);
  std::istringstream(back.randomState) >> restored;
  engine::Random original(99);
  for (int i = 0; i < 17; ++i) {
    original.Range(0, 99);
  }
  EXPECT_EQ(restored, original);
  // Equal states should also draw alike, so five further numbers are compared, over a wider range
  // than the one used to reach the state.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(restored.Range(0, 1'000'000), original.Range(0, 1'000'000));
  }
}

// One way to spoil a valid run's text. The name becomes the gtest case name, so it must be unique
// and made of letters and digits.
struct Damage {
  const char* name;
  // Edits the parsed JSON in place, which allows faults a RunSnapshot could not hold, such as text
  // in place of a number or a missing member.
  std::function<void(Json&)> harm;
  // A piece of the refusal's text: the member at fault.
  const char* named;
};

class DamagedRunSnapshot : public ::testing::TestWithParam<Damage> {};

// Starts from a valid text so that the harm is the sole fault. FAIL returns from the test rather
// than throwing, and an exception of another type is not caught here and fails the test as well.
TEST_P(DamagedRunSnapshot, IsRefusedNamingTheMemberAtFault) {
  Json json = Json::parse(RunSnapshotToJson(EveryKind()));
  GetParam().harm(json);
  try {
    RunSnapshotFromJson(json.dump());
    FAIL() << GetParam().name << " was read";
  } catch (const RunSnapshotError& error) {
    EXPECT_NE(std::string(error.what()).find(GetParam().named), std::string::npos) << error.what();
  }
}

// The last argument names the cases after Damage::name. NumberPast32Bits uses 2^32, which would
// turn into a valid 0 if it were cut to 32 bits, so the range must be checked before narrowing.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedRunSnapshot,
    ::testing::Values(
        Damage{"AnotherVersion", [](Json& j) { j["version"] = 2; }, "version"},
        Damage{"EightCards", [](Json& j) { j["cards"].erase(8); }, "cards"},
        Damage{"CardOffTheBoard",
               [](Json& j) {
                 // Rows and columns run from 0 to 2, so 3 is the first row past the edge.
                 j["cards"][4]["pos"] = {3, 0};
               },
               "cards[4].pos"},
        Damage{"NegativePlace",
               [](Json& j) {
                 j["cards"][4]["pos"] = {-1, 0};
               },
               "cards[4].pos"},
        Damage{"TwoCardsOnOnePlace",
               [](Json& j) {
                 // Card 5 moves from (1,1) onto (1,0), where card 4 already lies; the later of the
                 // two is the one named.
                 j["cards"][5]["pos"] = {1, 0};
               },
               "cards[5]"},
        Damage{"EnemyCardWithoutEnemy", [](Json& j) { j["cards"][0].erase("enemy"); },
               "cards[0].enemy"},
        Damage{"ItemCardHoldingAWeapon",
               [](Json& j) { j["cards"][1]["weapon"] = j["cards"][2]["weapon"]; },
               "cards[1].weapon"},
        Damage{"NoHeroCard",
               [](Json& j) {
                 // Kind and flag change together, leaving a consistent empty card, so the fault is
                 // the count of hero cards. Changing the kind alone is the next case and blames
                 // the card itself.
                 j["cards"][3]["kind"] = "None";
                 j["cards"][3]["isHeroCard"] = false;
               },
               "hero cards"},
        Damage{"HeroCardHoldingNoHero", [](Json& j) { j["cards"][3]["kind"] = "None"; },
               "cards[3]"},
        Damage{"UnknownKind", [](Json& j) { j["cards"][6]["kind"] = "Dragon"; }, "cards[6].kind"},
        Damage{"HealthAsText", [](Json& j) { j["cards"][0]["enemy"]["health"] = "4"; },
               "cards[0].enemy.health"},
        Damage{"NumberPast32Bits", [](Json& j) { j["coins"] = 4'294'967'296LL; }, "coins"},
        Damage{"FractionalNumber", [](Json& j) { j["turns"] = 2.5; }, "turns"},
        Damage{"NegativeCooldown", [](Json& j) { j["couldDownHability"] = -1; },
               "couldDownHability"},
        Damage{"DeadHero", [](Json& j) { j["hero"]["health"] = 0; }, "hero.health"},
        Damage{"DevianceOfText", [](Json& j) { j["hero"]["weapon"]["valueDeviance"] = {"a"}; },
               "hero.weapon.valueDeviance"},
        Damage{"MissingCounter", [](Json& j) { j.erase("couldDownAd"); }, "couldDownAd"},
        Damage{"RandomStateCutShort",
               [](Json& j) {
                 // Half of the state is still a string of the right JSON type, so the refusal has
                 // to come from reading it as a generator state.
                 std::string state = j["random"];
                 j["random"] = state.substr(0, state.size() / 2);
               },
               "random"},
        Damage{"RandomStateWithWordsAfter",
               [](Json& j) { j["random"] = j["random"].get<std::string>() + " extra"; }, "random"},
        Damage{"HeroAsAList", [](Json& j) { j["hero"] = Json::array(); }, "hero"}),
    [](const ::testing::TestParamInfo<Damage>& param) { return std::string(param.param.name); });

// A run broken before it is written: the check refuses what the text would be refused for, so a
// save that passes it always reads back.
struct BrokenRun {
  const char* name;
  // Harms the struct itself, before there is a text, unlike Damage::harm.
  std::function<void(RunSnapshot&)> harm;
  const char* named;
};

class BrokenRunSnapshot : public ::testing::TestWithParam<BrokenRun> {};

// Runs the same broken run through both paths, the direct check and writing followed by reading,
// and wants the same message from both. If the check lets the run pass, checked stays empty, and
// the search for the non-empty named part fails.
TEST_P(BrokenRunSnapshot, IsRefusedByTheCheckAsByTheReader) {
  RunSnapshot run = EveryKind();
  GetParam().harm(run);
  std::string checked;
  try {
    CheckRunSnapshot(run);
  } catch (const RunSnapshotError& error) {
    checked = error.what();
  }
  EXPECT_NE(checked.find(GetParam().named), std::string::npos) << "checked: " << checked;
  std::string read;
  try {
    RunSnapshotFromJson(RunSnapshotToJson(run));
  } catch (const RunSnapshotError& error) {
    read = error.what();
  }
  EXPECT_EQ(read, checked);
}

// Holds faults that the struct's own types can express; wrong JSON types and missing members are
// left to the cases above.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenRunSnapshot,
    ::testing::Values(
        BrokenRun{"EightCards", [](RunSnapshot& r) { r.cards.pop_back(); }, "cards"},
        BrokenRun{"CardOffTheBoard", [](RunSnapshot& r) { r.cards[4].row = 3; }, "cards[4].pos"},
        BrokenRun{"NegativePlace", [](RunSnapshot& r) { r.cards[4].column = -1; }, "cards[4].pos"},
        BrokenRun{"TwoCardsOnOnePlace",
                  [](RunSnapshot& r) {
                    // Card 5 takes over (1,0) from card 4, and the expected message names the
                    // second card on the place.
                    r.cards[5].row = r.cards[4].row;
                    r.cards[5].column = r.cards[4].column;
                  },
                  "cards[5]"},
        BrokenRun{"EnemyCardWithoutEnemy", [](RunSnapshot& r) { r.cards[0].enemy.reset(); },
                  "cards[0].enemy"},
        BrokenRun{"ItemCardHoldingAWeapon",
                  [](RunSnapshot& r) { r.cards[1].weapon = r.cards[2].weapon; }, "cards[1].weapon"},
        BrokenRun{"NoHeroCard",
                  [](RunSnapshot& r) {
                    // As in the text cases, the flag is cleared with the kind so that the missing
                    // hero is reported and not a mismatch on card 3.
                    r.cards[3].kind = ActiveEntity::None;
                    r.cards[3].isHeroCard = false;
                  },
                  "hero cards"},
        BrokenRun{"HeroCardHoldingNoHero",
                  [](RunSnapshot& r) { r.cards[3].kind = ActiveEntity::None; }, "cards[3]"},
        BrokenRun{"DeadHero", [](RunSnapshot& r) { r.hero.health = 0; }, "hero.health"},
        BrokenRun{"NegativeCooldown", [](RunSnapshot& r) { r.couldDownHability = -1; },
                  "couldDownHability"},
        BrokenRun{"NegativeVideoCounter", [](RunSnapshot& r) { r.couldDownAd = -2; },
                  "couldDownAd"},
        BrokenRun{"NegativeTurns", [](RunSnapshot& r) { r.turns = -1; }, "turns"},
        BrokenRun{"RandomStateOfWords", [](RunSnapshot& r) { r.randomState = "seven"; }, "random"},
        BrokenRun{"RandomStateCutShort",
                  [](RunSnapshot& r) { r.randomState.resize(r.randomState.size() / 2); },
                  "random"}),
    [](const ::testing::TestParamInfo<BrokenRun>& param) { return std::string(param.param.name); });

// The counterpart to the broken cases: their refusals mean something because the unharmed run
// passes.
TEST(RunSnapshot, AWholeRunPassesTheCheck) {
  EXPECT_NO_THROW(CheckRunSnapshot(EveryKind()));
}

// Covers an empty text, valid JSON that is no object, a text cut in half and bytes that are not
// UTF-8. Parse errors have to arrive as RunSnapshotError too, not as the JSON library's own
// exception.
TEST(RunSnapshot, TextThatIsNotAWholeRunIsRefused) {
  const std::string text = RunSnapshotToJson(EveryKind());
  for (const std::string& damaged : {std::string(), std::string("null"), std::string("[1, 2]"),
                                     text.substr(0, text.size() / 2), std::string("\xff\xfe{}")}) {
    EXPECT_THROW(RunSnapshotFromJson(damaged), RunSnapshotError) << damaged.substr(0, 40);
  }
}

}  // namespace
}  // namespace torchward
