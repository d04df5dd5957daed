// The game's own backend as the game meets it: every call answered once, through the queue,
// signed by the last login's ticket; a store file it cannot use gives errors and is left as it
// was; a client that goes runs no callback; the file keeps the data for the next start.
#include "services/local_client_api.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "backend/backend_errors.h"
#include "engine/log.h"
#include "engine/main_thread_queue.h"
#include "support/client_answers.h"
#include "support/temporary_directory.h"

namespace torchward {
namespace {

using namespace std::chrono_literals;

using testing::Outcome;

// Binary mode turns off newline translation, so the string holds exactly the bytes on disk and can
// be compared with what a test wrote. A file that cannot be opened reads as an empty string.
std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Record, Answered, Drain and the queue come from a base class. GoogleTest builds a fresh fixture
// for each test, so tests share no store file, while clients made inside one test on the same
// folder do.
class LocalClientApiTest : public ::testing::Test, public testing::ClientAnswers {
 protected:
  // Only the password hashing cost departs from the game's own configuration: libsodium's minimum
  // limits keep the tests that set or check a password quick.
  BackendConfig Config() const {
    BackendConfig config = LocalClientApi::Config("TWTEST", folder.Path());
    config.PasswordOpsLimit = crypto_pwhash_OPSLIMIT_MIN;
    config.PasswordMemLimit = crypto_pwhash_MEMLIMIT_MIN;
    return config;
  }
  // Only the data directory follows the argument; Config() is still built from the fixture's
  // folder. The client is given the fixture's queue and is owned by the test body, so it is
  // destroyed before the queue and the folder.
  std::unique_ptr<LocalClientApi> MakeClient(const std::filesystem::path& dataDirectory) {
    return std::make_unique<LocalClientApi>(queue, dataDirectory, Config());
  }
  std::filesystem::path StoreFile() const { return folder.Path() / LocalClientApi::kStoreFileName; }

  // Makes one call, runs frames until it is answered, and checks that it was answered once,
  // on the main thread, inside a frame.
  template <class Result, class Request>
  Outcome<Result> Call(ClientApi& api,
                       void (ClientApi::*operation)(const Request&, ResultCallback<Result>,
                                                    ErrorCallback),
                       const Request& request) {
    // The recorded callbacks fill this local, which is why the call has to be answered before the
    // function returns.
    Outcome<Result> outcome;
    auto [onResult, onError] = Record(outcome);
    (api.*operation)(request, onResult, onError);
    // EXPECT rather than ASSERT, because GoogleTest's fatal checks can only be used in functions
    // returning void.
    EXPECT_TRUE(Answered(outcome)) << "no answer came";
    // One more drain after the answer gives a second one already queued the chance to run, and the
    // sum below would then be 2.
    Drain();
    // The sum catches a call that reports both a result and an error, which two separate checks
    // for "at least one" would let through.
    EXPECT_EQ(outcome.results + outcome.errors, 1);
    EXPECT_TRUE(outcome.deliveredInDrain);
    return outcome;
  }

  // A call that must succeed; its result.
  template <class Result, class Request>
  Result Succeed(ClientApi& api,
                 void (ClientApi::*operation)(const Request&, ResultCallback<Result>,
                                              ErrorCallback),
                 const Request& request) {
    Outcome<Result> outcome = Call(api, operation, request);
    EXPECT_EQ(outcome.errors, 0) << (outcome.error ? outcome.error->GenerateErrorReport() : "");
    // A failed call yields a default result, so the test carries on after the failure is recorded
    // instead of reading an empty optional.
    return outcome.result.value_or(Result{});
  }

  // The capture starts before the folder is made and ends after it is removed, since members are
  // destroyed in reverse order.
  engine::LogCapture log;
  testing::TemporaryDirectory folder;
};

TEST_F(LocalClientApiTest, ADeviceLoginThenEveryCallOfTheGameRoundTrips) {
  const auto api = MakeClient(folder.Path());
  EXPECT_FALSE(api->IsClientLoggedIn());
  // This login has to come first: the calls below it are refused without one.
  const LoginResult login = Succeed(*api, &ClientApi::LoginWithAndroidDeviceID, {"device-1", true});
  EXPECT_FALSE(login.PlayFabId.empty());
  EXPECT_FALSE(login.SessionTicket.empty());
  EXPECT_TRUE(login.NewlyCreated);
  EXPECT_TRUE(api->IsClientLoggedIn());

  const GetTitleDataResult title = Succeed(*api, &ClientApi::GetTitleData, {});
  EXPECT_EQ(title.Data.at("VersionAnd"), "1.0");
  EXPECT_FALSE(title.Data.at("Problem").empty());

  const UpdateUserDataResult saved =
      Succeed(*api, &ClientApi::UpdateUserData, {{{"UserData", R"({"coins":12})"}}});
  // The version is compared with that of the read that follows, which must match because nothing
  // is saved in between.
  EXPECT_GT(saved.DataVersion, 0u);
  const GetUserDataResult read = Succeed(*api, &ClientApi::GetUserData, {login.PlayFabId, {}});
  EXPECT_EQ(read.Data.at("UserData").Value, R"({"coins":12})");
  EXPECT_EQ(read.DataVersion, saved.DataVersion);

  // A new account starts with 0 GM and 3 DV, and the balances below build on that: 0 + 5 = 5 GM
  // and 3 - 1 = 2 DV.
  const GetUserInventoryResult fresh = Succeed(*api, &ClientApi::GetUserInventory, {});
  EXPECT_EQ(fresh.VirtualCurrency.at("GM"), 0);
  EXPECT_EQ(fresh.VirtualCurrency.at("DV"), 3);
  EXPECT_EQ(Succeed(*api, &ClientApi::AddUserVirtualCurrency, {"GM", 5}).Balance, 5);
  const ModifyUserVirtualCurrencyResult spent =
      Succeed(*api, &ClientApi::SubtractUserVirtualCurrency, {"DV", 1});
  EXPECT_EQ(spent.Balance, 2);
  // The request names a positive amount, but the change is reported with its sign, so taking 1
  // gives -1.
  EXPECT_EQ(spent.BalanceChange, -1);
  EXPECT_EQ(Succeed(*api, &ClientApi::GetUserInventory, {}).VirtualCurrency.at("GM"), 5);

  Succeed(*api, &ClientApi::UpdatePlayerStatistics, {{{"RookieScore", 40}}});
  EXPECT_EQ(Succeed(*api, &ClientApi::UpdateUserTitleDisplayName, {"Ash"}).DisplayName, "Ash");
  const GetLeaderboardAroundPlayerResult board =
      Succeed(*api, &ClientApi::GetLeaderboardAroundPlayer, {"RookieScore", 100});
  // The store holds a single player, so a request for up to 100 rows gives one. Positions count
  // from 0.
  ASSERT_EQ(board.Leaderboard.size(), 1u);
  EXPECT_EQ(board.Leaderboard[0].PlayFabId, login.PlayFabId);
  EXPECT_EQ(board.Leaderboard[0].DisplayName, "Ash");
  EXPECT_EQ(board.Leaderboard[0].StatValue, 40);
  EXPECT_EQ(board.Leaderboard[0].Position, 0);

  // The name, password and address are added to the account the device login made; the recovery
  // mail and the login by name further down depend on them.
  EXPECT_EQ(
      Succeed(*api, &ClientApi::AddUsernamePassword, {"ashen", "kindling9", "ash@example.org"})
          .Username,
      "ashen");
  Succeed(*api, &ClientApi::SendAccountRecoveryEmail, {"ash@example.org"});
  std::vector<std::filesystem::path> mails;
  // The folder is listed right after the call was answered, so the mail must be on disk before the
  // answer is given.
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path() / "outbox")) {
    mails.push_back(entry.path());
  }
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_NE(Read(mails[0]).find("To: ash@example.org"), std::string::npos);

  // The same id as the device login's shows that both ways of signing in lead to one account.
  EXPECT_EQ(Succeed(*api, &ClientApi::LoginWithPlayFab, {"ashen", "kindling9"}).PlayFabId,
            login.PlayFabId);
  const Outcome<LoginResult> wrong =
      Call(*api, &ClientApi::LoginWithPlayFab, {"ashen", "not-the-password"});
  ASSERT_TRUE(wrong.error);
  EXPECT_EQ(wrong.error->ErrorCode, backend_error::kInvalidUsernameOrPassword);
  // The log was not cleared since the start, so this covers every call above: a wrong password is
  // an ordinary answer and not an error of the service.
  EXPECT_TRUE(log.Texts(engine::LogLevel::kError).empty());
}

TEST_F(LocalClientApiTest, AnswersWaitForTheFrameAndALoginSignsTheCallsQueuedBehindIt) {
  const auto api = MakeClient(folder.Path());
  Outcome<LoginResult> login;
  Outcome<GetTitleDataResult> title;
  Outcome<GetUserInventoryResult> inventory;
  std::vector<std::string> order;
  auto [r1, e1] = Record(login);
  auto [r2, e2] = Record(title);
  auto [r3, e3] = Record(inventory);
  // Made back to back: the two later calls reach the worker before the login's answer comes.
  api->LoginWithAndroidDeviceID(
      {"device-2", true},
      [&order, r1 = r1](const LoginResult& result) {
        // The name is noted before the answer is recorded, so `order` lists the callbacks in the
        // sequence they ran.
        order.push_back("login");
        r1(result);
      },
      e1);
  api->GetTitleData(
      {},
      [&order, r2 = r2](const GetTitleDataResult& result) {
        order.push_back("title");
        r2(result);
      },
      e2);
  api->GetUserInventory(
      {},
      [&order, r3 = r3](const GetUserInventoryResult& result) {
        order.push_back("inventory");
        r3(result);
      },
      e3);
  // The pause gives the worker time to finish all three calls. A callback run straight from the
  // worker would show up in `order` here, before the first drain.
  std::this_thread::sleep_for(200ms);
  EXPECT_TRUE(order.empty()) << "nothing is answered outside a frame";
  // The inventory call was made last, so waiting for its answer also brings in the two before it.
  ASSERT_TRUE(Answered(inventory));
  Drain();
  EXPECT_EQ(order, (std::vector<std::string>{"login", "title", "inventory"}));
  for (const bool inDrain :
       {login.deliveredInDrain, title.deliveredInDrain, inventory.deliveredInDrain}) {
    EXPECT_TRUE(inDrain);
  }
  // Had the later calls been judged when they were made, with no login answered yet, they would
  // have been refused as not signed in.
  EXPECT_EQ(login.errors + title.errors + inventory.errors, 0);
  EXPECT_EQ(title.result->Data.count("VersionAnd"), 1u);
}

TEST_F(LocalClientApiTest, WaitingUntilAnsweredLeavesEveryAnswerInTheQueueForOneDrain) {
  const auto api = MakeClient(folder.Path());
  Outcome<LoginResult> login;
  Outcome<GetUserInventoryResult> inventory;
  auto [r1, e1] = Record(login);
  auto [r2, e2] = Record(inventory);
  api->LoginWithAndroidDeviceID({"device-wait", true}, r1, e1);
  api->GetUserInventory({}, r2, e2);
  // Blocks until both answers are posted but leaves the callbacks to the drain, which is why it
  // returns 2 and the results are counted only after it.
  api->WaitUntilAnswered();
  // No frame in between: both answers are already waiting for the first drain.
  EXPECT_EQ(queue.Drain(), 2u);
  EXPECT_EQ(login.results, 1);
  EXPECT_EQ(inventory.results, 1);
  api->WaitUntilAnswered();  // nothing in flight: returns at once
  EXPECT_EQ(queue.Drain(), 0u);
}

TEST_F(LocalClientApiTest, CallsBeforeAnyLoginAreRefusedAsNotSignedInButRecoveryMailIsNot) {
  const auto api = MakeClient(folder.Path());
  std::vector<std::optional<PlayFabError>> errors;
  errors.push_back(Call(*api, &ClientApi::GetTitleData, {}).error);
  errors.push_back(Call(*api, &ClientApi::GetUserData, {}).error);
  errors.push_back(Call(*api, &ClientApi::UpdateUserData, {{{"UserData", "{}"}}}).error);
  errors.push_back(Call(*api, &ClientApi::GetUserInventory, {}).error);
  errors.push_back(Call(*api, &ClientApi::AddUserVirtualCurrency, {"GM", 1}).error);
  errors.push_back(Call(*api, &ClientApi::SubtractUserVirtualCurrency, {"GM", 1}).error);
  errors.push_back(Call(*api, &ClientApi::UpdatePlayerStatistics, {{{"RookieScore", 1}}}).error);
  errors.push_back(Call(*api, &ClientApi::UpdateUserTitleDisplayName, {"Ash"}).error);
  errors.push_back(Call(*api, &ClientApi::GetLeaderboardAroundPlayer, {"RookieScore", 100}).error);
  errors.push_back(
      Call(*api, &ClientApi::AddUsernamePassword, {"ashen", "kindling9", "a@b.org"}).error);
  for (std::size_t i = 0; i < errors.size(); ++i) {
    SCOPED_TRACE(i);
    // Fatal, because the next lines read the error and an empty optional must not be dereferenced.
    ASSERT_TRUE(errors[i]);
    EXPECT_EQ(errors[i]->ErrorCode, kErrorNotSignedIn);
    EXPECT_EQ(errors[i]->Error, "NotAuthenticated");
  }
  EXPECT_FALSE(api->IsClientLoggedIn());
  // Nobody has this address, yet the call succeeds just as it does for a known one, so the answer
  // does not tell whether an account exists.
  EXPECT_EQ(Call(*api, &ClientApi::SendAccountRecoveryEmail, {"nobody@example.org"}).errors, 0);
}

TEST_F(LocalClientApiTest, AStoreItCannotUseGivesOneLogLineAndErrorsAndADamagedFileIsLeftAsItWas) {
  // The bytes are the same on every run: they start 7, 138, 18 and go through each value from 0 to
  // 250 once before repeating.
  std::string garbage(8192, '\0');
  for (std::size_t i = 0; i < garbage.size(); ++i) {
    garbage[i] = static_cast<char>((i * 131 + 7) % 251);
  }
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case damaged[] = {{"pages of garbage", garbage}, {"a few bytes", "torchward\n"}};
  for (const Case& entry : damaged) {
    SCOPED_TRACE(entry.name);
    log.Clear();
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // the client opens the file.
    std::ofstream(StoreFile(), std::ios::binary) << entry.bytes;
    {
      // The block destroys the client before the log and the file are checked, so whatever it does
      // while closing counts too.
      const auto api = MakeClient(folder.Path());
      const Outcome<LoginResult> login =
          Call(*api, &ClientApi::LoginWithAndroidDeviceID, {"device-3", true});
      const Outcome<UpdateUserDataResult> save =
          Call(*api, &ClientApi::UpdateUserData, {{{"UserData", "{}"}}});
      // The save was made without a login, yet it must report the unusable store and not the
      // missing sign-in.
      for (const std::optional<PlayFabError>& error : {login.error, save.error}) {
        ASSERT_TRUE(error);
        EXPECT_EQ(error->ErrorCode, backend_error::kServiceUnavailable);
        EXPECT_EQ(error->Error, "ServiceUnavailable");
        EXPECT_EQ(error->HttpCode, 503);
        EXPECT_EQ(error->ErrorMessage.find(folder.Path().string()), std::string::npos)
            << "the player is told no paths: " << error->ErrorMessage;
      }
      EXPECT_FALSE(api->IsClientLoggedIn());
    }
    const std::vector<std::string> lines = log.Texts(engine::LogLevel::kError);
    // Two calls failed on this store but only one line is logged, so the failure is not reported
    // again for each call.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(StoreFile().string()), std::string::npos) << lines[0];
    EXPECT_EQ(Read(StoreFile()), entry.bytes) << "the file is neither written over nor lost";
  }

  // A data directory that cannot be one: a plain file stands in its place.
  log.Clear();
  const std::filesystem::path notAFolder = folder.Path() / "plain-file";
  std::ofstream(notAFolder) << "x";
  const auto api = MakeClient(notAFolder);
  const Outcome<GetTitleDataResult> title = Call(*api, &ClientApi::GetTitleData, {});
  ASSERT_TRUE(title.error);
  EXPECT_EQ(title.error->ErrorCode, backend_error::kServiceUnavailable);
  EXPECT_EQ(log.Texts(engine::LogLevel::kError).size(), 1u);
  EXPECT_EQ(Read(notAFolder), "x");
}

TEST_F(LocalClientApiTest, AClientDestroyedWithCallsWaitingOrAnsweredRunsNoCallback) {
  // The callbacks hold a share of `held`, so it shows when they are all gone.
  const auto held = std::make_shared<int>(0);
  bool called = false;
  // Each lambda keeps its own share of `held`, so with the variable itself the count is 3 before
  // any client takes a copy.
  auto onSave = [&called, held](const UpdateUserDataResult&) { called = true; };
  auto onError = [&called, held](const PlayFabError&) { called = true; };
  // With no wait, calls are likely still to be waiting for the worker when the client goes; with
  // 300 ms, answers are likely to be in the queue already. Neither may reach a callback.
  for (const auto wait : {0ms, 300ms}) {
    SCOPED_TRACE(wait.count());
    {
      const auto api = MakeClient(folder.Path());
      // The login is answered and drained first, so only the saves are outstanding when the client
      // is destroyed.
      Succeed(*api, &ClientApi::LoginWithAndroidDeviceID, {"device-4", true});
      for (int i = 0; i < 40; ++i) {
        api->UpdateUserData({{{"UserData", std::to_string(i)}}}, onSave, onError);
      }
      // With a wait, the worker has answered many of them into the queue.
      std::this_thread::sleep_for(wait);
    }
    // The queue outlives the client, so answers it posted may still be there; running them now
    // must not reach the callbacks.
    Drain();
    EXPECT_FALSE(called);
    EXPECT_EQ(held.use_count(), 3) << "every callback the client took is destroyed";
  }
}

TEST_F(LocalClientApiTest, ASecondClientOnTheSameFileFindsTheFirstOnesData) {
  std::string playFabId;
  {
    // The first client is gone before the second opens the file, so what the second finds can only
    // have come from disk.
    const auto first = MakeClient(folder.Path());
    playFabId = Succeed(*first, &ClientApi::LoginWithAndroidDeviceID, {"device-5", true}).PlayFabId;
    Succeed(*first, &ClientApi::UpdateUserData, {{{"UserData", R"({"gems":7})"}}});
    Succeed(*first, &ClientApi::AddUserVirtualCurrency, {"GM", 7});
  }
  const auto second = MakeClient(folder.Path());
  const LoginResult again =
      Succeed(*second, &ClientApi::LoginWithAndroidDeviceID, {"device-5", true});
  EXPECT_EQ(again.PlayFabId, playFabId);
  // The request still allows an account to be created, but the device is already known, so the
  // existing one is used.
  EXPECT_FALSE(again.NewlyCreated);
  EXPECT_EQ(Succeed(*second, &ClientApi::GetUserData, {playFabId, {}}).Data.at("UserData").Value,
            R"({"gems":7})");
  EXPECT_EQ(Succeed(*second, &ClientApi::GetUserInventory, {}).VirtualCurrency.at("GM"), 7);
}

}  // namespace
}  // namespace torchward
