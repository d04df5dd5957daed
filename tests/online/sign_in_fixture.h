#pragma once

// The backend account on a "Menu" screen of its own, its panels plain nodes and its hooks
// recorded, against the game's real embedded backend (LocalClientApi on an SQLite file) whose
// answers come from its worker thread. The backend's folder is apart from the game's data
// directory, so a second device can share one backend.
#include <gtest/gtest.h>
#include <sodium.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/node.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "online/playfab_login.h"
#include "online/profile_mirror.h"
#include "profile/user_settings_repository.h"
#include "services/local_client_api.h"
#include "support/game_fixture.h"
#include "support/temporary_directory.h"

namespace torchward::testing {

// The embedded backend as the game ships it, with the cheapest password hashing.
inline std::shared_ptr<LocalClientApi> EmbeddedBackend(
    engine::MainThreadQueue& queue, const std::filesystem::path& folder,
    const std::function<void(BackendConfig&)>& change = {}) {
  BackendConfig config = LocalClientApi::Config("TESTTITLE", folder);
  config.PasswordOpsLimit = crypto_pwhash_OPSLIMIT_MIN;
  config.PasswordMemLimit = crypto_pwhash_MEMLIMIT_MIN;
  if (change) {
    change(config);
  }
  return std::make_shared<LocalClientApi>(queue, folder, std::move(config));
}

// One device: the game's data directory with its profile, and the account component's screen.
class Device {
 public:
  explicit Device(const std::filesystem::path& backendFolder) : backendFolder_(backendFolder) {
    PlayFabLogin::ResetSharedValues();
    InstallProfileMirror(game.runtime);
    game.runtime.Scenes().Register("Menu", [this](engine::Scene& scene) { BuildMenu(scene); });
    game.runtime.Scenes().Register("Game", [](engine::Scene&) {});
  }
  ~Device() { PlayFabLogin::ResetSharedValues(); }

  // The embedded backend becomes the game's client.
  void UseEmbeddedBackend(const std::function<void(BackendConfig&)>& change = {}) {
    backend = EmbeddedBackend(game.runtime.Queue(), backendFolder_, change);
    game.runtime.Services().Provide<ClientApi>(backend);
  }
  // A new start of the game: the shared values forgotten, and a new client (the embedded
  // backend unless one is given).
  void Restart(std::shared_ptr<ClientApi> client = nullptr) {
    game.runtime.Services().Provide<ClientApi>(game.api);
    backend.reset();
    PlayFabLogin::ResetSharedValues();
    game.NextScreen();
    if (client) {
      game.runtime.Services().Provide<ClientApi>(std::move(client));
    } else {
      UseEmbeddedBackend();
    }
  }

  void OpenMenu() {
    game.runtime.Scenes().LoadScene("Menu");
    game.Frame();
  }
  void OpenGame() {
    game.runtime.Scenes().LoadScene("Game");
    game.Frame();
  }
  // Runs frames until `done` holds (the worker answers in its own time); false when it never
  // does.
  bool FramesUntil(const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
      if (std::chrono::steady_clock::now() > giveUp) {
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      game.Frame();
    }
    return true;
  }
  // Until the log holds `count` lines that are `text`.
  bool FramesUntilLogged(const std::string& text, std::size_t count = 1) {
    return FramesUntil([&] { return Logged(text) >= count; });
  }
  std::size_t Logged(const std::string& text) const {
    std::size_t count = 0;
    for (const engine::LogCapture::Line& line : game.log.Lines()) {
      count += line.text == text ? 1 : 0;
    }
    return count;
  }
  std::size_t LoggedContaining(const std::string& part) const {
    std::size_t count = 0;
    for (const engine::LogCapture::Line& line : game.log.Lines()) {
      count += line.text.find(part) != std::string::npos ? 1 : 0;
    }
    return count;
  }
  // The start-up of the menu done: signed in, the version matched, the remote copy reconciled.
  bool SignedInAndReconciled() {
    return FramesUntil([] { return !PlayFabLogin::reconciledPlayFabId.empty(); });
  }

  // A call on the game's backend client, answered.
  template <class Result, class Call>
  Result Ask(const Call& call) {
    std::optional<Result> answer;
    std::optional<PlayFabError> error;
    call(
        *game.runtime.Services().TryGet<ClientApi>(),
        [&](const Result& result) { answer = result; },
        [&](const PlayFabError& failure) { error = failure; });
    EXPECT_TRUE(FramesUntil([&] { return answer || error; })) << "no answer";
    EXPECT_FALSE(error) << (error ? error->GenerateErrorReport() : "");
    return answer.value_or(Result{});
  }
  GetUserDataResult RemoteUserData() {
    return Ask<GetUserDataResult>([](ClientApi& api, auto onResult, auto onError) {
      api.GetUserData({}, onResult, onError);
    });
  }
  // The player's value on that statistic's board.
  int BoardValue(const std::string& statistic) {
    const auto board =
        Ask<GetLeaderboardAroundPlayerResult>([&](ClientApi& api, auto onResult, auto onError) {
          api.GetLeaderboardAroundPlayer({statistic, 10}, onResult, onError);
        });
    for (const PlayerLeaderboardEntry& entry : board.Leaderboard) {
      if (entry.PlayFabId == PlayFabLogin::reconciledPlayFabId) {
        return entry.StatValue;
      }
    }
    return -1;
  }

  UserData& Profile() { return UserSettingsRepository::Instance().UserData; }
  PlayFabLogin& Login() { return PlayFabLogin::Instance(); }
  bool Shown(const engine::WeakRef<engine::Node>& node) const {
    return node.Get() != nullptr && node.Get()->ActiveSelf();
  }
  std::string InfoText() const { return info.Get() != nullptr ? info.Get()->Text() : ""; }
  std::string VersionText() const {
    return versionText.Get() != nullptr ? versionText.Get()->Text() : "";
  }

  GameFixture game;
  std::shared_ptr<LocalClientApi> backend;
  // What the menu's hooks were given.
  std::vector<std::string> popups;
  std::vector<std::string> accountMessages;
  int formsClosed = 0;
  int menuInits = 0;
  // The panels of the last menu.
  engine::WeakRef<engine::Node> panelVersion, panelName, panelInfo, dailyReward;
  engine::WeakRef<engine::Label> versionText, info;
  engine::WeakRef<engine::InputField> playerName;

 private:
  void BuildMenu(engine::Scene& scene) {
    PlayFabLogin& login = PlayFabLogin::Instance();
    const auto panel = [&scene](const char* name) -> engine::Node& {
      engine::Node& node = scene.CreateNode(name);
      node.SetActive(false);
      return node;
    };
    engine::Node& version = panel("panelVersion");
    engine::Node& name = panel("panelName");
    engine::Node& box = panel("panelInfo");
    engine::Node& daily = panel("dailyReward");
    login.panelVersion = panelVersion = engine::MakeRef(version);
    login.panelVersionText = versionText =
        engine::MakeRef(scene.CreateNode("panelVersionText", &version)
                            .AddComponent<engine::Label>("Checking your Torchward version..."));
    login.panelName = panelName = engine::MakeRef(name);
    login.playerName = playerName =
        engine::MakeRef(scene.CreateNode("playerName", &name).AddComponent<engine::InputField>());
    login.panelInfo = panelInfo = engine::MakeRef(box);
    login.info = info =
        engine::MakeRef(scene.CreateNode("info", &box).AddComponent<engine::Label>());
    login.dailyReward = dailyReward = engine::MakeRef(daily);
    login.menuInit = [this] { ++menuInits; };
    login.writePopUpPanel = [this](const std::string& text) { popups.push_back(text); };
    login.writeAccountPanel = [this](const std::string& text) { accountMessages.push_back(text); };
    login.closeIfRegistered = [this] { ++formsClosed; };
  }

  std::filesystem::path backendFolder_;
};

}  // namespace torchward::testing
