// The encounter flow on a real board, driven by the arrow keys at 1/60 s a frame: when input
// returns after each kind of turn, loot in the middle of a card's flip, chests, the weapon
// choice, the two last stands, and the hero's death with the run's coins saved.
#include "combat/encounter_flow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "combat/encounter_board.h"
#include "content/enemy_repository.h"
#include "engine/log.h"
#include "engine/random.h"
#include "support/recording_audio.h"

namespace torchward {
namespace {

using engine::Key;
using testing::EncounterBoard;
using testing::Holds;
using testing::kFrame;

// The same value SecondsUntil gives back when its limit runs out, so a row of the table below that
// expects kNever is told apart with std::isinf.
constexpr double kNever = std::numeric_limits<double>::infinity();
// A walk: the target vanishes, the hero's card slides in 0.25 s later, and 0.4 s after that
// the walk counts and input returns.
constexpr double kWalkSeconds = 0.65;

// An armed hero pays with the weapon and an unarmed one with health. The sword of 3 takes the
// goblin from 10 to 7 and leaves the hero at 10; the bare-handed second fight then takes the
// goblin's last 7 and costs the hero as much, 10 - 7 = 3.
TEST(EncounterFlow, AFightTheEnemySurvivesReturnsInputAfterOneSecond) {
  EncounterBoard run;
  // Sets the maximum too, so the sums below do not hang on the health the profile's hero starts
  // with.
  run.SetHeroHealth(10, 10);
  Enemy& goblin = run.PutEnemy(0, 1, 10, "Goblin");
  run.Press(Key::kUp);
  EXPECT_TRUE(MapManager::_busy);
  EXPECT_EQ(goblin.Health, 7);
  EXPECT_EQ(run.hero().MapPosition(), (BoardPosition{1, 1}));

  // Press has already run the frame that took the key, so this wait counts from the end of that
  // frame. The one-frame tolerance absorbs the rounding of timers to whole frames.
  EXPECT_NEAR(run.SecondsUntilFree(), 1.0, kFrame);
  // The hero did not move, and the next key starts the next fight (unarmed now: the sword wore
  // out on the first).
  EXPECT_EQ(run.hero().MapPosition(), (BoardPosition{1, 1}));
  run.Press(Key::kUp);
  EXPECT_EQ(goblin.Health, 0);
  EXPECT_EQ(run.hero().Health, 3);
}

TEST(EncounterFlow, ABeatenEnemyTurnsIntoCoinsForItsMaximumHealthInTheMiddleOfItsFlip) {
  EncounterBoard run;
  run.PutEnemy(0, 1, 3, "Goblin");
  // The card is kept rather than the enemy, because it is the card that outlives the swap to loot.
  Card& card = run.At(0, 1);
  run.Press(Key::kUp);
  // The kill alone does not change what the card holds. The enemy stays on it, dead, until the
  // flip has turned the card away from the player.
  EXPECT_EQ(card.GetEntity(), ActiveEntity::Enemy);

  EXPECT_NEAR(run.SecondsUntil([&] { return card.GetEntity() != ActiveEntity::Enemy; }), 0.5,
              kFrame);
  // The card shows its back at that moment.
  EXPECT_GT(std::fabs(card.GetNode().LocalEulerAngles().y), 90);
  EXPECT_EQ(Holds(card), "Coin");
  ASSERT_NE(card.GetItem(), nullptr);
  // The coin is worth the goblin's starting health of 3 plus a random bonus from 1 to 8. The
  // random source is not seeded here, so the bounds are checked, 4 to 11, and not one value.
  EXPECT_GE(card.GetItem()->Value, 3 + 1);
  EXPECT_LE(card.GetItem()->Value, 3 + 8);
  EXPECT_TRUE(MapManager::_busy);
  // With the 0.5 s before the swap this makes 0.6 s, the time the table of roads below gives for a
  // killing fight.
  EXPECT_NEAR(run.SecondsUntilFree(), 0.1, kFrame);
}

TEST(EncounterFlow, AnEmptiedChestOpensThenFlipsIntoLootAndFreesTheBoardAfterwards) {
  EncounterBoard run;
  // One point of health is enough for a single hit to empty the chest.
  run.PutChest(0, 1);
  Card& chest = run.At(0, 1);
  run.Press(Key::kUp);

  EXPECT_NEAR(run.SecondsUntil([&] { return chest.GetSprite() == "Sprites/chest_open"; }), 0.3,
              kFrame);
  const double opened = run.SecondsUntil([&] { return chest.GetEntity() != ActiveEntity::Enemy; });
  // After the lid opens come 0.3 s with the open chest in view and then 0.5 s to the middle of the
  // flip. With the 0.3 s before and the 0.1 s after, the turn takes 1.2 s.
  EXPECT_NEAR(opened, 0.3 + 0.5, kFrame);
  EXPECT_TRUE(MapManager::_busy);
  EXPECT_NEAR(run.SecondsUntilFree(), 0.1, kFrame);
  // What the chest gives is drawn at random, so either kind of loot is accepted.
  EXPECT_TRUE(chest.GetEntity() == ActiveEntity::Item || chest.GetEntity() == ActiveEntity::Weapon)
      << Holds(chest);
}

TEST(EncounterFlow, AChestThatSurvivesItsHitIsOpenedAnywayWhileInputReturnsAfterOneSecond) {
  EncounterBoard run;
  Enemy& chest = run.PutChest(0, 1, 3);
  Card& card = run.At(0, 1);
  run.Press(Key::kUp);
  // A hit takes one point from a chest whatever the sword's damage: 3 becomes 2 here, where a
  // goblin would have lost all 3.
  EXPECT_EQ(chest.Health, 2);

  // Two clocks run side by side. Input returns at 1.0 s as after any survived fight, while the
  // loot lands at 0.3 + 0.3 + 0.5 = 1.1 s, so for the last 0.1 s the board accepts keys with the
  // chest still on its card.
  EXPECT_NEAR(run.SecondsUntilFree(), 1.0, kFrame);
  EXPECT_EQ(card.GetEntity(), ActiveEntity::Enemy) << "the loot lands later";
  EXPECT_EQ(card.GetSprite(), "Sprites/chest_open");
  EXPECT_NEAR(run.SecondsUntil([&] { return card.GetEntity() != ActiveEntity::Enemy; }), 0.1,
              kFrame);
}

// When each road of a turn lets the board go, counted from the frame that took the key.
TEST(EncounterFlow, EveryRoadOfATurnLowersTheBusyFlagAtItsOwnTime) {
  // One kind of turn: arrange fills the card above the hero, the up key then starts the turn, and
  // seconds is when the busy flag should drop, or kNever if it should stay up.
  struct Road {
    const char* name;
    std::function<void(EncounterBoard&)> arrange;
    double seconds;
  };
  const Road roads[] = {
      {"a walk into an empty card", [](EncounterBoard&) {}, kWalkSeconds},
      {"a potion", [](EncounterBoard& run) { run.PutItem(0, 1, 5, "Health Potion", "Heal"); },
       kWalkSeconds},
      {"spikes the hero survives",
       [](EncounterBoard& run) { run.PutItem(0, 1, 2, "Spikes", "Spikes"); }, kWalkSeconds},
      {"a weapon an unarmed hero takes at once",
       [](EncounterBoard& run) {
         // Without this the hero still carries the sword, and the axe would open the weapon choice
         // instead of being taken on the spot.
         run.ArmHero("Sword", 0);
         run.PutWeapon(0, 1, 4, "Axe");
       },
       kWalkSeconds},
      {"a fight the enemy survives", [](EncounterBoard& run) { run.PutEnemy(0, 1, 10, "Goblin"); },
       1.0},
      {"a fight that kills the enemy", [](EncounterBoard& run) { run.PutEnemy(0, 1, 2, "Goblin"); },
       0.6},
      {"a chest the hit empties", [](EncounterBoard& run) { run.PutChest(0, 1); }, 0.3 + 0.3 + 0.6},
      {"a chest that survives its hit", [](EncounterBoard& run) { run.PutChest(0, 1, 4); }, 1.0},
      {"the weapon choice left open", [](EncounterBoard& run) { run.PutWeapon(0, 1, 4, "Axe"); },
       kNever},
      {"the hero's death",
       [](EncounterBoard& run) {
         // Bare-handed with 2 health against a goblin of 5, the hero cannot survive the exchange.
         run.ArmHero("Sword", 0);
         run.SetHeroHealth(2);
         run.PutEnemy(0, 1, 5, "Goblin");
       },
       kNever},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    // A fresh board for each row, so that no timer, worn-out weapon or dead hero carries over to
    // the next.
    EncounterBoard run;
    road.arrange(run);
    run.Press(Key::kUp);
    EXPECT_TRUE(MapManager::_busy);
    // The death ends the screen 1.4 s in; the flag is watched until just before.
    const double seconds = run.SecondsUntilFree(std::isinf(road.seconds) ? 1.3 : 3);
    // Infinity needs its own branch: EXPECT_NEAR would subtract infinity from infinity, get NaN
    // and fail even when the flag rightly stayed up.
    if (std::isinf(road.seconds)) {
      EXPECT_TRUE(std::isinf(seconds)) << "lowered after " << seconds << " s";
    } else {
      EXPECT_NEAR(seconds, road.seconds, kFrame);
    }
  }
}

TEST(EncounterFlow, AnArmedHeroChoosesBetweenItsWeaponAndTheBoardsAndWalksInEitherWay) {
  struct Answer {
    const char* name;
    bool grab;
    const char* weaponAfter;
    int damageAfter;
  };
  for (const Answer& answer :
       {Answer{"take", true, "Old cleaver", 4}, Answer{"leave", false, "Sword", 3}}) {
    SCOPED_TRACE(answer.name);
    EncounterBoard run;
    run.PutWeapon(0, 1, 4, "Old cleaver", "Sprites/Weapons/axe");
    // Read before the key is pressed, as the panel must show the weapon the hero held when the
    // choice came up.
    const std::string heroWeaponSprite = run.hero().GetCard()->GetWeaponSprite();
    // Two empty names would compare equal and let the image check below pass without showing
    // anything.
    ASSERT_FALSE(heroWeaponSprite.empty());
    run.Press(Key::kUp);

    EXPECT_TRUE(run.panelChooseWeapon->ActiveSelf());
    EXPECT_EQ(run.weaponImage1->Sprite(), heroWeaponSprite);
    EXPECT_EQ(run.weaponImage2->Sprite(), "Sprites/Weapons/axe");
    EXPECT_EQ(run.weaponDamage1->Text(), "3");
    EXPECT_EQ(run.weaponDamage2->Text(), "4");
    // The board waits for the answer, however long the player takes.
    run.Seconds(3);
    EXPECT_TRUE(MapManager::_busy);
    EXPECT_EQ(run.hero().MapPosition(), (BoardPosition{1, 1}));

    answer.grab ? run.flow->GrabWeapon() : run.flow->NoGrabbingWeapon();
    EXPECT_FALSE(run.panelChooseWeapon->ActiveSelf());
    // The walk is timed from the answer and not from the key, so the 3 s of waiting do not shorten
    // it.
    EXPECT_NEAR(run.SecondsUntilFree(), kWalkSeconds, kFrame);
    EXPECT_EQ(run.hero().MapPosition(), (BoardPosition{0, 1}));
    // Stops here if the hero ended up unarmed, since the next lines read through the optional.
    ASSERT_TRUE(run.hero().Weapon.has_value());
    EXPECT_EQ(run.hero().Weapon->name, answer.weaponAfter);
    EXPECT_EQ(run.hero().Damage(), answer.damageAfter);
    for (Card* card : CardRepository::Instance().GetCards()) {
      EXPECT_NE(card->Name, "Old cleaver") << "the board's weapon is gone either way";
    }
  }
}

// At 3 health the fight brings on the stand. The goblin survives the sword, 10 - 3 = 7, so this is
// a one-second turn, and the fought enemy is converted with the bystander while the chest and the
// coin are left alone.
TEST(EncounterFlow, TheDeathKnightsLastStandTurnsEveryOtherEnemyIntoAVampireOncePerRun) {
  EncounterBoard run("Death Knight");
  run.SetHeroHealth(3);
  run.ArmHero("Sword", 3);
  run.PutEnemy(0, 1, 10, "Goblin");
  run.PutEnemy(1, 0, 4, "Snaky", "Beast");
  run.PutChest(2, 1);
  run.PutItem(1, 2, 5, "Coin", "Coin");
  run.Press(Key::kUp);
  EXPECT_TRUE(run.hero().isRaged);
  EXPECT_EQ(Holds(run.At(1, 0)), "Snaky") << "the conversion lands mid-flip";

  EXPECT_NEAR(run.SecondsUntilFree(), 1.0, kFrame);
  EXPECT_EQ(Holds(run.At(0, 1)), "Vampire");
  EXPECT_EQ(Holds(run.At(1, 0)), "Vampire");
  EXPECT_EQ(Holds(run.At(2, 1)), "Chest");
  EXPECT_EQ(Holds(run.At(1, 2)), "Coin");

  // Still at 3 after the next fight, but the stand is spent.
  run.ArmHero("Sword", 3);
  // Takes the coin's place as the witness: the next key goes left, to the vampire at (1, 0), so a
  // second stand would show on this goblin, which is not part of the fight.
  run.PutEnemy(1, 2, 4, "Goblin");
  run.Press(Key::kLeft);
  EXPECT_EQ(run.hero().Health, 3);
  run.Seconds(1.0);
  EXPECT_EQ(Holds(run.At(1, 2)), "Goblin");
  EXPECT_EQ(Holds(run.At(0, 1)), "Vampire");
}

// The sword alone would leave the fought goblin at 7. The stand brings it and the distant beast to
// 0, spares the chest, and lifts the hero by 5, from 2 to 7.
TEST(EncounterFlow, TheAngryMansLastStandKillsEveryOtherEnemyAndHealsHimOncePerRun) {
  EncounterBoard run("Angry man");
  run.SetHeroHealth(2);
  run.ArmHero("Sword", 3);
  Enemy& fought = run.PutEnemy(0, 1, 10, "Goblin");
  Enemy& far = run.PutEnemy(2, 2, 6, "Snaky", "Beast");
  Enemy& chest = run.PutChest(1, 0);
  run.Press(Key::kUp);
  EXPECT_EQ(fought.Health, 0);
  EXPECT_EQ(far.Health, 0);
  EXPECT_EQ(chest.Health, 1);
  EXPECT_EQ(run.hero().Health, 7);
  EXPECT_TRUE(run.hero().isRaged);

  // The fought enemy is dead, so its loot drop frees the board.
  EXPECT_NEAR(run.SecondsUntilFree(), 0.6, kFrame);
  EXPECT_EQ(Holds(run.At(0, 1)), "Coin");
  EXPECT_EQ(Holds(run.At(2, 2)), "Coin");
  EXPECT_EQ(Holds(run.At(1, 0)), "Chest");

  // Puts the hero back at the health that set off the first stand, so that only its having been
  // used can hold back a second. This time the sword's 3 is all the goblin loses.
  run.SetHeroHealth(2);
  run.ArmHero("Sword", 3);
  Enemy& next = run.PutEnemy(0, 1, 10, "Goblin");
  Enemy& other = run.PutEnemy(2, 2, 6, "Snaky", "Beast");
  run.Press(Key::kUp);
  EXPECT_EQ(next.Health, 7);
  EXPECT_EQ(other.Health, 6);
  EXPECT_EQ(run.hero().Health, 2);
}

TEST(EncounterFlow, TheHerosDeathSavesTheRunsCoinsShrinksTheBoardAndOpensTheGameOverScreen) {
  EncounterBoard run;
  const int walletBefore = UserSettingsRepository::Instance().UserData.coins;
  CoinManager::Instance().AddCoins(40);
  run.ArmHero("Sword", 0);
  run.SetHeroHealth(2);
  run.PutEnemy(0, 1, 5, "Goblin");
  // Picked before the fight because the cards shrink one after another in registry order, and the
  // first is done well before the screen changes.
  Card& first = *CardRepository::Instance().GetCards().front();
  run.Press(Key::kUp);

  // The goblin's 5 exceeds the hero's 2, and health stops at 0 instead of going to -3.
  EXPECT_EQ(run.hero().Health, 0);
  EXPECT_TRUE(run.game.log.Contains("Me muero"));
  EXPECT_FALSE(run.manager->habilityButton->Interactable());
  // The coins are in the profile within the frame of the fatal blow, in memory and in the stored
  // file alike, so they do not depend on the death animation finishing.
  EXPECT_EQ(UserSettingsRepository::Instance().UserData.coins, walletBefore + 40);
  EXPECT_EQ(testing::StoredProfile(run.game.DataFile("userData.bin")).coins, walletBefore + 40);
  EXPECT_EQ(run.game.announced.bankedRuns.size(), 1u);

  run.Seconds(0.75);
  EXPECT_NEAR(first.GetNode().LocalScale().x, 0, 1e-3) << "the first card has shrunk away";
  EXPECT_EQ(run.game.runtime.Scenes().ActiveName(), "Test");
  const double left =
      run.SecondsUntil([&] { return run.game.runtime.Scenes().ActiveName() == "GameOver"; });
  // 0.3 s, nine cards 0.1 s apart, 0.2 s more; the screen opens at the next frame.
  EXPECT_NEAR(left, 1.4 + kFrame - 0.75, kFrame);
}

TEST(EncounterFlow, AHeroKilledBySpikesHasItsCoinsSavedBeforeTheDeathAndNothingMovedTwice) {
  EncounterBoard run;
  const int walletBefore = UserSettingsRepository::Instance().UserData.coins;
  // Taken after the board is built, since preparing the profile saves it as well.
  const int savesBefore = run.game.announced.saves;
  CoinManager::Instance().AddCoins(40);
  run.SetHeroHealth(3);
  run.PutItem(0, 1, 4, "Spikes", "Spikes");
  run.Press(Key::kUp);

  EXPECT_EQ(run.hero().Health, 0);
  EXPECT_EQ(run.hero().MapPosition(), (BoardPosition{1, 1})) << "a dead hero does not walk in";
  EXPECT_EQ(testing::StoredProfile(run.game.DataFile("userData.bin")).coins, walletBefore + 40);
  // Comparing the whole list shows that the run was banked once. The profile is saved twice on
  // this road, yet the wallet grows by 40 and not by 80.
  EXPECT_EQ(run.game.announced.bankedRuns, std::vector<std::string>{"40/rookie"});
  EXPECT_EQ(run.game.announced.saves, savesBefore + 2);
  EXPECT_FALSE(run.manager->habilityButton->Interactable());
  EXPECT_NEAR(
      run.SecondsUntil([&] { return run.game.runtime.Scenes().ActiveName() == "GameOver"; }), 1.4,
      2 * kFrame);
}

// However the run ends, the hero's fall is heard at once and the close of the run as the
// game-over screen opens.
TEST(EncounterFlow, TheHerosDeathIsHeardAndTheRunsCloseAsTheGameOverScreenOpens) {
  // A way for the run to end; end must leave the hero's fall already heard when it returns.
  struct Case {
    const char* what;
    std::function<void(EncounterBoard&)> end;
  };
  const Case cases[] = {
      {"killed in a fight",
       [](EncounterBoard& run) {
         run.ArmHero("Sword", 0);
         run.SetHeroHealth(2);
         run.PutEnemy(0, 1, 5, "Goblin");
         run.Press(Key::kUp);
       }},
      {"killed by spikes",
       [](EncounterBoard& run) {
         run.SetHeroHealth(3);
         run.PutItem(0, 1, 4, "Spikes", "Spikes");
         run.Press(Key::kUp);
       }},
      {"giving up", [](EncounterBoard& run) { run.flow->StartDie(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EncounterBoard run;
    auto recording = std::make_unique<testing::RecordingAudio>();
    // The runtime takes ownership on the next line, so the recorder is reached through this
    // reference afterwards. It goes in after the board is built, which keeps the set-up's sounds
    // out of the list.
    testing::RecordingAudio& audio = *recording;
    run.game.runtime.SetAudio(std::move(recording));
    c.end(run);
    std::vector<std::string> heard = audio.EffectNames();
    ASSERT_FALSE(heard.empty());
    // Other sounds of the fight may come first, so the fall is looked for at the end of the list.
    EXPECT_TRUE(heard.back().starts_with("hero_death")) << heard.back();
    const std::size_t atDeath = heard.size();

    int frame = 0;
    int closeHeardAt = 0;
    // SecondsUntil tests the condition once before each frame, so counting the calls counts
    // frames. The first call that finds a new sound fixes closeHeardAt, and frame ends as the call
    // that saw the new screen.
    const double closed = run.SecondsUntil([&] {
      ++frame;
      if (closeHeardAt == 0 && audio.played.size() > atDeath) {
        closeHeardAt = frame;
      }
      return run.game.runtime.Scenes().ActiveName() == "GameOver";
    });
    ASSERT_TRUE(std::isfinite(closed));
    ASSERT_GT(closeHeardAt, 0);
    // The whole ending lasts about 1.4 s, some 84 frames, so a sound within the first 30 would
    // belong to the fall.
    EXPECT_GT(closeHeardAt, 30) << "not with the fall";
    EXPECT_LE(frame - closeHeardAt, 1) << "as the screen opens";
    heard = audio.EffectNames();
    // Exactly one effect is added between the fall and the new screen, so the close is not played
    // twice.
    ASSERT_EQ(heard.size(), atDeath + 1);
    EXPECT_TRUE(heard.back().starts_with("game_over")) << heard.back();
  }
}

TEST(EncounterFlow, ALootWhoseRecordIsMissingLeavesTheCardEmptyAndStillFreesTheBoard) {
  EncounterBoard run;
  // A boss leaves a chest four times in five; here the chest cannot be found.
  std::erase_if(EnemyRepository::Instance().PlayerEnemies,
                [](const EnemyRecord& enemy) { return enemy->name == "Chest"; });
  // With 3 health the boss dies to the sword's single blow, which is what starts the loot drop.
  run.PutEnemy(0, 1, 3, "Orc Chieftain", "BossOrc");
  Card& card = run.At(0, 1);
  // Seeded right before the key so that dealing the board cannot use up the wanted draw. Rolls
  // from 20 to 99 are 80 of the 100, the four in five that lead to a chest.
  run.game.runtime.GetRandom().Seed(
      testing::SeedWhoseFirstRoll([](int roll) { return roll >= 20; }));
  run.Press(Key::kUp);

  // The same 0.6 s as a drop that succeeds: giving up on the loot must still lower the flag, or
  // the board would take no more keys.
  EXPECT_NEAR(run.SecondsUntilFree(), 0.6, kFrame);
  EXPECT_EQ(card.GetEntity(), ActiveEntity::None);
  EXPECT_EQ(testing::CountLinesStartingWith(run.game.log, "A loot drop was abandoned"), 1u);
}

TEST(EncounterFlow, TheTutorialsEndFreesTheBoardAndIsRemembered) {
  EncounterBoard run;
  // Undoes what the board's profile set-up stored, so that a true read back from the file can only
  // come from the call under test.
  UserSettingsRepository::Instance().UserData.tutorialDone = false;
  MapManager::_busy = true;
  run.flow->TutorialFinished();
  EXPECT_FALSE(MapManager::_busy);
  EXPECT_TRUE(testing::StoredProfile(run.game.DataFile("userData.bin")).tutorialDone);
}

}  // namespace
}  // namespace torchward
