// The leaderboards over the small fixture world (four enemies; a fresh profile unlocks three):
// the enemy rule of the three full boards, the rows an answer makes, and the list's lifetime.
#include "online/statistics_ui.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/enemy_repository.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui/label.h"
#include "profile/user_settings_repository.h"
#include "services/offline_client_api.h"
#include "support/game_fixture.h"

namespace torchward {
namespace {

using testing::ContentFixture;
using testing::GameFixture;

constexpr const char* kAdvice =
    "You have to acquire all the monsters from the encyclopedia first before you can score in "
    "this ranking.";

struct FullBoard {
  const char* statistic;
  void (*ask)(StatisticsUI& board);
};
const FullBoard kFullBoards[] = {
    {"WeeklyCoins", [](StatisticsUI& board) { board.GetStatisticsWeekly(); }},
    {"RecordCoins", [](StatisticsUI& board) { board.GetStatisticsRecord(); }},
    {"RecordCoinsInMatch", [](StatisticsUI& board) { board.GetStatisticsRecordInMatch(); }},
};

PlayerLeaderboardEntry Entry(std::optional<std::string> name, int value, int position) {
  return {"ID-" + std::to_string(position), std::move(name), value, position};
}

class StatisticsUITest : public ::testing::Test {
 protected:
  StatisticsUITest() {
    engine::Scene& scene = game.runtime.ActiveScene();
    engine::Node& panel = scene.CreateNode("panelStatistics");
    panel.SetActive(false);
    engine::Node& list = scene.CreateNode("parentContentStatistics", &panel);
    engine::Node& advice = scene.CreateNode("TextAdvisor", &panel);
    engine::Node& buy = scene.CreateNode("buttonBuy", &panel);
    buy.SetActive(false);
    board.statistics = engine::MakeRef(panel);
    board.parentContentStatistics = engine::MakeRef(list);
    board.TextAdvisor = engine::MakeRef(advice.AddComponent<engine::Label>("old advice", 20));
    board.buttonBuy = engine::MakeRef(buy);
    board.infoPlayerStatistics = {
        "infoPlayerStatistics", [](engine::Node& row) {
          for (const char* name : {"PosText", "NameText", "CoinsText", "GemsText"}) {
            row.AddChild(name).AddComponent<engine::Label>("", 20);
          }
          // Made hidden, so that showing the row is the filling's.
          row.SetActive(false);
        }};
    OwnEveryEnemy(false);
  }

  void OwnEveryEnemy(bool every) {
    std::vector<std::string> unlocked{"Goblin", "Cakky", "Snukka"};
    if (every) {
      unlocked.push_back("Minotaur");
    }
    UserSettingsRepository::Instance().UserData.enemiesBought = unlocked;
    EnemyRepository::Instance().FillEnemiesPlayerList();
    ASSERT_EQ(EnemyRepository::Instance().PlayerOwnsEveryEnemy(), every);
  }

  bool BuyShown() const { return board.buttonBuy.Get()->ActiveSelf(); }
  std::vector<std::string>& Requests() { return game.api->accountRequests; }
  std::size_t RowCount() const { return board.parentContentStatistics.Get()->Children().size(); }

  GameFixture game{ContentFixture("small")};
  StatisticsUI& board = game.runtime.ActiveScene().CreateNode("Board").AddComponent<StatisticsUI>();
};

TEST_F(StatisticsUITest, AFullBoardIsRefusedWithAdviceToAPlayerMissingAnEnemy) {
  game.api->leaderboard = {Entry("Ann", 40, 0)};
  for (const FullBoard& full : kFullBoards) {
    SCOPED_TRACE(full.statistic);
    full.ask(board);
    game.Frame();
    EXPECT_EQ(board.Advice(), kAdvice);
    EXPECT_TRUE(BuyShown());
    EXPECT_TRUE(Requests().empty()) << "nothing is asked";
    EXPECT_EQ(RowCount(), 0u);
  }
}

TEST_F(StatisticsUITest, AFullBoardIsAskedOfAPlayerOwningEveryEnemy) {
  for (const FullBoard& full : kFullBoards) {
    SCOPED_TRACE(full.statistic);
    OwnEveryEnemy(false);
    full.ask(board);
    ASSERT_TRUE(BuyShown());
    OwnEveryEnemy(true);
    Requests().clear();
    full.ask(board);
    EXPECT_EQ(board.Advice(), "") << "the advice of the refusal goes";
    EXPECT_FALSE(BuyShown());
    EXPECT_EQ(Requests(), std::vector<std::string>{std::string("GetLeaderboardAroundPlayer ") +
                                                   full.statistic});
  }
}

TEST_F(StatisticsUITest, TheAdviceIsInSpanishForASpanishProfile) {
  UserSettingsRepository::Instance().UserData.language = 2;
  board.GetStatisticsWeekly();
  EXPECT_NE(board.Advice(), kAdvice);
  EXPECT_NE(board.Advice().find("monstruos"), std::string::npos) << board.Advice();
}

TEST_F(StatisticsUITest, TheRowsShowPlaceNameCoinsAndTheGemPrizeOfAFullBoard) {
  OwnEveryEnemy(true);
  game.api->leaderboard = {Entry("Ann", 900, 0), Entry(std::nullopt, 500, 1), Entry("Cid", 120, 9),
                           Entry("Dee", 80, 10)};
  board.GetStatisticsRecord();
  EXPECT_EQ(board.Rows().size(), 0u) << "the answer comes on a later frame";
  game.Frame();
  const std::vector<StatisticsUI::Row> rows = board.Rows();
  ASSERT_EQ(rows.size(), 4u);
  const StatisticsUI::Row expected[] = {{"1", "Ann", "900", "150"},
                                        {"2", "NoName", "500", "75"},
                                        {"10", "Cid", "120", "15"},
                                        {"11", "Dee", "80", "0"}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].pos, expected[i].pos);
    EXPECT_EQ(rows[i].name, expected[i].name);
    EXPECT_EQ(rows[i].coins, expected[i].coins);
    EXPECT_EQ(rows[i].gems, expected[i].gems);
  }
  for (const auto& row : board.parentContentStatistics.Get()->Children()) {
    EXPECT_TRUE(row->ActiveSelf()) << "every row is shown";
  }
  EXPECT_EQ(testing::CountLinesStartingWith(game.log, "Received the following Leaderboard:"), 1u);
}

TEST_F(StatisticsUITest, ThePrizeOfEachPlace) {
  const int prizes[] = {150, 75, 50, 37, 30, 25, 21, 18, 16, 15, 0, 0};
  for (int place = 1; place <= 12; ++place) {
    EXPECT_EQ(StatisticsUI::PrizeForPlace(place), prizes[place - 1]) << "place " << place;
  }
}

TEST_F(StatisticsUITest, TheRookieBoardClearsTheAdviceAndHasNoPrize) {
  board.GetStatisticsWeekly();
  ASSERT_TRUE(BuyShown());
  game.api->leaderboard = {Entry("Ann", 900, 0), Entry("Bob", 30, 10)};
  board.GetStatisticsRookieScore();
  EXPECT_EQ(board.Advice(), "");
  EXPECT_FALSE(BuyShown());
  EXPECT_EQ(Requests(), std::vector<std::string>{"GetLeaderboardAroundPlayer RookieScore"});
  game.Frame();
  const std::vector<StatisticsUI::Row> rows = board.Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].gems, "n/a");
  EXPECT_EQ(rows[1].gems, "n/a");
  EXPECT_EQ(rows[1].pos, "11");
}

TEST_F(StatisticsUITest, OpeningShowsThePanelOnTheRookieBoardWhateverThePlayerOwns) {
  for (const bool every : {false, true}) {
    SCOPED_TRACE(every);
    OwnEveryEnemy(every);
    board.statistics.Get()->SetActive(false);
    Requests().clear();
    board.OpenStatistics();
    EXPECT_TRUE(board.Shown());
    EXPECT_EQ(Requests(), std::vector<std::string>{"GetLeaderboardAroundPlayer RookieScore"});
  }
}

TEST_F(StatisticsUITest, FillingAddsRowsUntilTheListIsEmptied) {
  game.api->leaderboard = {Entry("Ann", 900, 0), Entry("Bob", 30, 1)};
  board.GetStatisticsRookieScore();
  board.GetStatisticsRookieScore();
  game.Frame();
  EXPECT_EQ(board.Rows().size(), 4u) << "a second answer adds to the first";
  board.DestroyChildren();
  EXPECT_EQ(board.Rows().size(), 0u);
  game.Frame();
  EXPECT_EQ(RowCount(), 0u);
}

// A tab pressed before the last board answered: the late answer is not the new board's.
TEST_F(StatisticsUITest, AnAnswerAskedBeforeTheListWasEmptiedFillsNothing) {
  OwnEveryEnemy(true);
  game.api->leaderboard = {Entry("Ann", 900, 0)};
  board.GetStatisticsRookieScore();
  board.DestroyChildren();
  board.GetStatisticsWeekly();
  game.Frame();
  const std::vector<StatisticsUI::Row> rows = board.Rows();
  ASSERT_EQ(rows.size(), 1u) << "only the weekly board's answer";
  EXPECT_EQ(rows[0].gems, "150");
  EXPECT_EQ(testing::CountLinesStartingWith(game.log, "Received the following Leaderboard:"), 2u);
}

TEST_F(StatisticsUITest, AnAnswerAfterTheScreenClosedFillsNothing) {
  game.api->leaderboard = {Entry("Ann", 900, 0)};
  board.GetStatisticsRookieScore();
  game.runtime.Scenes().LoadScene("Other");
  game.Frame();
  game.Frame();
  EXPECT_EQ(testing::CountLinesStartingWith(game.log, "Received the following Leaderboard:"), 1u)
      << "the answer came, and found no list to fill";
  EXPECT_EQ(game.runtime.ActiveScene().FindByName("infoPlayerStatistics"), nullptr);
}

TEST_F(StatisticsUITest, ARefusedBoardIsLoggedWithItsReport) {
  auto offline = std::make_shared<OfflineClientApi>(game.runtime.Queue());
  game.runtime.Services().Provide<ClientApi>(offline);
  board.GetStatisticsRookieScore();
  game.Frame();
  EXPECT_EQ(RowCount(), 0u);
  const std::vector<std::string> errors = game.log.Texts(engine::LogLevel::kError);
  EXPECT_EQ(std::count(errors.begin(), errors.end(),
                       OfflineClientApi::NotSignedIn().GenerateErrorReport()),
            1);
}

}  // namespace
}  // namespace torchward
