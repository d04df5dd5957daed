#pragma once

// The real "Menu" screen under the headless driver, with "Game" to play, stand-ins for the
// screens the menu leads to, a preference store, an audio output that remembers its music,
// and a video service whose videos are always ready and always watched to the end.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "driver/driver_test_support.h"
#include "engine/audio_output.h"
#include "engine/node.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/ui/label.h"
#include "online/playfab_login.h"
#include "screens/history/run_history.h"
#include "screens/menu/menu_scene.h"
#include "screens/menu/rating_prompt.h"
#include "screens/run/game_scene.h"
#include "services/rewarded_video_service.h"
#include "services/settings_store.h"
#include "support/recording_audio.h"

namespace torchward::testing {

// What the music and its volume are doing, and the effects played.
using MusicRecordingAudio = RecordingAudio;

// Ready whenever enabled; a shown video ends on the next frame with `result`.
class WatchedVideoService final : public RewardedVideoService {
 public:
  explicit WatchedVideoService(engine::MainThreadQueue& queue) : queue_(queue) {}

  void Initialize(const std::string& /*gameId*/, bool /*testMode*/) override {}
  bool IsReady(const std::string& /*placement*/) const override { return true; }
  bool IsReady() const override { return true; }
  void Show(const std::string& /*placement*/, ShowCallback callback) override {
    ++shown;
    queue_.Post([callback = std::move(callback), answer = result] { callback(answer); });
  }
  void Show(ShowCallback callback) override { Show("", std::move(callback)); }

  ShowResult result = ShowResult::Finished;
  int shown = 0;

 private:
  engine::MainThreadQueue& queue_;
};

class MenuFixture : public DriverFixture {
 protected:
  void SetUp() override {
    PlayFabLogin::ResetSharedValues();
    auto audioOutput = std::make_unique<MusicRecordingAudio>();
    audio = audioOutput.get();
    game.runtime.SetAudio(std::move(audioOutput));
    game.runtime.Services().Provide<engine::Prefs>(prefs);
    game.runtime.Services().Provide<RewardedVideoService>(videos);
    game.runtime.Scenes().Register("Menu", BuildMenuScene);
    game.runtime.Scenes().Register("Game", BuildGameScene);
    game.runtime.Scenes().Register("HeroSelect", [](engine::Scene&) {});
    game.runtime.Scenes().Register("Bestiary", [](engine::Scene&) {});
    // A player who has a display name: the first start's name panel stays away.
    Run("profile registeredPlayfabName true");
  }
  void TearDown() override { PlayFabLogin::ResetSharedValues(); }

  void OpenMenu() {
    Run("scene Menu");
    Run("frames 1");
  }
  // The text of the label on the node of that name, "(hidden)" when it is not shown.
  std::string Shown(const char* name) {
    engine::Node* node = game.runtime.ActiveScene().FindByName(name);
    if (node == nullptr) {
      return "(hidden)";
    }
    const auto* label = node->GetComponent<engine::Label>();
    return label != nullptr ? label->Text() : "(no label)";
  }
  // The caption of a button.
  std::string Caption(const char* name) {
    engine::Node* node = game.runtime.ActiveScene().FindByName(name);
    if (node == nullptr) {
      return "(hidden)";
    }
    engine::Node* label = node->FindChild("Label");
    return label != nullptr ? label->GetComponent<engine::Label>()->Text() : "(no caption)";
  }
  // Runs frames until `done` holds of the state, for a backend whose worker answers in real
  // time; fails after twenty seconds.
  nlohmann::json Until(const char* what, const std::function<bool(const nlohmann::json&)>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    nlohmann::json state = State();
    while (!done(state)) {
      if (std::chrono::steady_clock::now() > deadline) {
        ADD_FAILURE() << "never " << what << ": " << state["screen"].dump();
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      Run("frames 1");
      state = State();
    }
    return state;
  }
  // What the prefs and the run history remember from earlier app starts.
  void Remember(int appStarts, int finishedRuns) {
    prefs->SetInt(RatingPrompt::kAppStartsKey, appStarts);
    RunHistory history(game.DataFile("history.json"));
    for (int i = 0; i < finishedRuns; ++i) {
      history.Record({.hero = "Knight",
                      .coins = 10,
                      .turns = 20,
                      .tier = 0,
                      .killedBy = "Goblin",
                      .date = "2026-12-20T10:00:00Z"});
    }
  }
  static bool HasPanel(const nlohmann::json& state, const char* name) {
    for (const nlohmann::json& panel : state["panels"]) {
      if (panel == name) {
        return true;
      }
    }
    return false;
  }

  MusicRecordingAudio* audio = nullptr;
  std::shared_ptr<engine::Prefs> prefs =
      std::make_shared<engine::Prefs>(game.DataFile("prefs.json"));
  std::shared_ptr<WatchedVideoService> videos =
      std::make_shared<WatchedVideoService>(game.runtime.Queue());
};

}  // namespace torchward::testing
