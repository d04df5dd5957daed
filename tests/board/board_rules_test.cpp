// The board's pure rules: adjacency, inclusive ranges, what a roll deals, and where the card
// that follows a moved card comes from.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "board/board_shift.h"
#include "board/card_deal.h"
#include "board/extensions.h"
#include "engine/random.h"

namespace torchward {
namespace {

TEST(Extensions, CanMoveToOneStepAlongARowOrAColumnOnly) {
  struct Case {
    BoardPosition from;
    BoardPosition to;
    bool expected;
  };
  const Case cases[] = {
      {{1, 1}, {1, 2}, true},  {{1, 1}, {0, 1}, true},  {{1, 1}, {2, 1}, true},
      {{1, 1}, {1, 0}, true},  {{1, 1}, {2, 2}, false},  // diagonal
      {{1, 1}, {1, 1}, false},                           // the same place
      {{1, 1}, {1, 3}, false},                           // two steps
      {{0, 0}, {-1, 0}, true},                           // bounds are not its business
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Extensions::CanMoveTo(c.from, c.to), c.expected)
        << "(" << c.from.x << "," << c.from.y << ") -> (" << c.to.x << "," << c.to.y << ")";
  }
}

TEST(Extensions, IsBetweenIncludesBothEnds) {
  EXPECT_TRUE(Extensions::IsBetween(5, 1, 5));
  EXPECT_TRUE(Extensions::IsBetween(5, 5, 8));
  EXPECT_TRUE(Extensions::IsBetween(1, 1, 5));
  EXPECT_FALSE(Extensions::IsBetween(0, 1, 5));
  EXPECT_FALSE(Extensions::IsBetween(9, 5, 8));
}

TEST(CardDeal, SharedEndsGoToTheEarlierTest) {
  const std::map<int, CardDeal> cases = {
      {1, CardDeal::RandomItem}, {5, CardDeal::RandomItem}, {6, CardDeal::Chest},
      {8, CardDeal::Chest},      {9, CardDeal::Weapon},     {17, CardDeal::Weapon},
      {18, CardDeal::Enemy},     {99, CardDeal::Enemy},
  };
  for (const auto& [roll, deal] : cases) {
    EXPECT_EQ(DealForRoll(roll), deal) << "roll " << roll;
  }
}

TEST(CardDeal, DrawsFollowTheTableShares) {
  engine::Random random(17);
  std::map<CardDeal, int> counts;
  constexpr int kDraws = 99000;
  for (int i = 0; i < kDraws; ++i) {
    ++counts[DrawCardDeal(random)];
  }
  const std::map<CardDeal, double> shares = {{CardDeal::RandomItem, 5.0 / 99},
                                             {CardDeal::Chest, 3.0 / 99},
                                             {CardDeal::Weapon, 9.0 / 99},
                                             {CardDeal::Enemy, 82.0 / 99}};
  for (const auto& [deal, share] : shares) {
    EXPECT_NEAR(counts[deal], share * kDraws, 0.1 * share * kDraws);
  }
}

TEST(BoardShift, TheFollowerComesFromBehindTheMove) {
  struct Case {
    BoardPosition from;
    BoardPosition to;
    std::optional<BoardPosition> follower;
  };
  const Case cases[] = {
      {{1, 1}, {1, 2}, BoardPosition{1, 0}},   // walked right: the card on the left follows
      {{1, 0}, {1, 1}, BoardPosition{1, -1}},  // ... from beyond the edge: a new card
      {{2, 1}, {1, 1}, BoardPosition{3, 1}},   // walked up
      {{0, 0}, {1, 0}, BoardPosition{-1, 0}},  // walked down
      {{1, 2}, {1, 1}, BoardPosition{1, 3}},   // walked left
      {{1, 1}, {1, 1}, std::nullopt},          // did not move
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FollowerPlace(c.from, c.to), c.follower)
        << "(" << c.from.x << "," << c.from.y << ") -> (" << c.to.x << "," << c.to.y << ")";
  }
}

}  // namespace
}  // namespace torchward
