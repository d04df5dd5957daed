#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/life_token.h"
#include "engine/node_template.h"

namespace torchward::engine {
class Label;
class Node;
}  // namespace torchward::engine

namespace torchward {

struct GetLeaderboardAroundPlayerResult;

// The main menu's leaderboards: four boards around the player, of which the weekly, record and
// best-run ones open only to a player who owns every enemy; a newcomer sees the rookie board.
// Each answer adds its rows to the list, unless the list was emptied since it was asked for;
// DestroyChildren empties it. Every field is screen
// data, and an empty one is skipped.
class StatisticsUI : public engine::Component {
 public:
  // The leaderboard panel.
  engine::WeakRef<engine::Node> statistics;
  // The row: its labels are named "PosText", "NameText", "CoinsText" and "GemsText".
  engine::NodeTemplate infoPlayerStatistics;
  // The list that receives the rows.
  engine::WeakRef<engine::Node> parentContentStatistics;
  // The advice above the list.
  engine::WeakRef<engine::Label> TextAdvisor;
  // Shown with the advice, leading to where the enemies are bought.
  engine::WeakRef<engine::Node> buttonBuy;

  // Shows the panel on the rookie board.
  void OpenStatistics();
  void GetStatisticsRookieScore();
  void GetStatisticsWeekly();
  void GetStatisticsRecord();
  void GetStatisticsRecordInMatch();
  void DestroyChildren();

  // What a row shows, label by label.
  struct Row {
    std::string pos;
    std::string name;
    std::string coins;
    std::string gems;
  };
  // The rows of the list, in order.
  std::vector<Row> Rows() const;
  bool Shown() const;
  std::string Advice() const;
  bool BuyShown() const;

  // The gem prize of a place on a full board: 150 shared by the places 1 to 10, none after.
  static int PrizeForPlace(int place);

 private:
  // The full boards ask only a player who owns every enemy; the others get the advice.
  void GetFullBoard(const std::string& statisticName);
  void AskBoard(const std::string& statisticName, bool rookie);
  void Fill(const GetLeaderboardAroundPlayerResult& result, bool rookie);
  void ShowAdvice(bool shown);

  // How many times the list was emptied: an answer asked for before the last time is stale.
  int emptyings_ = 0;
};

}  // namespace torchward
