#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/board_pointer.h"
#include "board/board_position.h"
#include "board/hero.h"
#include "board/move_outcome.h"
#include "engine/input.h"
#include "engine/life_token.h"
#include "engine/math.h"
#include "engine/sequence.h"
#include "engine/singleton.h"

namespace torchward {

namespace engine {
class Button;
class Label;
class Node;
}  // namespace engine

class Card;
class EncounterHandler;
class OutcomePreviewer;

// The turn controller of a run (one on the "Game" screen). Its set-up deals the board, or has
// the screen's RunRestorer put a saved run back; then each frame, while neither the busy flag
// nor an enemy special holds the board, no walk is under way and no panel is shown, it turns a
// touch, a click or an arrow key into a card next to the hero, raises the busy flag and starts
// that turn: a walk into an empty card here, anything else through the encounter handler.
// Every road of a turn ends by lowering the flag, except the hero's death.
//
// A touch or a click takes its card when it is let go there, so a press may rest on the card
// first; a press resting there, an arrow key held down (its walk is taken when it goes down)
// or the mouse pointer resting on a neighbour card shows what that move would do, worked out
// by the previewer on copies, which changes nothing.
//
// Each raise of the flag starts a new hold, and the timers on a turn's road lower the flag
// through the hold they were started under. A timer left over from an earlier moment (the loot
// or the wait of an ability used on a free board, a chest's loot after its fight was let go)
// thus cannot let go of a later turn halfway through, and no timer lets go of a walk: a second
// walk started before the first has refilled the board would leave a gap in it.
class MapManager : public engine::Singleton<MapManager> {
 public:
  // Names one raise of the busy flag.
  using BoardHold = std::uint64_t;

  // Walks before the hero ability can be used again. The spelling ("could down" for cooldown,
  // "hability" for ability) is the name the saved runs, the driver and its tests know: keep it.
  static constexpr std::int32_t COULDOWNABILITY = 10;
  // Raised while a turn is under way (or the tutorial holds the board); no input is read.
  // The game raises it through HoldBoard.
  static inline bool _busy = false;

  // Raises the busy flag under a new hold.
  static void HoldBoard();
  // The hold the flag was last raised under: the one a timer started now belongs to.
  static BoardHold CurrentHold() { return hold_; }
  // Lowers the busy flag at once, whatever hold raised it: the turn has nothing left to do.
  static void FreeBoard() { _busy = false; }

  // Scene data, set before the first frame.
  engine::Button* habilityButton = nullptr;
  // One ability picture per hero precedence.
  std::vector<std::string> habilitiesSprite;
  engine::Label* textSkill = nullptr;
  engine::Label* couldDownText = nullptr;
  engine::Node* tutorial = nullptr;
  engine::Key _up = engine::Key::kUp;
  engine::Key _down = engine::Key::kDown;
  engine::Key _left = engine::Key::kLeft;
  engine::Key _right = engine::Key::kRight;

  // Walks left until the ability is ready (the driver's `couldDownHability`).
  std::int32_t couldDownHability = COULDOWNABILITY;
  // The run's rewarded-video counter: the ability panel offers the video once it is 0. A use
  // through the video lowers it twice (once for the video, once for the use); that is meant.
  std::int32_t couldDownAd = 1;
  // Raised while an enemy special chooses the cards it converts; no input is read. Read only:
  // the special raises and lowers it with StartMonsterSkill and EndMonsterSkill.
  const bool& monsterSkill = monsterSkill_;

  torchward::Hero& GetHero() { return hero_; }
  // The weapon card whose choice is pending.
  Card* LastCardTouched() const { return lastCardTouched_.Get(); }
  void SetLastCardTouched(Card* card);
  void SetEncounters(EncounterHandler* encounters) { encounters_ = encounters; }
  void SetPreviewer(OutcomePreviewer* previewer) { previewer_ = previewer; }
  // What the move the player aims at would do; none while nothing is aimed at.
  const std::optional<MoveOutcome>& Preview() const { return preview_; }

  // Walks the hero into the card: it vanishes, the hero's card slides in 0.25 s later and the
  // board refills, and 0.4 s after that the walk counts and the busy flag drops.
  void StartMoveHeroToCard(Card& card);
  // Lowers the busy flag, unless it has been raised again since that hold or the hero is on
  // the way into a card (the walk lets go at its end).
  void LetGo(BoardHold hold);
  // LetGo after that many seconds, with the hold of now.
  void CouldDownBusy(float seconds);
  void ChangeBusy() { _busy = !_busy; }
  // Whether the ability choice is shown.
  bool Reading() const { return abilityChoiceShown_; }
  void ChangeReading(bool isReading) { abilityChoiceShown_ = isReading; }
  // Shows the cooldown, or hides it once the ability is ready.
  void ShowCooldown();
  // The ability was used: its button locks and the cooldown starts again from the full count.
  void RestartAbilityCooldown();
  // The hero died: the ability cannot be used any more this run.
  void LockAbility();
  // One step of the rewarded-video counter, never below 0.
  void SpendVideoCounter() { couldDownAd = std::max(0, couldDownAd - 1); }
  // An enemy special holds the board's input while it chooses the cards it converts.
  void StartMonsterSkill() { monsterSkill_ = true; }
  void EndMonsterSkill() { monsterSkill_ = false; }

  // The input of this frame turned into a target card, as the turn would (none when there is
  // no input or no card under it): the point of a press let go on the card it began on.
  std::optional<engine::Vec2> GetTouch() const;
  bool KeyboardInputDetected() const;
  Card* GetCardTouched(engine::Vec2 screenPoint) const;
  Card* GetCardFromKeyboardInput() const;
  // The place next to the hero that an arrow key points at.
  BoardPosition NeighbourTowards(engine::Key key) const;

 protected:
  void Start() override;
  void Update() override;

 private:
  // The board takes input: no flag, no special, no walk, no panel.
  bool BoardFree() const;
  BoardPointer::Reading ReadPointer() const;
  BoardPointer::Arrows ArrowKeys() const { return {_up, _down, _left, _right}; }
  std::optional<BoardPosition> CardPositionAt(engine::Vec2 screenPoint) const;
  void HandleInput(const BoardPointer::Reading& pointed);
  void UpdatePreview(const BoardPointer::Reading& pointed);
  // A panel (the weapon choice, the ability, giving up, the tutorial) is asking the player.
  bool PanelShown() const;
  void Dispatch(Card& card);
  engine::Sequence MoveHeroToCardSequence(engine::WeakRef<Card> card);
  engine::Sequence CouldDownBusySequence(float seconds, BoardHold hold);

  static inline BoardHold hold_ = 0;

  bool monsterSkill_ = false;
  bool abilityChoiceShown_ = false;

  // Walks from their start until they lower the flag.
  int walking_ = 0;
  torchward::Hero hero_;
  engine::WeakRef<Card> lastCardTouched_;
  EncounterHandler* encounters_ = nullptr;
  OutcomePreviewer* previewer_ = nullptr;
  BoardPointer pointer_;
  // This frame's reading once the controller has taken it, so that others read the same.
  std::optional<BoardPointer::Reading> reading_;
  std::int64_t readingFrame_ = -1;
  std::optional<MoveOutcome> preview_;
};

}  // namespace torchward
