/*
 * Drives the game's real run screen frame by frame and turns a finished run into a RunOutcome. The
 * constructor builds the runtime and parks it on an empty "GameOver" scene; StartRun then seeds
 * the random generator, loads "Game" and settles the board. From there a caller alternates an
 * action, which steps a single frame, with Settle, which steps until the board is free again.
 * RunOver guards the checks that touch the board or the encounter flow. FinishRun comes last and
 * reads the profile, the turn count and the give-up flag gathered on the way.
 */
#include "sim/sim_game.h"

#include <stdexcept>

#include "board/card.h"
#include "board/card_repository.h"
#include "board/enemy.h"
#include "board/item.h"
#include "board/map_manager.h"
#include "board/tier_engine.h"
#include "combat/encounter_flow.h"
#include "engine/memory_credential_store.h"
#include "engine/node.h"
#include "engine/paths.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/system_process.h"
#include "engine/ui/button.h"
#include "profile/profile_content_selection.h"
#include "profile/user_settings_repository.h"
#include "screens/run/game_scene.h"
#include "screens/run/run_ending.h"
#include "screens/run/run_keeper.h"
#include "screens/run/run_keeper_file.h"

namespace torchward::sim {
namespace {

constexpr double kTimeScale = 10;
// A turn takes a handful of frames; a board held this long is stuck.
constexpr int kMostFramesOfATurn = 2000;

// What the run history would say ended a run on this card.
std::string EndingBy(const Card& card) {
  if (const Item* item = card.GetEntity() == ActiveEntity::Item ? card.GetItem() : nullptr) {
    // Traps of every kind are spikes to the player.
    return item->Effect == "Spikes" ? "Spikes" : item->Name;
  }
  const Enemy* enemy = card.GetEntity() == ActiveEntity::Enemy ? card.GetEnemy() : nullptr;
  // A card that holds neither an item nor an enemy goes by the card's own name.
  return enemy != nullptr ? enemy->Name : card.Name;
}

// In board positions x is the row, growing downwards, and y the column: {-1, 0} is up and {0, 1}
// is right. A step is expected to have one non-zero part; x wins if both are set.
engine::Key KeyFor(BoardPosition step) {
  if (step.x < 0) {
    return engine::Key::kUp;
  }
  if (step.x > 0) {
    return engine::Key::kDown;
  }
  return step.y < 0 ? engine::Key::kLeft : engine::Key::kRight;
}

}  // namespace

// Members are initialised in the order they are declared, so folder_ must stay ahead of files_,
// which is built from it. The process id keeps the folder paths of workers running side by side
// apart.
SimGame::SimGame()
    : folder_(std::filesystem::temp_directory_path() /
              ("torchward-sim-" + std::to_string(engine::CurrentProcessId()) + "-in-memory")),
      files_(std::make_unique<engine::MemoryFolder>(folder_)),
      runtime_(std::make_unique<engine::Runtime>()) {
  runtime_->SetResources(std::make_unique<engine::Resources>(
      engine::Resources::FindRoot(engine::ExecutablePath(nullptr))));
  engine::Paths::SetDataDirectory(folder_);
  runtime_->Services().Provide<engine::CredentialStore>(
      std::make_shared<engine::MemoryCredentialStore>());
  runtime_->Services().Provide<ContentSelection>(std::make_shared<ProfileContentSelection>());
  runtime_->Scenes().Register("Game", BuildGameScene);
  // The run's end opens the game-over screen; the simulator has nothing to show on it.
  runtime_->Scenes().Register("GameOver", [](engine::Scene&) {});
  runtime_->GetTime().SetTimeScale(kTimeScale);
  runtime_->Scenes().LoadScene("GameOver");
  Step();
}

// The runtime goes first, while the data directory and the in-memory folder it was using still
// stand; files_ is destroyed only after this body.
SimGame::~SimGame() {
  runtime_.reset();
  engine::Paths::SetDataDirectory({});
}

void SimGame::Step() {
  // Every frame gets the same fixed delta instead of measured time, so a run does not depend on
  // how fast the machine is.
  runtime_->Step(engine::Time::kMaximumDeltaTime);
}

void SimGame::StartRun(const std::string& hero, std::uint64_t seed) {
  UserSettingsRepository& profile = UserSettingsRepository::Instance();
  profile.UserData.tutorialDone = true;
  profile.UserData.currentHero = hero;
  profile.Save();
  // Seeding comes before the scene is loaded, so that what the deal draws from this generator
  // follows from the seed.
  runtime_->GetRandom().Seed(seed);
  runtime_->Scenes().LoadScene("Game");
  Step();
  if (auto* keeper = runtime_->ActiveScene().FindComponent<RunKeeper>()) {
    keeper->SetEnabled(false);
  }
  flow_ = runtime_->ActiveScene().FindComponent<EncounterFlow>();
  hero_ = hero;
  count_ = {};
  gaveUp_ = false;
  Settle();
}

// A run is over once another scene has replaced "Game", but also while "Game" still shows with its
// hero dead or its map manager gone.
bool SimGame::RunOver() {
  if (runtime_->Scenes().ActiveName() != "Game") {
    return true;
  }
  MapManager* manager = MapManager::TryInstance();
  return manager == nullptr || !manager->GetHero().IsAlive();
}

// RunOver is asked first, so that flow_ is not followed after the scene it was found in has been
// left.
bool SimGame::WeaponChoiceShown() {
  return !RunOver() && flow_ != nullptr && flow_->panelChooseWeapon != nullptr &&
         flow_->panelChooseWeapon->ActiveInHierarchy();
}

void SimGame::Settle() {
  for (int frame = 0; frame < kMostFramesOfATurn; ++frame) {
    // This check has to precede the one below, which reaches for the map manager and needs a run
    // still on the board. Since both come before Step, a board already at rest costs no frame.
    if (RunOver() || WeaponChoiceShown()) {
      return;
    }
    if (!MapManager::_busy && !Manager().monsterSkill &&
        runtime_->Sequences().RunningCount() == 0) {
      return;
    }
    Step();
  }
  throw std::runtime_error("the board stayed held for " + std::to_string(kMostFramesOfATurn) +
                           " frames");
}

MapManager& SimGame::Manager() {
  return MapManager::Instance();
}

Card* SimGame::Neighbour(BoardPosition step) {
  const BoardPosition at = Manager().GetHero().MapPosition();
  return CardRepository::Instance().GetCardAtPoint({at.x + step.x, at.y + step.y});
}

void SimGame::TakeTurn(BoardPosition step) {
  if (const Card* card = Neighbour(step)) {
    // The name is taken before the key is pressed, as the turn may change or remove the card. At
    // the board's edge there is no card: the key is still pressed, but no turn is counted.
    count_.lastTaken = EndingBy(*card);
    ++count_.turns;
  }
  runtime_->GetInput().PressKey(KeyFor(step));
  Step();
}

void SimGame::Press(const std::string& name) {
  engine::Node* node = runtime_->ActiveScene().Root().FindChild(name);
  engine::Button* button = node != nullptr ? node->GetComponent<engine::Button>() : nullptr;
  if (button == nullptr) {
    throw std::runtime_error("no button " + name + " on the run's screen");
  }
  button->Click();
}

void SimGame::UseAbility() {
  Press("habilityButton");
  Press("useAbility");
  Step();
}

void SimGame::GiveUp() {
  // The flag makes FinishRun report giving up as the ending, whatever card was taken last.
  gaveUp_ = true;
  Press("GiveUp");
  Press("StartDie");
  Step();
}

RunOutcome SimGame::FinishRun() {
  for (int frame = 0; frame < kMostFramesOfATurn && runtime_->Scenes().ActiveName() == "Game";
       ++frame) {
    Step();
  }
  // The pointer belongs to the scene of the run just played; StartRun looks up the next one.
  flow_ = nullptr;
  // The keeper looked away after the deal and so kept the run's first save; a run's end
  // discards it, so that the next run does not give it up again.
  RunKeeperFile().Discard();
  // The run's end has banked its coins into the profile.
  const std::int32_t coins = UserSettingsRepository::Instance().UserData.coinsLastRound;
  return {.hero = hero_,
          .turns = count_.turns,
          .coins = coins,
          .tier = TierEngine::TierForCoins(coins),
          .endedBy = gaveUp_ ? std::string(kGaveUp) : count_.lastTaken};
}

}  // namespace torchward::sim
