// Which backend the settings file points the game at: its own by default and whenever the
// address is unusable, a server for an http(s) address, with the title id and CA file it names.
#include "services/backend_choice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/log.h"
#include "services/client_api.h"
#include "services/http_client_api.h"
#include "services/http_client_api_fixture.h"
#include "services/local_client_api.h"
#include "services/offline_client_api.h"
#include "services/settings_store.h"
#include "support/temporary_directory.h"

namespace torchward {
namespace {

using Kind = BackendChoice::Kind;

// Each case gives the settings, the full choice expected from them and whether a warning is due.
// An empty title id becomes kDefaultTitleId in every outcome.
TEST(BackendChoiceTest, AnHttpAddressPicksThatServerAndAnythingElseTheGamesOwnBackend) {
  struct Case {
    BackendSettings settings;
    BackendChoice expected;
    bool warns;
  };
  // The scheme is matched in any letter case, and an accepted address is passed on exactly as
  // written, trailing slash included. Refused are another scheme, no scheme, a single slash, a
  // missing host even with a port, a query, a space and a line break. Falling back to the embedded
  // backend keeps the title id but drops the address and CA file; the offline choice drops the
  // title id too.
  const Case cases[] = {
      {{}, {Kind::kEmbedded, kDefaultTitleId, "", ""}, false},
      {{"", "TW01", "ca.pem"}, {Kind::kEmbedded, "TW01", "", ""}, false},
      {{"https://play.example.org:8443", "TW01", "/etc/tw/ca.pem"},
       {Kind::kHttp, "TW01", "https://play.example.org:8443", "/etc/tw/ca.pem"},
       false},
      {{"HTTPS://Play.Example.org/backend/", "", ""},
       {Kind::kHttp, kDefaultTitleId, "HTTPS://Play.Example.org/backend/", ""},
       false},
      {{"http://127.0.0.1:8080", "TW01", ""},
       {Kind::kHttp, "TW01", "http://127.0.0.1:8080", ""},
       false},
      // Plain HTTP to another machine works, with a warning that it is not encrypted.
      {{"http://play.example.org", "", ""},
       {Kind::kHttp, kDefaultTitleId, "http://play.example.org", ""},
       true},
      {{"ftp://play.example.org", "TW01", "ca.pem"}, {Kind::kEmbedded, "TW01", "", ""}, true},
      {{"play.example.org", "", ""}, {Kind::kEmbedded, kDefaultTitleId, "", ""}, true},
      {{"https:/play.example.org", "", ""}, {Kind::kEmbedded, kDefaultTitleId, "", ""}, true},
      {{"https://", "", ""}, {Kind::kEmbedded, kDefaultTitleId, "", ""}, true},
      {{"https://:8443/", "", ""}, {Kind::kEmbedded, kDefaultTitleId, "", ""}, true},
      {{"https://play.example.org/?x=1", "", ""}, {Kind::kEmbedded, kDefaultTitleId, "", ""}, true},
      {{"https://play example.org", "", ""}, {Kind::kEmbedded, kDefaultTitleId, "", ""}, true},
      {{"https://play.example.org\n", "", ""}, {Kind::kEmbedded, kDefaultTitleId, "", ""}, true},
      // Settings that cannot say where to play reach no backend, whatever else they hold.
      {{"", "", "", true}, {Kind::kOffline, kDefaultTitleId, "", ""}, false},
      {{"https://play.example.org", "TW01", "ca.pem", true},
       {Kind::kOffline, kDefaultTitleId, "", ""},
       false},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.settings.backendUrl);
    // A new capture for each case, so the count below holds that case's warnings and no earlier
    // ones.
    engine::LogCapture log;
    const BackendChoice choice = ChooseBackend(entry.settings);
    EXPECT_EQ(choice.kind, entry.expected.kind);
    EXPECT_EQ(choice.titleId, entry.expected.titleId);
    EXPECT_EQ(choice.url, entry.expected.url);
    EXPECT_EQ(choice.caFile, entry.expected.caFile);
    const auto warnings = log.Texts(engine::LogLevel::kWarning);
    // An empty address is the normal default and stays silent; a refused one warns exactly once.
    EXPECT_EQ(warnings.size(), entry.warns ? 1u : 0u);
    if (entry.warns) {
      // The warning has to name the settings key, so that a player can find the entry to change.
      // The size check above does not stop the test, and at() throws on an empty list where []
      // would be undefined.
      EXPECT_NE(warnings.at(0).find("backendUrl"), std::string::npos) << warnings.at(0);
    }
  }
}

class MakeClientApiTest : public http_test::HttpClientApiTest {
 protected:
  // Belongs to the fixture, so it outlives the client that each test body creates in it.
  testing::TemporaryDirectory data;
};

TEST_F(MakeClientApiTest, TheGamesOwnBackendKeepsItsStoreInTheDataDirectory) {
  const auto api = MakeClientApi({Kind::kEmbedded, "TW01", "", ""}, queue, data.Path());
  // The cast pins the concrete class, as the factory returns just the common interface. It is
  // fatal because the client is used right after.
  ASSERT_NE(dynamic_cast<LocalClientApi*>(api.get()), nullptr);
  http_test::Outcome<LoginResult> login;
  // Record ties a pair of callbacks to the outcome, which is read only once Answered has confirmed
  // that a reply came.
  auto [onResult, onError] = Record(login);
  api->LoginWithAndroidDeviceID({"device-1", true}, onResult, onError);
  ASSERT_TRUE(Answered(login));
  // The streamed message is evaluated only when the comparison fails, so error is not touched
  // after a successful login.
  EXPECT_EQ(login.results, 1) << login.error->GenerateErrorReport();
  EXPECT_TRUE(std::filesystem::is_regular_file(data.Path() / LocalClientApi::kStoreFileName));
}

// Being offline still answers the caller: Answered holds while the number of results stays zero,
// so a login ends in an error and does not hang. The data directory must be left without a store
// file.
TEST_F(MakeClientApiTest, NoBackendSignsInNowhereAndKeepsNoStore) {
  const auto api = MakeClientApi({Kind::kOffline, kDefaultTitleId, "", ""}, queue, data.Path());
  ASSERT_NE(dynamic_cast<OfflineClientApi*>(api.get()), nullptr);
  http_test::Outcome<LoginResult> login;
  auto [onResult, onError] = Record(login);
  api->LoginWithAndroidDeviceID({"device-1", true}, onResult, onError);
  ASSERT_TRUE(Answered(login));
  EXPECT_EQ(login.results, 0);
  EXPECT_FALSE(api->IsClientLoggedIn());
  EXPECT_FALSE(std::filesystem::exists(data.Path() / LocalClientApi::kStoreFileName));
}

TEST_F(MakeClientApiTest, AServerIsCalledAtItsAddressWithTheTitleIdAndTrustedByTheCaFile) {
  // A real TLS server on the loopback address. The temporary path strings live until the whole
  // declaration is done, so the c_str() pointers stay valid while the server is constructed.
  http_test::LoopbackServer tls(
      std::make_unique<httplib::SSLServer>(
          (std::string(TORCHWARD_TEST_FIXTURES) + "/http/loopback_cert.pem").c_str(),
          (std::string(TORCHWARD_TEST_FIXTURES) + "/http/loopback_key.pem").c_str()),
      "https");
  // A canned reply: P1 is checked below to show that the result came from this server.
  tls.Answer("LoginWithAndroidDeviceID", 200,
             R"({"code":200,"status":"OK","data":{"PlayFabId":"P1","SessionTicket":"T1"}})");
  // Named relative to the data directory, beside the settings file.
  std::filesystem::copy_file(std::string(TORCHWARD_TEST_FIXTURES) + "/http/loopback_cert.pem",
                             data.Path() / "ca.pem");
  // The bare name "ca.pem" is looked up in the data directory, where the server's own certificate
  // was just copied. The login then succeeds over https with that certificate as the trusted one.
  const auto api = MakeClientApi({Kind::kHttp, "TW01", tls.Url(), "ca.pem"}, queue, data.Path());
  ASSERT_NE(dynamic_cast<HttpClientApi*>(api.get()), nullptr);
  http_test::Outcome<LoginResult> login;
  auto [onResult, onError] = Record(login);
  api->LoginWithAndroidDeviceID({"device-1", true}, onResult, onError);
  ASSERT_TRUE(Answered(login));
  ASSERT_EQ(login.results, 1) << login.error->GenerateErrorReport();
  EXPECT_EQ(login.result->PlayFabId, "P1");
  // Fatal, because the next line reads the first request. One login must make exactly one call.
  ASSERT_EQ(tls.Received().size(), 1u);
  // The login call passes just a device and a flag, so the title id in the body has to come from
  // the choice given to MakeClientApi.
  EXPECT_EQ(nlohmann::json::parse(tls.Received()[0].body).at("TitleId"), "TW01");
  // Playing on a server must not create the embedded backend's store alongside.
  EXPECT_FALSE(std::filesystem::exists(data.Path() / LocalClientApi::kStoreFileName));
}

}  // namespace
}  // namespace torchward
