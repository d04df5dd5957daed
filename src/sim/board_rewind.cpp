/*
 * Copies the state of a live run when constructed and writes it back at each Rewind, so one object
 * can undo several tried moves in turn. The destructor rewinds once more, so a try left standing
 * is undone too. The run keeper stays disabled from construction to destruction.
 */
#include "sim/board_rewind.h"

#include "board/card.h"
#include "board/card_repository.h"
#include "board/map_manager.h"
#include "combat/encounter_flow.h"
#include "combat/hero_abilities.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "profile/user_settings_repository.h"
#include "screens/run/run_keeper.h"
#include "screens/run/run_keeper_board.h"
#include "sim/sim_game.h"

namespace torchward::sim {
namespace {

void HidePanel(engine::Scene& scene, const char* name) {
  // A scene without this panel is left as it is.
  if (engine::Node* panel = scene.Root().FindChild(name)) {
    panel->SetActive(false);
  }
}

}  // namespace

BoardRewind::BoardRewind(SimGame& game)
    : game_(game),
      run_(CaptureRun(game.Manager(), 0)),
      random_(game.Runtime().GetRandom()),
      profile_(UserSettingsRepository::Instance().UserData),
      files_(game.Files().Contents()),
      count_(game.Count()),
      keeper_(game.Runtime().ActiveScene().FindComponent<RunKeeper>()),
      flow_(game.Runtime().ActiveScene().FindComponent<EncounterFlow>()),
      abilities_(game.Runtime().ActiveScene().FindComponent<HeroAbilities>()) {
  if (keeper_ != nullptr) {
    keeperWasEnabled_ = keeper_->Enabled();
    keeper_->SetEnabled(false);
  }
}

BoardRewind::~BoardRewind() {
  Rewind();
  // The keeper gets back the state it had before, and only after the last rewind, so it wakes to
  // the kept board and not to a tried one.
  if (keeper_ != nullptr) {
    keeper_->SetEnabled(keeperWasEnabled_);
  }
}

void BoardRewind::Rewind() {
  engine::Scene& scene = game_.Runtime().ActiveScene();
  MapManager& manager = game_.Manager();
  // What a tried turn left under way (a death, a timer) must not reach the rewound board.
  manager.StopAllSequences();
  if (flow_ != nullptr) {
    flow_->StopAllSequences();
  }
  if (abilities_ != nullptr) {
    abilities_->StopAllSequences();
  }
  for (Card* card : CardRepository::Instance().GetCards()) {
    card->ResetCard();
  }
  ApplyRun(run_, manager);
  // Assigned through the reference, so after every rewind the run draws the same numbers it would
  // have drawn without the try.
  game_.Runtime().GetRandom() = random_;
  UserSettingsRepository::Instance().UserData = profile_;
  game_.Files().Restore(files_);
  game_.SetCount(count_);
  MapManager::_busy = false;
  manager.EndMonsterSkill();
  manager.ChangeReading(false);
  HidePanel(scene, "panelChooseWeapon");
  HidePanel(scene, "panelAbility");
}

}  // namespace torchward::sim
