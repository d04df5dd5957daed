// The record of finished runs: the last fifty, newest first, each hero's best run ever, a
// damaged file set aside; and the panel that lists them when shown.
#include "screens/history/run_history.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "profile/user_settings_repository.h"
#include "screens/history/run_history_panel.h"
#include "support/game_fixture.h"

namespace torchward {
namespace {

using testing::GameFixture;

// Records made-up runs through one RunHistory and reads them back through another on the same
// file, so what is checked has been on disk. The panel tests build on the same fixture: they write
// to that file, activate the panel, and compare the texts of its lines. Turns and tier follow from
// the coins by whole division, so 120 coins give 40 turns and tier 1. Days below 10 get a leading
// zero to keep the date in its fixed form.
FinishedRun RunOf(const std::string& hero, int coins, int day) {
  return {
      .hero = hero,
      .coins = coins,
      .turns = coins / 3,
      .tier = coins / 100,
      .killedBy = "Goblin",
      .date = "2025-03-" + std::string(day < 10 ? "0" : "") + std::to_string(day) + "T12:00:00Z"};
}

class RunHistoryTest : public ::testing::Test {
 protected:
  std::filesystem::path File() const { return game.DataFile("history.json"); }
  // Lists the names of damaged files put aside in the data directory. Only the prefix is matched,
  // because the rest of the name varies; the order of the names is not fixed.
  std::vector<std::string> SetAside() const {
    std::vector<std::string> found;
    for (const auto& file : std::filesystem::directory_iterator(game.dataDir.Path())) {
      if (file.path().filename().string().starts_with("history.json.damaged-")) {
        found.push_back(file.path().filename().string());
      }
    }
    return found;
  }

  GameFixture game;
};

TEST_F(RunHistoryTest, KeepsTheLastFiftyNewestFirstAndEachHerosBestEver) {
  {
    RunHistory history(File());
    // The Knight's best comes first and is soon pushed out of the last fifty.
    history.Record(RunOf("Knight", 500, 1));
    history.Record(RunOf("Wizard", 40, 1));
    // With the two runs before and the one after, 57 runs are recorded. Fifty stay, so the first
    // seven go: the Knight's 500, the Wizard's 40 and i = 0 to 4. The oldest run kept is therefore
    // i = 5, a Knight's.
    for (int i = 0; i < 54; ++i) {
      EXPECT_TRUE(history.Record(RunOf(i % 2 ? "Knight" : "Rogue", i, 2)));
    }
    history.Record(RunOf("Wizard", 40, 3));  // as good as the Wizard's first: not better
  }
  // A second object on the same path has nothing in memory from the first, so its contents must
  // come from the file.
  const RunHistory again(File());
  ASSERT_EQ(again.Runs().size(), RunHistory::kKeptRuns);
  EXPECT_EQ(again.Runs().front(), RunOf("Wizard", 40, 3)) << "newest first";
  EXPECT_EQ(again.Runs().back(), RunOf(5 % 2 ? "Knight" : "Rogue", 5, 2));
  // The order is that of each hero's first run, neither by coins nor by name. Rogue runs have even
  // i, so the best is 52; the Knight's 53 does not beat 500. The Wizard's tie keeps the run of day
  // 1.
  EXPECT_EQ(again.BestRuns(),
            (std::vector<FinishedRun>{RunOf("Knight", 500, 1), RunOf("Wizard", 40, 1),
                                      RunOf("Rogue", 52, 2)}));
}

TEST_F(RunHistoryTest, CountsBelowZeroAreKeptAsZeroSoTheFileReadsBack) {
  // Only coins and turns end up below zero here: the tier is -8 / 100, which whole division makes
  // 0.
  FinishedRun odd = RunOf("Knight", -8, 1);
  odd.turns = -1;
  RunHistory(File()).Record(odd);
  const RunHistory again(File());
  ASSERT_EQ(again.Runs().size(), 1u);
  EXPECT_EQ(again.Runs()[0].coins, 0);
  EXPECT_EQ(again.Runs()[0].turns, 0);
  // A negative count in the file makes it damaged, as the next test but one shows, so writing -8
  // as it is would cost the player the whole history at the next start.
  EXPECT_TRUE(SetAside().empty());
}

TEST_F(RunHistoryTest, NoFileIsAnEmptyHistory) {
  const RunHistory history(File());
  EXPECT_TRUE(history.Runs().empty());
  EXPECT_TRUE(history.BestRuns().empty());
  EXPECT_FALSE(std::filesystem::exists(File())) << "reading writes nothing";
}

TEST_F(RunHistoryTest, ADamagedFileIsSetAsideWithAWarningAndTheHistoryStartsEmpty) {
  // A valid file is the starting point, so each variant made from it has exactly one thing wrong:
  // a negative count, a missing date or a cut-off end.
  const std::string good = RunHistory::ToJson({RunOf("Knight", 5, 1)}, {RunOf("Knight", 5, 1)});
  nlohmann::json negative = nlohmann::json::parse(good);
  negative["runs"][0]["coins"] = -5;
  nlohmann::json noDate = nlohmann::json::parse(good);
  noDate["best"][0].erase("date");
  for (const std::string& damaged :
       {std::string("{\"version\": 1, \"runs\": ["), std::string("[]"),
        std::string("{\"version\": 2, \"runs\": [], \"best\": []}"),
        std::string("{\"version\": 1, \"runs\": {}, \"best\": []}"),
        std::string("{\"version\": 1, \"runs\": [7], \"best\": []}"), negative.dump(),
        noDate.dump(), good.substr(0, good.size() - 3)}) {
    // Each round starts with an empty directory; otherwise files set aside in earlier rounds would
    // be counted too.
    std::filesystem::remove_all(game.dataDir.Path());
    std::filesystem::create_directory(game.dataDir.Path());
    testing::WriteBytes(File(), damaged);
    game.log.Clear();
    RunHistory history(File());
    EXPECT_TRUE(history.Runs().empty()) << damaged;
    const std::vector<std::string> aside = SetAside();
    ASSERT_EQ(aside.size(), 1u) << damaged;
    // The file set aside holds the same bytes as before, so nothing of the player's data is lost
    // by the move.
    EXPECT_EQ(testing::ReadBytes(game.dataDir.Path() / aside[0]), damaged);
    std::size_t warnings = 0;
    for (const std::string& text : game.log.Texts(engine::LogLevel::kWarning)) {
      warnings += text.find("history.json is damaged") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(warnings, 1u) << damaged;
    // Recording after the damage must give a readable file with just this run, which shows that
    // the set-aside file no longer stands in the way.
    history.Record(RunOf("Rogue", 9, 4));
    EXPECT_EQ(RunHistory(File()).Runs(), std::vector<FinishedRun>{RunOf("Rogue", 9, 4)});
  }
}

class RunHistoryPanelTest : public RunHistoryTest {
 protected:
  // Activating the panel makes it read the history; the frame that follows lets the scene catch up
  // before the lines are read.
  void Show() {
    panel_->SetActive(true);
    game.Frame();
  }
  // The texts of the panel's lines, top to bottom.
  std::vector<std::string> Lines() const {
    std::vector<std::string> texts;
    // Starts far above any real position so that the first line passes the check; y grows
    // downwards.
    float below = -1e9f;
    for (const auto& line : panel_->FindChild("HistoryList")->FindChild("Content")->Children()) {
      // Lines of an earlier showing can still be among the children, marked as destroyed, and must
      // not be counted.
      if (!line->IsDestroyed()) {
        EXPECT_GT(line->LocalPosition().y, below) << "each line below the last";
        below = line->LocalPosition().y;
        texts.push_back(line->GetComponent<engine::Label>()->Text());
      }
    }
    return texts;
  }
  // A fresh object for each call, so a recorded run reaches the panel only by way of the file.
  RunHistory History() { return RunHistory(File()); }

  // Built when the fixture is constructed, after the base class has set up the game and before the
  // test body records anything. The panel must therefore read the history when shown, not when
  // built.
  engine::Node* panel_ = &BuildHistoryPanel(game.runtime.ActiveScene());
};

TEST_F(RunHistoryPanelTest, IsAHiddenModalPanelThatItsButtonCloses) {
  EXPECT_EQ(panel_->Name(), "panelHistory");
  EXPECT_TRUE(panel_->CompareTag("Panel"));
  EXPECT_FALSE(panel_->ActiveSelf());
  Show();
  engine::Node* close = panel_->FindChild("CloseHistory");
  ASSERT_NE(close, nullptr);
  EXPECT_TRUE(close->GetComponent<engine::Button>()->Click());
  EXPECT_FALSE(panel_->ActiveSelf());
}

TEST_F(RunHistoryPanelTest, ListsEachHerosBestThenTheLastRunsAsShownEachTime) {
  FinishedRun gaveUp = RunOf("Knight", 120, 1);
  // This value stands for a run without a killer, and the panel translates it, while an enemy's
  // name is shown as it is.
  gaveUp.killedBy = "gave up";
  History().Record(gaveUp);
  History().Record(RunOf("Rogue", 30, 2));
  Show();
  EXPECT_EQ(Lines(), (std::vector<std::string>{
                         "Best of each hero",
                         "Knight: 120 coins, 40 turns, tier 1, gave up, 2025-03-01",
                         "Rogue: 30 coins, 10 turns, tier 0, Goblin, 2025-03-02",
                         "Last runs",
                         "Rogue: 30 coins, 10 turns, tier 0, Goblin, 2025-03-02",
                         "Knight: 120 coins, 40 turns, tier 1, gave up, 2025-03-01",
                     }));
  const auto* panel = panel_->GetComponent<RunHistoryPanel>();
  const nlohmann::json state = nlohmann::json::parse(panel->ScreenStateJson());
  EXPECT_EQ(state["history"]["runs"].size(), 2u);
  // The state lists the runs newest first, as the panel does.
  EXPECT_EQ(state["history"]["runs"][0]["hero"], "Rogue");

  panel_->SetActive(false);
  History().Record(RunOf("Rogue", 60, 3));
  Show();
  const std::vector<std::string> again = Lines();
  // Two headings, two best runs and three last runs make seven lines. The Rogue's 60 coins replace
  // the 30 among the best runs, in the same place below the Knight.
  ASSERT_EQ(again.size(), 7u) << "read again when shown again";
  EXPECT_EQ(again[2], "Rogue: 60 coins, 20 turns, tier 0, Goblin, 2025-03-03");
}

TEST_F(RunHistoryPanelTest, SpeaksThePlayersLanguageAndSaysWhenThereIsNothingYet) {
  Show();
  EXPECT_EQ(Lines(), std::vector<std::string>{"No run has ended yet."});
  panel_->SetActive(false);
  // Changed while the panel is hidden, so the next showing has to pick up the new language.
  UserSettingsRepository::Instance().UserData.language = 2;
  FinishedRun gaveUp = RunOf("Knight", 120, 1);
  gaveUp.killedBy = "gave up";
  History().Record(gaveUp);
  Show();
  const std::vector<std::string> lines = Lines();
  // Two headings, one best run and one last run; the notice that no run has ended is gone.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Lo mejor de cada héroe");
  EXPECT_EQ(lines[1], "Knight: 120 monedas, 40 turnos, nivel 1, se rindió, 2025-03-01");
}

}  // namespace
}  // namespace torchward
