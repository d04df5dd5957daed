// The shipped game pointed by its settings file at a torchward-server, when that file is
// damaged between two starts: the last good settings keep the player on the same server and
// account; with no good copy the game plays offline, never on another backend, and once the
// file is mended the server gets what was played meanwhile.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "e2e/online_game_steps.h"
#include "e2e/server_calls.h"
#include "support/piped_game.h"
#include "support/run_program.h"
#include "support/server_process.h"
#include "support/temporary_directory.h"

namespace torchward {
namespace {

using Json = nlohmann::json;

#ifdef TORCHWARD_SERVER_BINARY

constexpr const char* kTitleId = "TWSETTINGS";

class DamagedSettings : public ::testing::Test {
 protected:
  DamagedSettings() {
    // A write to a game that died must fail, not end this test.
    signal(SIGPIPE, SIG_IGN);
    server.Start(TORCHWARD_SERVER_BINARY, {"--listen", "127.0.0.1:0", "--title-id", kTitleId,
                                           "--db", server.File("db.sqlite")});
    std::filesystem::create_directories(data);
    settings = Json{{"backendUrl", server.Url()}, {"titleId", kTitleId}}.dump();
  }

  std::filesystem::path File(const std::string& name) const { return data / name; }
  void WriteSettings(const std::string& text) const {
    std::ofstream(File("settings.json"), std::ios::binary) << text;
  }
  // The game started again on the same data directory, past its first frame.
  void Restart() {
    game.reset();  // killed, as a player's game may be
    game = std::make_unique<testing::PipedGame>(data, errors);
    game->Send("profile language 1");
    game->Send("profile tutorialDone true");
    game->Send("frames 1");
  }
  Json Await(const std::string& what, const std::function<bool(const Json&)>& done) {
    return testing::Await(*game, errors, what, {"wait 0.2"}, done);
  }
  Json SignedIn() {
    return Await("signed in", [](const Json& state) {
      return state["screen"]["account"]["signedIn"] == true &&
             !state["screen"]["account"]["playFabId"].get<std::string>().empty();
    });
  }
  // A run that banks `coins`, back on the menu; the menu's state.
  Json PlayARun(int coins) {
    testing::PlayARunToTheMenu(*game, errors, coins);
    return Await("back on the menu", [](const Json& state) { return state["scene"] == "Menu"; });
  }
  std::vector<std::filesystem::path> DamagedCopies() const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
      if (entry.path().filename().string().starts_with("settings.json.damaged-")) {
        found.push_back(entry.path());
      }
    }
    return found;
  }

  std::string DeviceTicket() {
    httplib::Client client(server.Url());
    const Json login = testing::LoginAsTheDevice(client, kTitleId, data);
    EXPECT_EQ(login["code"], 200) << login.dump();
    return login["data"].value("SessionTicket", "");
  }
  // The server's copy of the profile and the player's rookie score, once `done` holds of them.
  void AwaitTheServer(const std::string& what, const std::function<bool(const Json&, int)>& done) {
    const std::string ticket = DeviceTicket();
    httplib::Client client(server.Url());
    const auto deadline = std::chrono::steady_clock::now() + testing::kBackendPatience;
    Json remote;
    int rookieScore = -1;
    do {
      const Json userData = testing::AskServer(client, "GetUserData", Json::object(), ticket);
      const Json value = userData["data"]["Data"]["UserData"]["Value"];
      remote = value.is_string() ? Json::parse(value.get<std::string>(), nullptr, false) : Json();
      const Json board =
          testing::AskServer(client, "GetLeaderboardAroundPlayer",
                             {{"StatisticName", "RookieScore"}, {"MaxResultsCount", 1}},
                             ticket)["data"]["Leaderboard"];
      rookieScore = board.is_array() && !board.empty() ? board[0].value("StatValue", -1) : -1;
      if (done(remote, rookieScore)) {
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } while (std::chrono::steady_clock::now() < deadline);
    ADD_FAILURE() << "the server never held " << what << ": " << remote.dump() << ", rookie score "
                  << rookieScore;
  }

  testing::ServerProcess server;
  testing::TemporaryDirectory folder;
  std::filesystem::path data = folder.Path() / "data";
  std::filesystem::path errors = folder.Path() / "stderr.txt";
  std::string settings;
  std::unique_ptr<testing::PipedGame> game;
};

TEST_F(DamagedSettings, TheLastGoodSettingsKeepThePlayerOnTheServerAndTheAccount) {
  WriteSettings(settings);
  Restart();
  const std::string player = SignedIn()["screen"]["account"]["playFabId"];
  const int coins = PlayARun(120)["profile"]["coins"];
  EXPECT_EQ(testing::ReadFile(File("settings.json.good")), settings);

  const std::string damaged = settings.substr(0, settings.size() / 2);
  WriteSettings(damaged);
  Restart();
  const Json again = SignedIn();

  EXPECT_EQ(again["screen"]["account"]["playFabId"], player) << "the same account";
  EXPECT_EQ(again["profile"]["coins"], coins);
  EXPECT_FALSE(std::filesystem::exists(File("backend.sqlite"))) << "no other backend was used";
  EXPECT_EQ(testing::ReadFile(File("settings.json")), settings) << "put back from the good copy";
  const auto copies = DamagedCopies();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(testing::ReadFile(copies[0]), damaged);
  EXPECT_NE(testing::ReadFile(errors).find("using the last good settings"), std::string::npos)
      << testing::ReadFile(errors);
}

// As after an update from a game that kept no good copy: nothing says where the player was,
// so the game signs in nowhere rather than to its own backend under a new account.
TEST_F(DamagedSettings, WithNoGoodCopyTheGamePlaysOfflineAndTheServerGetsTheRunOnceMended) {
  WriteSettings(settings);
  Restart();
  const std::string player = SignedIn()["screen"]["account"]["playFabId"];
  PlayARun(120);

  std::filesystem::remove(File("settings.json.good"));
  const std::string damaged = "{\"backendUrl\": \"" + server.Url();
  WriteSettings(damaged);
  Restart();
  const Json offline =
      Await("two seconds on", [&, frames = 0](const Json&) mutable { return ++frames >= 10; });
  EXPECT_EQ(offline["screen"]["account"]["signedIn"], false);
  EXPECT_NE(testing::ReadFile(errors).find("playing offline"), std::string::npos)
      << testing::ReadFile(errors);
  const int coins = PlayARun(200)["profile"]["coins"];
  EXPECT_EQ(PlayARun(0)["screen"]["account"]["signedIn"], false);
  EXPECT_FALSE(std::filesystem::exists(File("backend.sqlite"))) << "no other backend was used";
  EXPECT_EQ(testing::ReadFile(File("settings.json")), damaged) << "left for the player to mend";

  WriteSettings(settings);
  Restart();
  const Json mended = SignedIn();
  EXPECT_EQ(mended["screen"]["account"]["playFabId"], player);
  EXPECT_EQ(mended["profile"]["coins"], coins) << "the run played offline is kept";
  AwaitTheServer("the run played offline", [&](const Json& remote, int rookieScore) {
    return remote.is_object() && remote["coins"] == coins && rookieScore == 200;
  });
}

#endif

}  // namespace
}  // namespace torchward
