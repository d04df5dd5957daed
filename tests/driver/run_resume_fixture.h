#pragma once

// One game after another on one data directory, driven as scripts drive it: what the tests of
// a run saved, continued and ended share.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "driver/headless_driver.h"
#include "driver/run_resume_support.h"
#include "driver/script_command.h"
#include "engine/clock.h"
#include "engine/settable_clock.h"
#include "screens/game_over/game_over_scene.h"
#include "screens/menu/menu_scene.h"
#include "screens/run/game_scene.h"
#include "support/game_fixture.h"

namespace torchward::testing {

// The device clock of every game: the history's dates are read off it.
inline constexpr std::chrono::sys_seconds kResumeNoon =
    std::chrono::sys_days{std::chrono::year{2025} / std::chrono::March / 14} +
    std::chrono::hours{12};

// One game after another on one data directory: a game's files are kept when it closes and
// put in the next one's data directory before it reads anything.
class RunResumeFixture : public ::testing::Test {
 protected:
  using Json = nlohmann::json;

  void SetUp() override { Open(); }

  void Open() {
    game_ = std::make_unique<testing::GameFixture>();
    for (const auto& file : std::filesystem::directory_iterator(kept_.Path())) {
      std::filesystem::copy(file.path(), game_->dataDir.Path() / file.path().filename());
    }
    game_->runtime.Services().Provide<engine::Clock>(
        std::make_shared<engine::SettableClock>(game_->runtime.GetTime(), kResumeNoon));
    game_->runtime.Scenes().Register("Menu", BuildMenuScene);
    game_->runtime.Scenes().Register("Game", BuildGameScene);
    game_->runtime.Scenes().Register("GameOver", BuildGameOverScene);
    driver_ = std::make_unique<HeadlessDriver>(game_->runtime, out_);
  }
  // Keeps the data directory's files for the next game, as a game killed now leaves them.
  void KeepFiles() {
    std::filesystem::remove_all(kept_.Path());
    std::filesystem::create_directory(kept_.Path());
    for (const auto& file : std::filesystem::directory_iterator(game_->dataDir.Path())) {
      std::filesystem::copy(file.path(), kept_.Path() / file.path().filename());
    }
  }
  void Close() {
    driver_.reset();
    game_.reset();
  }

  void Run(const std::string& line) {
    const ParsedLine parsed = ParseScriptCommand(line);
    ASSERT_EQ(parsed.error, "") << line;
    driver_->Run(*parsed.command);
  }
  void Play(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      Run(line);
    }
  }
  Json State() {
    out_.str("");
    driver_->Run(PrintState{});
    return Json::parse(out_.str());
  }
  void StartRun(std::uint64_t seed) {
    game_->runtime.GetRandom().Seed(seed);
    Play({"profile tutorialDone true", "scene Game", "frames 3"});
  }
  // A walk from the hero's card to the one below it (above it on the bottom row).
  void Walk() {
    const auto [row, column] = testing::NeighbourOfHero(State());
    const std::string place = std::to_string(row) + " " + std::to_string(column);
    Play({"deal " + place + " empty", "tap " + place, "wait 1"});
  }
  std::filesystem::path File(const char* name) const { return game_->DataFile(name); }
  std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const auto& file : std::filesystem::directory_iterator(game_->dataDir.Path())) {
      if (file.path().filename().string().starts_with(prefix)) {
        found.push_back(file.path().filename().string());
      }
    }
    return found;
  }
  Json SavedRun() const {
    const std::optional<std::string> text = testing::ReadBytes(File("run.json"));
    return text ? Json::parse(*text) : Json();
  }

  testing::TemporaryDirectory kept_;
  std::unique_ptr<testing::GameFixture> game_;
  std::ostringstream out_;
  std::unique_ptr<HeadlessDriver> driver_;
};

}  // namespace torchward::testing
