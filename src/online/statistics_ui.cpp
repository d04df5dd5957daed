/*
 * Shows leaderboards as rows of labels and reads them back for callers. A board request passes
 * through AskBoard, whose answer arrives later and is turned into rows by Fill. The three full
 * boards first go through an ownership check that may show advice instead. Asking for a board does
 * not empty the list, so DestroyChildren has to be called before the next request if the old rows
 * are to go; called after it, it makes the pending answer stale.
 */
#include "online/statistics_ui.h"

#include "content/enemy_repository.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui/label.h"
#include "profile/screen_text.h"
#include "services/client_api.h"

namespace torchward {
namespace {

// The most entries asked for in one request.
constexpr int kBoardSize = 100;

// The advice of a full board to a player who still misses an enemy.
constexpr LanguageWord kAdvice{
    "You have to acquire all the monsters from the encyclopedia first before you can score in "
    "this ranking.",
    "Tienes que conseguir todos los monstruos de la enciclopedia antes de poder puntuar en esta "
    "clasificación."};
// A player who never chose a name, and the prize column of the rookie board, which pays none.
constexpr LanguageWord kNoName{"NoName", "Sin nombre"};
constexpr LanguageWord kNoPrize{"n/a", "n/d"};

// A cell's text: its own word, or a number or a name the same in every language.
void SetLabel(engine::Node& row, const char* name, ScreenWord text) {
  // A row without this child, or a child without a label, is skipped, so a template may leave out
  // a column.
  if (engine::Node* holder = row.FindChild(name)) {
    if (auto* label = holder->GetComponent<engine::Label>()) {
      ShowWord(*label, std::move(text));
    }
  }
}

// Wraps a fixed text as a ScreenWord that ignores the language number it is called with.
ScreenWord Same(std::string text) {
  return ScreenWord([text = std::move(text)](int) { return text; });
}

// The reading side of SetLabel: a missing child or label reads as an empty text.
std::string LabelText(const engine::Node& row, const char* name) {
  if (const engine::Node* holder = row.FindChild(name)) {
    if (const auto* label = holder->GetComponent<engine::Label>()) {
      return label->Text();
    }
  }
  return "";
}

}  // namespace

int StatisticsUI::PrizeForPlace(int place) {
  // The range test runs before the division, so place 0 never divides. The division drops
  // fractions: place 1 gives 150, place 4 gives 37, place 10 gives 15 and place 11 gives 0.
  return place >= 1 && place <= 10 ? 150 / place : 0;
}

// The panel is switched on first and the rows follow when the answer comes. Without a panel the
// board is still asked for.
void StatisticsUI::OpenStatistics() {
  if (engine::Node* panel = statistics.Get()) {
    panel->SetActive(true);
  }
  GetStatisticsRookieScore();
}

// Open to everyone, so advice left from a refused full board is cleared first.
void StatisticsUI::GetStatisticsRookieScore() {
  ShowAdvice(false);
  AskBoard("RookieScore", true);
}

void StatisticsUI::GetStatisticsWeekly() {
  GetFullBoard("WeeklyCoins");
}

void StatisticsUI::GetStatisticsRecord() {
  GetFullBoard("RecordCoins");
}

void StatisticsUI::GetStatisticsRecordInMatch() {
  GetFullBoard("RecordCoinsInMatch");
}

void StatisticsUI::DestroyChildren() {
  engine::Node* list = parentContentStatistics.Get();
  if (list == nullptr) {
    return;
  }
  for (const auto& row : list->Children()) {
    GetScene().Destroy(*row);
  }
  // Marks the requests under way as stale: one asked for at count 3 finds 4 here and adds no rows.
  // Without a list the count stays, as nothing was emptied.
  ++emptyings_;
}

// The text and the buy button change together; hiding blanks the label instead of switching it
// off.
void StatisticsUI::ShowAdvice(bool shown) {
  if (engine::Label* advice = TextAdvisor.Get()) {
    ShowWord(*advice, shown ? ScreenWord(kAdvice) : Same(""));
  }
  if (engine::Node* button = buttonBuy.Get()) {
    button->SetActive(shown);
  }
}

void StatisticsUI::GetFullBoard(const std::string& statisticName) {
  // Ownership is checked at every request, so a newly completed collection counts at once. A
  // refusal sends nothing and leaves the rows in the list as they are.
  if (!EnemyRepository::Instance().PlayerOwnsEveryEnemy()) {
    ShowAdvice(true);
    return;
  }
  ShowAdvice(false);
  AskBoard(statisticName, false);
}

void StatisticsUI::AskBoard(const std::string& statisticName, bool rookie) {
  ClientApi* api = GetRuntime().Services().TryGet<ClientApi>();
  if (api == nullptr) {
    engine::Log::Error("No game service to read the " + statisticName + " board from");
    return;
  }
  GetLeaderboardAroundPlayerRequest request;
  request.StatisticName = statisticName;
  request.MaxResultsCount = kBoardSize;
  // The answer may come after the screen closed, or after the list was emptied for another
  // board; it then fills nothing.
  api->GetLeaderboardAroundPlayer(
      request,
      [self = engine::MakeRef(*this), rookie,
       asked = emptyings_](const GetLeaderboardAroundPlayerResult& result) {
        engine::Log::Plain("Received the following Leaderboard:");
        if (StatisticsUI* live = self.Get(); live != nullptr && live->emptyings_ == asked) {
          live->Fill(result, rookie);
        }
      },
      [](const PlayFabError& error) { engine::Log::Error(error.GenerateErrorReport()); });
}

void StatisticsUI::Fill(const GetLeaderboardAroundPlayerResult& result, bool rookie) {
  engine::Node* list = parentContentStatistics.Get();
  // A template without a build function cannot make rows, so the answer is dropped before the
  // loop.
  if (list == nullptr || !infoPlayerStatistics.build) {
    return;
  }
  for (const PlayerLeaderboardEntry& entry : result.Leaderboard) {
    engine::Node& row = GetScene().Instantiate(infoPlayerStatistics, *list);
    // Positions count from 0 and places from 1: position 0 becomes place 1, with a prize of 150.
    const int place = entry.Position + 1;
    // A player without a display name gets a word of the game's own, which can follow the
    // language; a real name is the same in all of them.
    SetLabel(row, "NameText", entry.DisplayName ? Same(*entry.DisplayName) : ScreenWord(kNoName));
    SetLabel(row, "PosText", Same(std::to_string(place)));
    SetLabel(row, "CoinsText", Same(std::to_string(entry.StatValue)));
    SetLabel(row, "GemsText",
             rookie ? ScreenWord(kNoPrize) : Same(std::to_string(PrizeForPlace(place))));
    // Activated last, when its labels are already filled.
    row.SetActive(true);
  }
}

std::vector<StatisticsUI::Row> StatisticsUI::Rows() const {
  std::vector<Row> rows;
  if (const engine::Node* list = parentContentStatistics.Get()) {
    for (const auto& row : list->Children()) {
      // A destroyed row can still be among the children, so it is left out here; otherwise the
      // rows of an emptied list would be reported.
      if (!row->IsDestroyed()) {
        rows.push_back({LabelText(*row, "PosText"), LabelText(*row, "NameText"),
                        LabelText(*row, "CoinsText"), LabelText(*row, "GemsText")});
      }
    }
  }
  return rows;
}

bool StatisticsUI::Shown() const {
  const engine::Node* panel = statistics.Get();
  // Asks for the whole hierarchy, so a panel that is on under a hidden parent does not count as
  // shown.
  return panel != nullptr && panel->ActiveInHierarchy();
}

std::string StatisticsUI::Advice() const {
  const engine::Label* advice = TextAdvisor.Get();
  // Empty both when there is no label and when the advice is cleared.
  return advice != nullptr ? advice->Text() : "";
}

bool StatisticsUI::BuyShown() const {
  const engine::Node* button = buttonBuy.Get();
  return button != nullptr && button->ActiveInHierarchy();
}

}  // namespace torchward
