#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "board/run_restorer.h"
#include "board/run_snapshot.h"
#include "engine/component.h"
#include "engine/random.h"
#include "screens/widgets/screen_state_source.h"

namespace torchward::engine {
class Runtime;
}

namespace torchward {

class ContentSelection;
class MapManager;

// Keeps the run of the "Game" screen safe from a game killed in the background (phones do
// that), and records the run in the history when it ends.
//
// It saves the run with the random source's state to "run.json" when the run changed and the
// board takes input again: in the first frame after every turn (before that frame's input can
// start the next one), and once the cards an ability turned over have settled. A frame in
// which nothing happened costs a look at two flags; each finished turn one atomic write.
//
// When the screen sets up it either puts the saved run back, if ContinueSavedRun asked for it,
// or ends a saved run as a give-up would (wallet, leaderboards, history): a new run never
// throws one away. A continued run is played by its own hero, whatever hero was selected
// since (the selection stays the player's, for the runs after it). A saved run marks the
// tutorial read, so neither it nor a run after it shows the tutorial again. When the hero dies or
// the player gives up, the save goes and the run joins the history.
//
// Its node comes before the turn controller's, so each frame it sees the input before the
// turn controller acts on it: that tells it each turn's card, which names what killed the hero.
class RunKeeper : public engine::Component, public RunRestorer, public ScreenStateSource {
 public:
  bool RestoreRun(MapManager& manager) override;
  // {"runTurns": the turns taken in this run}.
  std::string ScreenStateJson() const override;

  std::int32_t Turns() const { return turns_; }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // The board as it stood at one moment, the random source included.
  struct Moment {
    RunSnapshot board;
    engine::Random random;
    bool operator==(const Moment&) const = default;
  };

  void ListenToControls();
  void ChooseRun();
  void PlayAsHero(const std::string& hero);
  void PutBackPlayersSelection();
  void WatchTurns();
  bool ControlPressSettled() const;
  void Keep(MapManager& manager);
  void EndRun(const std::string& killedBy);

  bool runChosen_ = false;
  bool runSetUp_ = false;
  bool heroSeenAlive_ = false;
  bool ended_ = false;
  std::int32_t turns_ = 0;
  // The saved run the set-up puts back.
  std::optional<RunSnapshot> continued_;
  // The run may have changed since the last look: the board was held (a turn, a panel) or
  // this is a new deal.
  bool boardChanged_ = false;
  // The frame of the last press of a control while the board took input (an ability).
  std::optional<std::int64_t> pressedInFrame_;
  // What the card under this frame's input would be said to have killed the hero with, had the
  // turn controller taken it; and that of the turn under way.
  std::optional<std::string> predictedTurn_;
  std::string turnCard_;
  std::optional<Moment> saved_;
  RunSnapshotWriter writer_;
  // While a continued run is played: the catalogues' view with its hero, and the player's own
  // view to put back when the screen goes.
  std::shared_ptr<ContentSelection> runHeroSelection_;
  std::shared_ptr<ContentSelection> playerSelection_;
};

// Whether a run in progress is saved. A save that does not read as a run is set aside now
// (with a warning), and there is none.
bool SavedRunExists();

// Opens "Game" so that its set-up puts the saved run back instead of dealing a new one. With no
// readable save the screen deals a new run, as a plain opening of "Game" does.
void ContinueSavedRun(engine::Runtime& runtime);

}  // namespace torchward
