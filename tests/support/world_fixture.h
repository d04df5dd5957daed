#pragma once

// What a test of a screen component needs around it: a runtime with a scene open, a private
// data directory, an in-memory credential store, a backend client that records what it is
// asked, and the content folder the catalogues read (the shipped one, or a small fixture
// folder that shows the case).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "content/content_selection.h"
#include "engine/log.h"
#include "engine/main_thread_queue.h"
#include "engine/memory_credential_store.h"
#include "engine/paths.h"
#include "engine/resources.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "services/client_api.h"
#include "support/temporary_directory.h"

namespace torchward::testing {

// The tests/ folder of the source tree.
inline std::filesystem::path TestsFolder() {
  return std::filesystem::path(TORCHWARD_SHARED_FIXTURES).parent_path();
}

// The shipped content: the folder the test runner names, else the source tree's.
inline std::filesystem::path ShippedResources() {
  if (const char* folder = std::getenv("TORCHWARD_RESOURCES"); folder != nullptr && *folder) {
    return folder;
  }
  return TestsFolder().parent_path() / "resources";
}

// A content fixture folder, e.g. ContentFixture("small") for tests/content/fixtures/small.
inline std::filesystem::path ContentFixture(std::string_view name) {
  return TestsFolder() / "content" / "fixtures" / name;
}

inline std::filesystem::path SharedFixture(std::string_view relative) {
  return std::filesystem::path(TORCHWARD_SHARED_FIXTURES) / relative;
}

inline std::optional<std::string> ReadBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    return std::nullopt;
  }
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(file.good()) << "cannot write " << path;
}

inline std::string_view AsText(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// A backend client that answers every call with success, on the next frame through the
// runtime's main-thread queue as the real clients do, and keeps every request it was given.
class RecordingClientApi final : public ClientApi {
 public:
  explicit RecordingClientApi(engine::MainThreadQueue& queue) : queue_(queue) {}

  bool IsClientLoggedIn() const override { return loggedIn; }
  void Send(AnyClientCall call) override {
    std::visit([this](auto& made) { Handle(std::move(made)); }, call);
  }

  // The logins sign in as "TEST-PLAYER"; the reads answer what the test put in the maps below.
  void Handle(ClientCall<operation::LoginWithAndroidDeviceID> call) {
    AnswerLogin(std::move(call.onResult));
  }

  void Handle(ClientCall<operation::LoginWithPlayFab> call) {
    AnswerLogin(std::move(call.onResult));
  }

  void Handle(ClientCall<operation::GetTitleData> call) {
    queue_.Post([onResult = std::move(call.onResult), data = titleData] {
      if (onResult) {
        onResult(GetTitleDataResult{data});
      }
    });
  }

  void Handle(ClientCall<operation::GetUserData> call) {
    queue_.Post([onResult = std::move(call.onResult), data = userData] {
      if (onResult) {
        onResult(GetUserDataResult{data, 0});
      }
    });
  }

  void Handle(ClientCall<operation::UpdateUserData> call) {
    userDataRequests.push_back(call.request);
    queue_.Post([onResult = std::move(call.onResult)] {
      if (onResult) {
        onResult(UpdateUserDataResult{});
      }
    });
  }

  void Handle(ClientCall<operation::UpdatePlayerStatistics> call) {
    statisticsRequests.push_back(call.request);
    queue_.Post([onResult = std::move(call.onResult)] {
      if (onResult) {
        onResult(UpdatePlayerStatisticsResult{});
      }
    });
  }

  void Handle(ClientCall<operation::SubtractUserVirtualCurrency> call) {
    currencyRequests.push_back(call.request.VirtualCurrency + "-" +
                               std::to_string(call.request.Amount));
    queue_.Post([onResult = std::move(call.onResult), request = call.request] {
      if (onResult) {
        onResult(ModifyUserVirtualCurrencyResult{"", request.VirtualCurrency, -request.Amount, 0});
      }
    });
  }

  void Handle(ClientCall<operation::AddUserVirtualCurrency> call) {
    currencyRequests.push_back(call.request.VirtualCurrency + "+" +
                               std::to_string(call.request.Amount));
    queue_.Post([onResult = std::move(call.onResult), request = call.request] {
      if (onResult) {
        onResult(ModifyUserVirtualCurrencyResult{"", request.VirtualCurrency, request.Amount, 0});
      }
    });
  }

  void Handle(ClientCall<operation::GetUserInventory> call) {
    ++inventoryRequests;
    queue_.Post([onResult = std::move(call.onResult), balances = virtualCurrency] {
      if (onResult) {
        onResult(GetUserInventoryResult{balances});
      }
    });
  }

  void Handle(ClientCall<operation::AddUsernamePassword> call) {
    accountRequests.push_back("AddUsernamePassword " + call.request.Username);
    Answer(std::move(call.onResult), AddUsernamePasswordResult{call.request.Username});
  }

  void Handle(ClientCall<operation::SendAccountRecoveryEmail> call) {
    accountRequests.push_back("SendAccountRecoveryEmail " + call.request.Email);
    Answer(std::move(call.onResult), SendAccountRecoveryEmailResult{});
  }

  void Handle(ClientCall<operation::UpdateUserTitleDisplayName> call) {
    accountRequests.push_back("UpdateUserTitleDisplayName " + call.request.DisplayName);
    Answer(std::move(call.onResult), UpdateUserTitleDisplayNameResult{call.request.DisplayName});
  }

  void Handle(ClientCall<operation::GetLeaderboardAroundPlayer> call) {
    accountRequests.push_back("GetLeaderboardAroundPlayer " + call.request.StatisticName);
    Answer(std::move(call.onResult), GetLeaderboardAroundPlayerResult{leaderboard});
  }

  // Every statistic posted, in order, as "Name=Value".
  std::vector<std::string> PostedStatistics() const {
    std::vector<std::string> posted;
    for (const UpdatePlayerStatisticsRequest& request : statisticsRequests) {
      for (const StatisticUpdate& update : request.Statistics) {
        posted.push_back(update.StatisticName + "=" + std::to_string(update.Value));
      }
    }
    return posted;
  }

  bool loggedIn = false;
  std::vector<UpdateUserDataRequest> userDataRequests;
  std::vector<UpdatePlayerStatisticsRequest> statisticsRequests;
  // Every currency taken or given, in order, as "GM-30" or "GM+10".
  std::vector<std::string> currencyRequests;
  int inventoryRequests = 0;
  // The balances an inventory read answers with, by currency code.
  std::map<std::string, std::int32_t> virtualCurrency;
  std::map<std::string, std::string> titleData;
  std::map<std::string, UserDataRecord> userData;
  // The account calls, in order, as "Operation argument".
  std::vector<std::string> accountRequests;
  std::vector<PlayerLeaderboardEntry> leaderboard;

 private:
  template <class Result>
  void Answer(ResultCallback<Result> onResult, Result result) {
    queue_.Post([onResult = std::move(onResult), result = std::move(result)] {
      if (onResult) {
        onResult(result);
      }
    });
  }

  void AnswerLogin(ResultCallback<LoginResult> onResult) {
    queue_.Post([this, onResult = std::move(onResult)] {
      loggedIn = true;
      if (onResult) {
        onResult(LoginResult{"TEST-PLAYER", "TEST-TICKET", false});
      }
    });
  }

  engine::MainThreadQueue& queue_;
};

// The engine and services a screen component expects, with a scene "Test" open, and a plain
// content selection (English, nothing unlocked until the test says so). Nothing of the game
// exists yet: the first X::Instance() of the test creates it, so a test first puts the files
// it needs into the data directory. Every log line from construction on is in `log`.
class WorldFixture {
 public:
  explicit WorldFixture(const std::filesystem::path& resources = ShippedResources()) {
    engine::Paths::SetDataDirectory(dataDir.Path());
    runtime.SetResources(std::make_unique<engine::Resources>(resources));
    runtime.Services().Provide<engine::CredentialStore>(credentials);
    runtime.Services().Provide<ClientApi>(api);
    selection->currentHero = "Knight";  // as on a fresh profile
    runtime.Services().Provide<ContentSelection>(selection);
    runtime.Scenes().Register("Test", [](engine::Scene&) {});
    runtime.Scenes().Register("Other", [](engine::Scene&) {});
    runtime.Scenes().LoadScene("Test");
    runtime.Step(engine::Runtime::kFixedStep);
  }
  ~WorldFixture() { engine::Paths::SetDataDirectory({}); }
  WorldFixture(const WorldFixture&) = delete;
  WorldFixture& operator=(const WorldFixture&) = delete;

  // Opens another screen and comes back, so every single-instance component is made anew
  // (and reads its files again) at its next Instance().
  void NextScreen() {
    runtime.Scenes().LoadScene("Other");
    runtime.Step(engine::Runtime::kFixedStep);
    runtime.Scenes().LoadScene("Test");
    runtime.Step(engine::Runtime::kFixedStep);
  }

  // Runs a frame, which delivers the backend's answers.
  void Frame() { runtime.Step(engine::Runtime::kFixedStep); }

  std::filesystem::path DataFile(std::string_view name) const { return dataDir.Path() / name; }

  // Declared first so that it sees the lines written while everything below is torn down.
  engine::LogCapture log;
  TemporaryDirectory dataDir;
  engine::Runtime runtime;
  std::shared_ptr<engine::MemoryCredentialStore> credentials =
      std::make_shared<engine::MemoryCredentialStore>();
  std::shared_ptr<RecordingClientApi> api = std::make_shared<RecordingClientApi>(runtime.Queue());
  std::shared_ptr<FixedContentSelection> selection = std::make_shared<FixedContentSelection>();
};

// The current runtime's random source, which the catalogues' draws take.
inline engine::Random& Rng() {
  return engine::Runtime::Current().GetRandom();
}

// Counts the log lines that start with `prefix`.
inline std::size_t CountLinesStartingWith(const engine::LogCapture& log, std::string_view prefix) {
  std::size_t count = 0;
  for (const engine::LogCapture::Line& line : log.Lines()) {
    if (std::string_view(line.text).substr(0, prefix.size()) == prefix) {
      ++count;
    }
  }
  return count;
}

// Draws `draws` times and counts each outcome. Outcomes are compared with ==.
template <class Outcome, class Draw>
std::vector<std::pair<Outcome, int>> Tally(int draws, const Draw& draw) {
  std::vector<std::pair<Outcome, int>> counts;
  for (int i = 0; i < draws; ++i) {
    const Outcome outcome = draw();
    auto it = std::find_if(counts.begin(), counts.end(),
                           [&outcome](const auto& entry) { return entry.first == outcome; });
    if (it == counts.end()) {
      counts.emplace_back(outcome, 1);
    } else {
      ++it->second;
    }
  }
  return counts;
}

// Checks that exactly the expected outcomes came out, each with roughly its share: within
// 15% of the expected count either way (the tallies are large, so a correct draw stays far
// inside that, while a dropped or doubled outcome falls well outside).
template <class Outcome>
void ExpectShares(const std::vector<std::pair<Outcome, int>>& counts, int draws,
                  const std::vector<std::pair<Outcome, double>>& expected) {
  for (const auto& [outcome, count] : counts) {
    const bool known = std::any_of(expected.begin(), expected.end(),
                                   [&](const auto& entry) { return entry.first == outcome; });
    EXPECT_TRUE(known) << "unexpected outcome " << ::testing::PrintToString(outcome) << " ("
                       << count << " times)";
  }
  for (const auto& [outcome, share] : expected) {
    const auto it = std::find_if(counts.begin(), counts.end(),
                                 [&](const auto& entry) { return entry.first == outcome; });
    const int count = it == counts.end() ? 0 : it->second;
    const double wanted = share * draws;
    EXPECT_NEAR(count, wanted, 0.15 * wanted)
        << "outcome " << ::testing::PrintToString(outcome) << " came out " << count << " times";
  }
}

}  // namespace torchward::testing
