#pragma once

#include "screens/bestiary/book_page_turn.h"

namespace torchward {

// The end of the bestiary's right-hand page turn (the forward one): its bool "animBookRight".
class BookAnim : public BookPageTurn {
 public:
  static constexpr const char* kState = "BookTurnRight";
  static constexpr const char* kParameter = "animBookRight";

  BookAnim() : BookPageTurn(kState, kParameter) {}
};

}  // namespace torchward
