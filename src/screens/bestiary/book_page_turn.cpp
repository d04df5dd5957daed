/*
 * Ends a page turn: Awake registers a callback for the state's end, and OnAnimationEnd then lowers
 * the bool and redraws the current entry.
 */
#include "screens/bestiary/book_page_turn.h"

#include "engine/node.h"
#include "engine/ui/animator.h"
#include "screens/bestiary/bestiary_ui.h"

namespace torchward {

void BookPageTurn::Awake() {
  if (auto* animator = GetNode().GetComponent<engine::Animator>()) {
    animator->OnStateEnd(state_, [hook = engine::MakeRef(*this)] {
      if (BookPageTurn* live = hook.Get()) {
        live->OnAnimationEnd();
      }
    });
  }
}

void BookPageTurn::OnAnimationEnd() {
  if (auto* animator = GetNode().GetComponent<engine::Animator>()) {
    // Left true, the bool would keep the state's condition met after the turn.
    animator->SetBool(parameter_, false);
  }
  BestiaryUI* book = GetNode().GetComponent<BestiaryUI>();
  if (book == nullptr) {
    return;
  }
  // Both calls keep the position, so only the display is refreshed.
  if (book->bottonPressed == BestiaryUI::kEnemies) {
    book->ChangeEnemy();
  } else if (book->bottonPressed == BestiaryUI::kWeapons) {
    book->ChangeWeapon();
  }
}

}  // namespace torchward
