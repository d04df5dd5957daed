// The shipped game pointed by its settings file at a torchward-server over HTTPS: a new player
// signs in there, banks a run's coins and finds them on the rookie board, and the server holds
// them. Pointed at it with a certificate it cannot trust, the game plays on offline and keeps
// the run for a later sign-in.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "e2e/online_game_steps.h"
#include "e2e/server_calls.h"
#include "engine/atomic_file.h"
#include "support/piped_game.h"
#include "support/run_program.h"
#include "support/server_process.h"
#include "support/temporary_directory.h"

namespace torchward {
namespace {

using Json = nlohmann::json;

#ifdef TORCHWARD_SERVER_BINARY

constexpr const char* kTitleId = "TWHTTPS";
// A certificate for 127.0.0.1 made for the tests alone (its key is public on purpose), and
// another one of the same name whose key nobody kept.
const std::string kCert = std::string(TORCHWARD_SHARED_FIXTURES) + "/http/loopback_cert.pem";
const std::string kKey = std::string(TORCHWARD_SHARED_FIXTURES) + "/http/loopback_key.pem";
const std::string kOtherCert = std::string(TORCHWARD_SHARED_FIXTURES) + "/http/other_cert.pem";

class OnlineHttps : public ::testing::Test {
 protected:
  OnlineHttps() {
    // A write to a game that died must fail, not end this test.
    signal(SIGPIPE, SIG_IGN);
    server.Start(TORCHWARD_SERVER_BINARY,
                 {"--listen", "127.0.0.1:0", "--title-id", kTitleId, "--db",
                  server.File("db.sqlite"), "--tls-cert", kCert, "--tls-key", kKey});
  }

  // The game started on a fresh data directory whose settings name the server and `caFile`.
  void StartTheGame(const std::string& caFile) {
    std::filesystem::create_directories(data);
    const Json settings = {
        {"backendUrl", server.Url()}, {"titleId", kTitleId}, {"backendCaFile", caFile}};
    engine::WriteFileAtomically(data / "settings.json", settings.dump());
    game = std::make_unique<testing::PipedGame>(data, errors);
    game->Send("profile language 1");
    game->Send("profile tutorialDone true");
    game->Send("frames 1");
  }
  Json Await(const std::string& what, const std::vector<std::string>& step,
             const std::function<bool(const Json&)>& done) {
    return testing::Await(*game, errors, what, step, done);
  }

  // A client of the test's own that trusts the server's certificate.
  std::unique_ptr<httplib::Client> TrustingClient() const {
    auto client = std::make_unique<httplib::Client>(server.Url());
    client->set_ca_cert_path(kCert.c_str());
    client->enable_server_certificate_verification(true);
    return client;
  }
  Json AskServer(const std::string& operation, const Json& body, const std::string& ticket = "") {
    return testing::AskServer(*TrustingClient(), operation, body, ticket);
  }
  // The login of this device's account as the game made it, without creating one.
  Json LoginAsTheDevice() { return testing::LoginAsTheDevice(*TrustingClient(), kTitleId, data); }

  testing::ServerProcess server;
  testing::TemporaryDirectory folder;
  std::filesystem::path data = folder.Path() / "data";
  std::filesystem::path errors = folder.Path() / "stderr.txt";
  std::unique_ptr<testing::PipedGame> game;
};

TEST_F(OnlineHttps, ANewPlayerSignsInToTheServerAndItsRunShowsOnTheRookieBoard) {
  ASSERT_EQ(server.Url().rfind("https://127.0.0.1:", 0), 0u) << server.Url();
  StartTheGame(kCert);
  Await("signed in", {"wait 0.2"},
        [](const Json& state) { return state["screen"]["account"]["signedIn"] == true; });

  testing::PlayARunToTheMenu(*game, errors, 120);
  const Json menu = testing::RookieBoardWithRows(*game, errors);
  ASSERT_EQ(menu["scene"], "Menu");
  const Json board = menu["screen"]["leaderboard"];
  EXPECT_EQ(board["shown"], true);
  ASSERT_EQ(board["rows"].size(), 1u) << board.dump();
  EXPECT_EQ(board["rows"][0]["pos"], "1") << "the only player of a fresh server";
  EXPECT_EQ(board["rows"][0]["coins"], "120");
  const std::string player = menu["screen"]["account"]["playFabId"];
  EXPECT_FALSE(player.empty());
  EXPECT_FALSE(std::filesystem::exists(data / "backend.sqlite"))
      << "the game's own backend is not used";
  EXPECT_FALSE(std::filesystem::exists(data / "pending-backend.json")) << "nothing owed";

  // The server itself, asked as the same player, holds the run and the profile.
  const Json login = LoginAsTheDevice();
  ASSERT_EQ(login["code"], 200) << login.dump();
  EXPECT_EQ(login["data"]["PlayFabId"], player);
  const std::string ticket = login["data"]["SessionTicket"];
  const Json around =
      AskServer("GetLeaderboardAroundPlayer",
                {{"StatisticName", "RookieScore"}, {"MaxResultsCount", 10}}, ticket);
  ASSERT_EQ(around["code"], 200) << around.dump();
  ASSERT_EQ(around["data"]["Leaderboard"].size(), 1u) << around.dump();
  EXPECT_EQ(around["data"]["Leaderboard"][0]["PlayFabId"], player);
  EXPECT_EQ(around["data"]["Leaderboard"][0]["StatValue"], 120);
  const Json userData = AskServer("GetUserData", Json::object(), ticket);
  ASSERT_EQ(userData["code"], 200) << userData.dump();
  const Json remote =
      Json::parse(userData["data"]["Data"]["UserData"]["Value"].get<std::string>(), nullptr, false);
  EXPECT_EQ(remote["coins"], menu["profile"]["coins"]) << "the profile mirrored after the run";
}

TEST_F(OnlineHttps, AnUntrustedCertificateLeavesTheGameOfflineAndKeepsTheRun) {
  StartTheGame(kOtherCert);
  std::vector<std::string> log;
  const Json start = Await("the sign-in refused", {"wait 0.2"}, [&](const Json& state) {
    for (const Json& line : state["log"]) {
      log.push_back(line);
    }
    for (const std::string& line : log) {
      if (line.find("ConnectionFailed") != std::string::npos &&
          line.find("LoginWithAndroidDeviceID") != std::string::npos &&
          line.find("certificate") != std::string::npos) {
        return true;
      }
    }
    return false;
  });
  EXPECT_EQ(start["screen"]["account"]["signedIn"], false);
  EXPECT_EQ(start["screen"]["popup"], nullptr) << "a backend out of reach is not the player's";
  const int coinsBefore = start["profile"]["coins"];

  testing::PlayARunToTheMenu(*game, errors, 120);
  const Json menu = Await("back on the menu", {"wait 0.2"},
                          [](const Json& state) { return state["scene"] == "Menu"; });
  EXPECT_EQ(menu["screen"]["account"]["signedIn"], false);
  EXPECT_EQ(menu["profile"]["coins"], coinsBefore + 120) << "the run's coins on the device";
  const Json owed = Json::parse(testing::ReadFile(data / "pending-backend.json"), nullptr, false);
  EXPECT_EQ(owed["statistics"], Json::parse(R"([{"account":"","name":"RookieScore","value":120}])"))
      << owed.dump();
  EXPECT_FALSE(std::filesystem::exists(data / "backend.sqlite"))
      << "the game does not fall back to its own backend";

  // The server never met this player.
  const Json login = LoginAsTheDevice();
  EXPECT_NE(login["code"], 200) << login.dump();
  EXPECT_EQ(login["error"], "AccountNotFound") << login.dump();
}

#else

TEST(OnlineHttps, NeedsTheServerBinary) {
  GTEST_SKIP() << "torchward-server is not built";
}

#endif

}  // namespace
}  // namespace torchward
