#pragma once

#include "screens/bestiary/book_page_turn.h"

namespace torchward {

// The end of the bestiary's left-hand page turn (the backward one): its bool "animBookLeft".
class BookAnimLeft : public BookPageTurn {
 public:
  static constexpr const char* kState = "BookTurnLeft";
  static constexpr const char* kParameter = "animBookLeft";

  BookAnimLeft() : BookPageTurn(kState, kParameter) {}
};

}  // namespace torchward
