#include "screens/run/run_keeper.h"

#include <cmath>
#include <exception>
#include <memory>
#include <sstream>
#include <string>

#include "board/card.h"
#include "board/card_repository.h"
#include "board/enemy.h"
#include "board/extensions.h"
#include "board/item.h"
#include "board/map_manager.h"
#include "content/content_selection.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/service_registry.h"
#include "engine/ui/button.h"
#include "profile/coin_manager.h"
#include "profile/user_settings_repository.h"
#include "screens/run/run_ending.h"
#include "screens/run/run_file_aside.h"
#include "screens/run/run_hero_selection.h"
#include "screens/run/run_keeper_board.h"
#include "screens/run/run_keeper_file.h"

namespace torchward {
namespace {

// A death whose turn the keeper did not see begin.
constexpr const char* kUnknownKiller = "unknown";

// Asked by ContinueSavedRun, answered by the set-up of "Game" that the asked load opens at the
// start of the next frame. A runtime service, so that it outlives the screen change; a request
// whose load another one overrode is forgotten, so that a later opening deals a new run.
struct ContinueRunRequest {
  std::optional<std::int64_t> askedInFrame;
};

bool TakeContinueRequest(engine::Runtime& runtime) {
  ContinueRunRequest* request = runtime.Services().TryGet<ContinueRunRequest>();
  if (request == nullptr || !request->askedInFrame) {
    return false;
  }
  const bool answered = runtime.GetTime().FrameCount() == *request->askedInFrame + 1;
  request->askedInFrame.reset();
  return answered;
}

// What the history says killed a hero who died taking that card.
std::string KillerOf(const Card& card) {
  if (const Enemy* enemy = card.GetEntity() == ActiveEntity::Enemy ? card.GetEnemy() : nullptr) {
    return enemy->Name;
  }
  if (const Item* item = card.GetEntity() == ActiveEntity::Item ? card.GetItem() : nullptr) {
    // Traps of every kind are spikes to the player.
    return item->Effect == "Spikes" ? "Spikes" : item->Name;
  }
  return card.Name;
}

// The card this frame's input names and the turn controller would take, as it would read it.
std::optional<std::string> PredictTurn(MapManager& manager) {
  try {
    const Card* card = nullptr;
    if (const std::optional<engine::Vec2> touch = manager.GetTouch()) {
      card = manager.GetCardTouched(*touch);
    } else if (manager.KeyboardInputDetected()) {
      card = manager.GetCardFromKeyboardInput();
    }
    if (card == nullptr ||
        !Extensions::CanMoveTo(manager.GetHero().MapPosition(), card->MapPosition)) {
      return std::nullopt;
    }
    return KillerOf(*card);
  } catch (const std::exception&) {
    // A board the turn controller cannot read takes no turn either.
    return std::nullopt;
  }
}

// A flipping card is having its contents replaced behind its back: the board is not settled.
bool AnyCardTurned() {
  for (const Card* card : CardRepository::Instance().GetCards()) {
    const engine::Vec3 angles = card->GetNode().LocalEulerAngles();
    if (std::abs(angles.x) > 0.01f || std::abs(angles.y) > 0.01f || std::abs(angles.z) > 0.01f) {
      return true;
    }
  }
  return false;
}

std::string RandomText(const engine::Random& random) {
  std::ostringstream text;
  text << random;
  return text.str();
}

}  // namespace

void RunKeeper::Start() {
  ListenToControls();
  ChooseRun();
}

void RunKeeper::ListenToControls() {
  for (engine::Button* button : GetScene().FindComponents<engine::Button>(true)) {
    const engine::WeakRef<RunKeeper> keeper = engine::MakeRef(*this);
    // Giving up is a button of the run's own panel; its press ends the run alive.
    if (button->GetNode().Name() == "StartDie") {
      button->AddListener([keeper] {
        if (RunKeeper* alive = keeper.Get()) {
          alive->EndRun(kGaveUp);
        }
      });
    }
    // A control may change the run while the board takes input (the ability does).
    button->AddListener([keeper] {
      if (RunKeeper* alive = keeper.Get()) {
        alive->pressedInFrame_ = alive->GetRuntime().GetTime().FrameCount();
      }
    });
  }
}

void RunKeeper::ChooseRun() {
  if (runChosen_) {
    return;
  }
  runChosen_ = true;
  const RunKeeperFile file;
  const bool continuing = TakeContinueRequest(GetRuntime());
  std::optional<RunSnapshot> saved = file.Load();
  if (!saved) {
    return;
  }
  // A run is saved only once its board took input, and the first run's tutorial holds the
  // board until its last sentence: whoever has a saved run has read the tutorial, even when
  // the game was closed before anything saved the profile.
  UserSettingsRepository& profile = UserSettingsRepository::Instance();
  const bool tutorialJustRead = !profile.UserData.tutorialDone;
  profile.UserData.tutorialDone = true;
  if (!continuing) {
    GiveUpSavedRun(*saved);
    file.Discard();
    engine::Log::Plain("The saved run is given up for a new one");
    return;
  }
  if (tutorialJustRead) {
    profile.Save();
  }
  PlayAsHero(saved->hero.name);
  continued_ = std::move(saved);
}

void RunKeeper::PlayAsHero(const std::string& hero) {
  engine::ServiceRegistry& services = GetRuntime().Services();
  playerSelection_ = services.Share<ContentSelection>();
  std::shared_ptr<const ContentSelection> player = playerSelection_;
  if (player == nullptr) {
    player = std::make_shared<FixedContentSelection>();
  }
  runHeroSelection_ = std::make_shared<RunHeroSelection>(std::move(player), hero);
  services.Provide<ContentSelection>(runHeroSelection_);
}

void RunKeeper::PutBackPlayersSelection() {
  engine::ServiceRegistry& services = GetRuntime().Services();
  if (runHeroSelection_ != nullptr &&
      services.TryGet<ContentSelection>() == runHeroSelection_.get()) {
    services.Provide<ContentSelection>(playerSelection_);
  }
  runHeroSelection_.reset();
}

void RunKeeper::OnDestroy() {
  PutBackPlayersSelection();
}

bool RunKeeper::RestoreRun(MapManager& manager) {
  ChooseRun();
  runSetUp_ = true;
  // A new deal is a change, saved as soon as the board takes input.
  boardChanged_ = true;
  if (!continued_) {
    return false;
  }
  try {
    ApplyRun(*continued_, manager);
  } catch (const std::exception& error) {
    for (Card* card : CardRepository::Instance().GetCards()) {
      card->ResetCard();
    }
    SetDamagedFileAside(RunKeeperFile().Path(),
                        std::string("it does not fit the board: ") + error.what());
    // The new run deals for the selected hero (its ability already shows the saved one's).
    PutBackPlayersSelection();
    continued_.reset();
    return false;
  }
  engine::Random& random = GetRuntime().GetRandom();
  std::istringstream(continued_->randomState) >> random;
  turns_ = continued_->turns;
  saved_ = Moment{CaptureRun(manager, turns_), random};
  boardChanged_ = false;
  engine::Log::Plain("The saved run goes on");
  return true;
}

void RunKeeper::Update() {
  MapManager* manager = MapManager::TryInstance();
  if (!runSetUp_ || ended_ || manager == nullptr) {
    return;
  }
  WatchTurns();
  if (!manager->GetHero().IsAlive()) {
    if (heroSeenAlive_) {
      EndRun(turnCard_.empty() ? std::string(kUnknownKiller) : turnCard_);
    }
    return;
  }
  heroSeenAlive_ = true;
  if (MapManager::_busy || manager->monsterSkill) {
    boardChanged_ = true;
    return;
  }
  // The first frame the board is free again, before its input can start the next turn.
  if (boardChanged_ || ControlPressSettled()) {
    Keep(*manager);
  }
  predictedTurn_ = PredictTurn(*manager);
}

void RunKeeper::WatchTurns() {
  if (!predictedTurn_) {
    return;
  }
  // Last frame's input named a card next to the hero: the turn controller took it.
  boardChanged_ = true;
  if (MapManager::_busy) {
    ++turns_;
    turnCard_ = *predictedTurn_;
  }
  predictedTurn_.reset();
}

bool RunKeeper::ControlPressSettled() const {
  // A press may have changed the board before this frame's update and turned cards over whose
  // turning shows only once the frame's tweens have run, and a turned card is having its
  // contents replaced: the press is kept a frame later, once no card is turned.
  return pressedInFrame_ && GetRuntime().GetTime().FrameCount() > *pressedInFrame_ + 1 &&
         !AnyCardTurned();
}

void RunKeeper::Keep(MapManager& manager) {
  boardChanged_ = false;
  pressedInFrame_.reset();
  Moment now{CaptureRun(manager, turns_), GetRuntime().GetRandom()};
  if (saved_ == now) {
    return;
  }
  RunSnapshot snapshot = now.board;
  snapshot.randomState = RandomText(now.random);
  // A failed save is not tried again every frame; the next change tries again.
  RunKeeperFile().Save(snapshot, writer_);
  saved_ = std::move(now);
}

void RunKeeper::EndRun(const std::string& killedBy) {
  if (ended_) {
    return;
  }
  ended_ = true;
  RunKeeperFile().Discard();
  MapManager* manager = MapManager::TryInstance();
  // The run's coins are in the counter until the death banks them into the profile.
  const int counted = CoinManager::Instance().Coins;
  const int coins =
      counted != 0 ? counted : UserSettingsRepository::Instance().UserData.coinsLastRound;
  RecordRunEnd(manager != nullptr ? manager->GetHero().Name : std::string(), coins, turns_,
               killedBy);
}

std::string RunKeeper::ScreenStateJson() const {
  return "{\"runTurns\":" + std::to_string(turns_) + "}";
}

bool SavedRunExists() {
  return RunKeeperFile().Load().has_value();
}

void ContinueSavedRun(engine::Runtime& runtime) {
  ContinueRunRequest* request = runtime.Services().TryGet<ContinueRunRequest>();
  if (request == nullptr) {
    auto made = std::make_shared<ContinueRunRequest>();
    request = made.get();
    runtime.Services().Provide<ContinueRunRequest>(std::move(made));
  }
  request->askedInFrame = runtime.GetTime().FrameCount();
  runtime.Scenes().LoadScene("Game");
}

}  // namespace torchward
