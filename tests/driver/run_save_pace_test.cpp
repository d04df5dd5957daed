// The run is saved at the end of every turn however fast the player taps: the save of a turn is
// on disk before the next tap is taken, each finished turn costs one atomic write, and a board
// left alone writes nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <system_error>

#include "board/map_manager.h"
#include "driver/run_resume_fixture.h"
#include "engine/system_files.h"

namespace torchward {
namespace {

using Json = nlohmann::json;
using testing::SavedRunAsShown;
using testing::ShownRun;

// More frames than any turn of the game holds the board for.
constexpr int kLongestTurnFrames = 600;

// While it lives, counts the atomic writes into one folder: each ends by flushing it once.
class FolderWrites final : public engine::FileCallInterceptor {
 public:
  explicit FolderWrites(std::filesystem::path folder) : watched_(std::move(folder)) {
    previous_ = engine::ReplaceFileCallInterceptorForTesting(this);
  }
  ~FolderWrites() override { engine::ReplaceFileCallInterceptorForTesting(previous_); }
  FolderWrites(const FolderWrites&) = delete;
  FolderWrites& operator=(const FolderWrites&) = delete;

  int Count() const { return count_; }

  std::error_code Intercept(const engine::FileCallEvent& event) override {
    if (event.call == engine::FileCall::kFlushFolder && event.path == watched_) {
      ++count_;
    }
    return previous_ != nullptr ? previous_->Intercept(event) : std::error_code();
  }

 private:
  std::filesystem::path watched_;
  std::atomic<int> count_{0};
  engine::FileCallInterceptor* previous_ = nullptr;
};

class RunSavePaceTest : public testing::RunResumeFixture {
 protected:
  // Steps a frame at a time until the board takes input again; the state then.
  Json UntilFree() {
    for (int frame = 0; frame < kLongestTurnFrames; ++frame) {
      Json state = State();
      if (!state["busy"].get<bool>() && !state["monsterSkill"].get<bool>()) {
        return state;
      }
      Run("frames 1");
    }
    ADD_FAILURE() << "the board was never let go";
    return State();
  }
  // Arms the hero, deals `card` next to it and returns the state the next tap starts from.
  Json SetUpTurn(const std::string& card) {
    const auto [row, column] = testing::NeighbourOfHero(State());
    place_ = std::to_string(row) + " " + std::to_string(column);
    Play({"hero weapon Sword 30", "deal " + place_ + " " + card});
    return State();
  }
  // Taps the card SetUpTurn dealt, in the very next frame.
  void Tap() { Run("tap " + place_); }
  // Plays `walks` walks, each tapped as soon as the board is free.
  void QuickWalks(int walks) {
    for (int walk = 0; walk < walks; ++walk) {
      SetUpTurn("empty");
      Tap();
      UntilFree();
    }
  }
  FolderWrites Writes() const { return FolderWrites(game_->dataDir.Path()); }

  std::string place_;
};

TEST_F(RunSavePaceTest, EveryTurnOfAQuickPlayerIsSavedOnceBeforeTheNextTapIsTaken) {
  StartRun(21);
  Run("hero health 40");
  SetUpTurn("empty");
  Tap();
  UntilFree();
  const FolderWrites writes = Writes();
  for (const std::string& card : testing::QuickTurnCards()) {
    SCOPED_TRACE(card);
    const Json before = SetUpTurn(card);
    const int written = writes.Count();
    Tap();
    ASSERT_TRUE(State()["busy"].get<bool>()) << "the tap was taken in the first free frame";
    EXPECT_EQ(SavedRunAsShown(SavedRun()), ShownRun(before));
    EXPECT_EQ(writes.Count() - written, 1);
    UntilFree();
  }
  EXPECT_EQ(SavedRun()["turns"], testing::QuickTurnCards().size());
}

TEST_F(RunSavePaceTest, StillFramesAndTurnsThatChangeNothingWriteNothing) {
  StartRun(8);
  Walk();
  const Json saved = SavedRun();
  const FolderWrites writes = Writes();
  const std::vector<std::vector<std::string>> idle = {
      {"frames 600"},
      {"press GiveUp", "press CloseGiveUp", "frames 30"},
      {"tap 0 0", "frames 30"},  // not next to the hero, who stands at 2 1
      {"press habilityButton", "press CloseAbilityPanel", "frames 30"},
  };
  for (const std::vector<std::string>& lines : idle) {
    SCOPED_TRACE(lines.front());
    Play(lines);
    EXPECT_EQ(writes.Count(), 0);
    EXPECT_EQ(SavedRun(), saved);
  }
}

struct AbilityCase {
  const char* hero;
};

class AbilitySaveTest : public RunSavePaceTest,
                        public ::testing::WithParamInterface<AbilityCase> {};

// The ability changes the board while it takes input; its cards turn over for a second.
TEST_P(AbilitySaveTest, AnAbilityIsSavedOnceItsCardsHaveSettled) {
  Run(std::string("profile currentHero ") + GetParam().hero);
  StartRun(5);
  QuickWalks(MapManager::COULDOWNABILITY);
  Play({"deal 0 0 enemy Goblin 2", "deal 0 2 enemy Goblin 2", "frames 1"});
  ASSERT_EQ(State()["couldDownHability"], 0);
  const Json beforeAbility = SavedRun();
  const FolderWrites writes = Writes();
  Play({"press habilityButton", "press useAbility", "wait 2"});
  const Json state = State();
  ASSERT_EQ(state["couldDownHability"], MapManager::COULDOWNABILITY) << "the ability was used";
  EXPECT_NE(SavedRun(), beforeAbility);
  EXPECT_EQ(SavedRunAsShown(SavedRun()), ShownRun(state));
  EXPECT_EQ(writes.Count(), 1);
}

INSTANTIATE_TEST_SUITE_P(Heroes, AbilitySaveTest,
                         ::testing::Values(AbilityCase{"Knight"}, AbilityCase{"HalfOrc"},
                                           AbilityCase{"Wizard"}),
                         [](const ::testing::TestParamInfo<AbilityCase>& param) {
                           return std::string(param.param.hero);
                         });

}  // namespace
}  // namespace torchward
