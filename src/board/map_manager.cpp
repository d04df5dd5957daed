/*
 * Runs the turns of the board: it reads the pointer and arrow keys, previews the aimed move, and
 * sends a chosen neighbouring card to a walk or to the encounter handler. The busy flag, the hold
 * number and the count of walks together decide when input is accepted. A turn takes a hold before
 * it is dispatched, and delayed work gives back the hold it captured, so an old timer cannot free
 * a board that was held again since. A finished walk also counts down the ability's cooldown.
 */
#include "board/map_manager.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "board/card.h"
#include "board/card_repository.h"
#include "board/encounter_handler.h"
#include "board/extensions.h"
#include "board/map_initializer_engine.h"
#include "board/movement_engine.h"
#include "board/outcome_previewer.h"
#include "board/run_restorer.h"
#include "board/tier_engine.h"
#include "content/hero_repository.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "profile/user_settings_repository.h"

namespace torchward {

// Each hold gets a new number, which outdates the earlier ones. If a timer captured hold 3 and the
// board is held again as 4, LetGo(3) does nothing and the board stays busy until hold 4 is let go.
void MapManager::HoldBoard() {
  _busy = true;
  ++hold_;
}

void MapManager::LetGo(BoardHold hold) {
  if (hold == hold_ && walking_ == 0) {
    _busy = false;
  }
}

void MapManager::SetLastCardTouched(Card* card) {
  lastCardTouched_ = card != nullptr ? engine::MakeRef(*card) : engine::WeakRef<Card>();
}

void MapManager::Start() {
  const HeroRecord current = HeroRepository::Instance().GetCurrentActiveHero();
  if (habilityButton != nullptr) {
    // A negative precedence would turn into a huge unsigned number here, so the one bounds check
    // covers both ends.
    const auto precedence = static_cast<std::size_t>(current->precedence);
    if (precedence < habilitiesSprite.size()) {
      if (auto* picture = habilityButton->GetNode().GetComponent<engine::Image>()) {
        picture->SetSprite(habilitiesSprite[precedence]);
      }
    }
  }
  if (textSkill != nullptr) {
    // The description is appended to the label's existing text, so running this twice would show
    // it twice.
    textSkill->SetText(textSkill->Text() + current->habilityDescription);
  }
  UserSettingsRepository::Instance().UserData.coinsLastRound = 0;
  if (habilityButton != nullptr) {
    habilityButton->SetInteractable(false);
  }
  couldDownHability = COULDOWNABILITY;
  couldDownAd = 1;
  ShowCooldown();
  RunRestorer* restorer = GetScene().FindComponent<RunRestorer>();
  // A restored run skips the dealing altogether. Otherwise the map comes first, since the lesson
  // needs the hero's position and overwrites cards already dealt.
  if (restorer == nullptr || !restorer->RestoreRun(*this)) {
    MapInitializerEngine::Instance().InitializeMap(hero_, TierEngine::Instance().GetCurrentTier());
    if (!UserSettingsRepository::Instance().UserData.tutorialDone) {
      MapInitializerEngine::Instance().DealFirstRunLesson(hero_.MapPosition());
    }
  }
  if (UserSettingsRepository::Instance().UserData.tutorialDone) {
    _busy = false;
  } else {
    // Nothing here schedules a release, so the board stays held behind the tutorial until other
    // code frees it.
    HoldBoard();
    if (tutorial != nullptr) {
      tutorial->SetActive(true);
    }
  }
}

// The pointer and the preview are updated even while the board is held; the early return below
// stops just the turn. The reading is stored with its frame number so that ReadPointer can return
// the same one for the rest of the frame.
void MapManager::Update() {
  const bool free = BoardFree();
  const BoardPointer::Reading pointed = pointer_.Update(
      GetRuntime().GetInput(), GetRuntime().GetTime().TimeSinceStart(), free,
      [this](engine::Vec2 point) { return CardPositionAt(point); }, ArrowKeys());
  reading_ = pointed;
  readingFrame_ = GetRuntime().GetTime().FrameCount();
  UpdatePreview(pointed);
  // Whatever lowers the flag while the hero is on the way, the walk holds the board.
  if (_busy || monsterSkill || walking_ > 0) {
    return;
  }
  try {
    HandleInput(pointed);
  } catch (const std::exception&) {
    // A turn that cannot be read or started this frame is simply not taken.
  }
}

bool MapManager::BoardFree() const {
  return !_busy && !monsterSkill && walking_ == 0 && !PanelShown();
}

BoardPointer::Reading MapManager::ReadPointer() const {
  if (reading_ && readingFrame_ == GetRuntime().GetTime().FrameCount()) {
    return *reading_;
  }
  // Before this frame's Update the stored reading is out of date, so a fresh one is worked out
  // without storing it.
  return pointer_.Peek(
      GetRuntime().GetInput(), GetRuntime().GetTime().TimeSinceStart(), BoardFree(),
      [this](engine::Vec2 point) { return CardPositionAt(point); }, ArrowKeys());
}

std::optional<BoardPosition> MapManager::CardPositionAt(engine::Vec2 screenPoint) const {
  const Card* card = GetCardTouched(screenPoint);
  return card != nullptr ? std::optional<BoardPosition>(card->MapPosition) : std::nullopt;
}

void MapManager::HandleInput(const BoardPointer::Reading& pointed) {
  const bool key = KeyboardInputDetected();
  // The pointer was already told whether the board is free, but keys are read straight from the
  // input, so an open panel has to be checked here as well.
  if ((!pointed.chosen && !key) || PanelShown()) {
    return;
  }
  if (habilityButton != nullptr) {
    habilityButton->SetInteractable(couldDownHability == 0);
  }
  // A pointer choice wins over an arrow key pressed in the same frame.
  Card* card = pointed.chosen ? CardRepository::Instance().GetCardAtPoint(*pointed.chosen)
                              : GetCardFromKeyboardInput();
  // With the hero at (1, 1), the card at (2, 1) passes and the diagonal (2, 2) does not. A
  // rejected choice costs no turn, as the hold comes later.
  if (card == nullptr || !Extensions::CanMoveTo(hero_.MapPosition(), card->MapPosition)) {
    return;
  }
  // The hold must come before Dispatch, because some of its branches end the turn at once by
  // clearing the flag; holding afterwards would lock the board again.
  HoldBoard();
  preview_.reset();
  Dispatch(*card);
}

void MapManager::UpdatePreview(const BoardPointer::Reading& pointed) {
  std::optional<BoardPosition> aimed = pointed.aimed;
  // A key aim replaces a pointer aim, and is turned into the hero's neighbour on that side.
  if (pointed.aimedKey) {
    aimed = NeighbourTowards(*pointed.aimedKey);
  }
  Card* card = aimed ? CardRepository::Instance().GetCardAtPoint(*aimed) : nullptr;
  if (previewer_ == nullptr || card == nullptr ||
      !Extensions::CanMoveTo(hero_.MapPosition(), card->MapPosition)) {
    preview_.reset();
    return;
  }
  try {
    preview_ = previewer_->PreviewMove(hero_, *card);
  } catch (const std::exception& error) {
    // A move whose outcome cannot be worked out is shown without one.
    engine::Log::Warning(std::string("No preview of that move: ") + error.what());
    preview_.reset();
  }
}

bool MapManager::PanelShown() const {
  const std::vector<engine::Node*> panels = GetScene().FindAllWithTag("Panel");
  return std::any_of(panels.begin(), panels.end(),
                     [](const engine::Node* panel) { return panel->ActiveInHierarchy(); });
}

void MapManager::Dispatch(Card& card) {
  if (encounters_ == nullptr && card.GetEntity() != ActiveEntity::None) {
    // A board without an encounter flow (a test's) has nothing to do with the card: the
    // turn ends at once rather than holding the board forever.
    _busy = false;
    return;
  }
  switch (card.GetEntity()) {
    case ActiveEntity::None:
      StartMoveHeroToCard(card);
      break;
    case ActiveEntity::Enemy:
      encounters_->FightEnemy(card);
      break;
    case ActiveEntity::Item:
      encounters_->ConsumeItem(card);
      break;
    case ActiveEntity::Weapon:
      // Both calls below work on LastCardTouched rather than on an argument, so it has to be set
      // first.
      SetLastCardTouched(&card);
      // A weapon worn down to 0 damage counts as none: the new one is taken without asking.
      if (hero_.Damage() != 0) {
        encounters_->SetImagesAndDamageWeaponsPanel();
      } else {
        encounters_->GrabWeapon();
      }
      break;
    case ActiveEntity::Hero:
      // The hero's own card is never its neighbour.
      _busy = false;
      break;
  }
}

std::optional<engine::Vec2> MapManager::GetTouch() const {
  return ReadPointer().chosenPoint;
}

bool MapManager::KeyboardInputDetected() const {
  const engine::Input& input = GetRuntime().GetInput();
  return input.KeyDown(_up) || input.KeyDown(_down) || input.KeyDown(_left) ||
         input.KeyDown(_right);
}

Card* MapManager::GetCardTouched(engine::Vec2 screenPoint) const {
  const std::optional<engine::RayHit> hit = GetScene().RayTest(screenPoint);
  // A hit on anything not tagged "Card" counts as no card, even if a card lies beneath it.
  if (!hit || hit->tag != "Card" || hit->node == nullptr) {
    return nullptr;
  }
  return hit->node->GetComponent<Card>();
}

Card* MapManager::GetCardFromKeyboardInput() const {
  const engine::Input& input = GetRuntime().GetInput();
  // The first pressed key in ArrowKeys order decides. If no card lies that way the answer is null,
  // and the other keys are not tried.
  for (const engine::Key key : ArrowKeys()) {
    if (input.KeyDown(key)) {
      return CardRepository::Instance().GetCardAtPoint(NeighbourTowards(key));
    }
  }
  return nullptr;
}

// Up and down change x, the row; left and right change y, the column. From (1, 1), up gives (0, 1)
// and left gives (1, 0). Any key other than the first three is taken as right.
BoardPosition MapManager::NeighbourTowards(engine::Key key) const {
  const BoardPosition at = hero_.MapPosition();
  if (key == _up) {
    return {at.x - 1, at.y};
  }
  if (key == _down) {
    return {at.x + 1, at.y};
  }
  if (key == _left) {
    return {at.x, at.y - 1};
  }
  return {at.x, at.y + 1};
}

void MapManager::StartMoveHeroToCard(Card& card) {
  StartSequence(MoveHeroToCardSequence(engine::MakeRef(card)));
}

// Takes a weak reference, since the card may be gone by the time the sequence runs; in that case
// the turn simply ends.
engine::Sequence MapManager::MoveHeroToCardSequence(engine::WeakRef<Card> target) {
  Card* card = target.Get();
  if (card == nullptr) {
    _busy = false;
    co_return;
  }
  const BoardHold hold = CurrentHold();
  ++walking_;
  // The place and position are copied now, because the card is destroyed before the hero moves
  // there.
  const engine::Vec3 place = card->GetNode().WorldPosition();
  const BoardPosition mapPosition = card->MapPosition;
  CardRepository::Instance().RemoveCardAtPoint(mapPosition);
  card->DestroyCard();
  co_await engine::Wait(0.25);
  // The hero's card is looked up after the wait, not before, so a card that went away meanwhile is
  // not used.
  if (Card* heroCard = hero_.GetCard()) {
    try {
      MovementEngine::Instance().MoveAndFill(*heroCard, place, mapPosition);
    } catch (const std::exception& error) {
      // A new card that cannot be dealt leaves a gap, but the board must not lock up.
      engine::Log::Error(std::string("The board could not be refilled: ") + error.what());
    }
  }
  co_await engine::Wait(0.4);
  --couldDownHability;
  // The count is clamped: from 1 it drops to 0 and enables the button, and from 0 it would reach
  // -1 and is put back to 0.
  if (couldDownHability <= 0) {
    couldDownHability = 0;
    if (habilityButton != nullptr) {
      habilityButton->SetInteractable(true);
    }
  }
  ShowCooldown();
  // The walk has to be counted out first, because LetGo refuses while any walk is under way.
  --walking_;
  LetGo(hold);
  co_await engine::NextFrame();
}

void MapManager::CouldDownBusy(float seconds) {
  // The hold is captured when the delay starts, not when it ends, so a hold taken during the wait
  // survives it.
  StartSequence(CouldDownBusySequence(seconds, CurrentHold()));
}

engine::Sequence MapManager::CouldDownBusySequence(float seconds, BoardHold hold) {
  co_await engine::Wait(seconds);
  LetGo(hold);
}

void MapManager::RestartAbilityCooldown() {
  LockAbility();
  couldDownHability = COULDOWNABILITY;
  ShowCooldown();
}

void MapManager::LockAbility() {
  if (habilityButton != nullptr) {
    habilityButton->SetInteractable(false);
  }
}

void MapManager::ShowCooldown() {
  if (couldDownText == nullptr) {
    return;
  }
  // At 0 the label is hidden and its old text is left as it was.
  couldDownText->GetNode().SetActive(couldDownHability > 0);
  if (couldDownHability > 0) {
    couldDownText->SetText(std::to_string(couldDownHability));
  }
}

}  // namespace torchward
