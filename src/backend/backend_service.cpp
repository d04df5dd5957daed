/*
 * Each public operation hands a lambda to Answer, which runs it in a store transaction and folds
 * the result or the failure into a BackendOutcome. Inside the lambda, a check that fails calls
 * Refuse, whose exception leaves through the transaction to Answer, so the code after a check can
 * rely on it. The sign-in operations end in StartSession, which saves the ticket that Authenticate
 * looks up for the later calls. User data, currencies and statistics are passed on to userData_,
 * wallet_ and statistics_, which share this service's store and clock.
 */
#include "backend/backend_service.h"

#include <sodium.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "backend/backend_errors.h"
#include "backend/backend_outbox.h"

namespace torchward {

namespace {

using namespace backend_error;

constexpr int kDefaultResultCount = 10;
constexpr int kMaxResultCount = 100;
// Each sign-in adds one ticket and deletes up to this many expired ones, so the tickets kept
// stay about those of one lifetime's sign-ins, at a cost each sign-in barely notices.
constexpr int kExpiredTicketsSweptPerLogin = 16;

// Must run under Answer, which catches the BackendRefusal; elsewhere it would reach the caller as
// an exception. Being noreturn, it can end a branch without a return, and an optional tested
// before it can be dereferenced after it.
[[noreturn]] void Refuse(int code, std::string message) {
  throw BackendRefusal(MakeBackendError(code, std::move(message)));
}

// Gives two lowercase hex digits per byte from libsodium's random generator: 8 bytes make 16
// digits.
std::string RandomHex(std::size_t bytes) {
  std::string raw(bytes, '\0');
  randombytes_buf(raw.data(), raw.size());
  // sodium_bin2hex also writes a closing zero byte, so the buffer needs one place more than the
  // digits: 17 for 8 bytes. The pop_back below drops it, or it would stay part of the string.
  std::string hex(bytes * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), reinterpret_cast<const unsigned char*>(raw.data()),
                 raw.size());
  hex.pop_back();
  return hex;
}

// Picks the entries named in `keys`; an empty list means no filter and gives them all. The map is
// taken by value, so moving values out of it leaves a caller's own map, such as the title data in
// config_, as it was.
template <class Value>
std::map<std::string, Value> OnlyKeys(std::map<std::string, Value> all,
                                      const std::vector<std::string>& keys) {
  if (keys.empty()) {
    return all;
  }
  std::map<std::string, Value> chosen;
  for (const std::string& key : keys) {
    // A key the map lacks is left out of the answer rather than refused. A key listed twice
    // appears once with its first value, since insert leaves an existing entry alone.
    if (auto found = all.find(key); found != all.end()) {
      chosen.insert(std::move(*found));
    }
  }
  return chosen;
}

}  // namespace

// The members are built in the order the class declares them, so config_ must stay declared ahead
// of wallet_ and statistics_. Those two are given the member, as the parameter has been moved from
// by then.
BackendService::BackendService(BackendStore& store, BackendConfig config,
                               const engine::Clock& clock)
    : store_(store),
      config_(std::move(config)),
      clock_(clock),
      userData_(store_, clock_),
      wallet_(store_, config_, clock_),
      statistics_(store_, config_, clock_) {
  // sodium_init answers 1 when the library was already started, so a second service in the process
  // is fine; only a negative answer is a failure.
  if (sodium_init() < 0) {
    throw std::runtime_error("libsodium cannot start");
  }
}

// The result is returned only after InTransaction has come back, so a std::exception thrown while
// the transaction is being closed also becomes an error, not a success. A refusal keeps its own
// code and message; other standard exceptions get one general message, and their text is dropped.
template <class Result, class Work>
BackendOutcome<Result> BackendService::Answer(Work work) {
  try {
    std::optional<Result> result;
    store_.InTransaction([&] { result = work(); });
    return std::move(*result);
  } catch (const BackendRefusal& refusal) {
    return refusal.Error();
  } catch (const std::exception&) {
    return MakeBackendError(kInternalServerError, "The backend could not answer");
  }
}

std::string BackendService::Authenticate(const std::string& ticket) {
  if (ticket.empty()) {
    Refuse(kNotAuthenticated, "This call needs a session ticket");
  }
  const auto found = store_.FindTicket(ticket);
  // Expires is the first second at which the ticket no longer works: one that expires at 12:00:00
  // is still good at 11:59:59 and refused at 12:00:00.
  if (!found || clock_.Now() >= found->Expires) {
    Refuse(kInvalidSessionTicket, "The session ticket is unknown or expired");
  }
  return found->PlayFabId;
}

void BackendService::CheckTitle(const std::string& titleId) const {
  if (titleId.empty()) {
    Refuse(kInvalidParams, "TitleId is missing");
  }
  if (titleId != config_.TitleId) {
    Refuse(kInvalidTitleId, "This is not the title's id");
  }
}

// Stops at the first rule broken, so a request with several bad fields is told of the user name
// first, then the password, then the address.
void BackendService::CheckCredentials(const std::string& username, const std::string& password,
                                      const std::string& email) const {
  if (!IsValidUsername(username)) {
    Refuse(kInvalidUsername, "A user name is 3 to 20 letters, digits, '_', '-' or '.'");
  }
  if (!IsValidPassword(password)) {
    Refuse(kInvalidPassword, "A password is 6 to 100 characters");
  }
  if (!IsValidEmail(email)) {
    Refuse(kInvalidEmailAddress, "The e-mail address is not valid");
  }
}

// The text returned holds the salt and the cost limits along with the hash. Verifying therefore
// needs no settings, and hashes made under earlier limits go on working after the configured ones
// change.
std::string BackendService::HashPassword(const std::string& password) const {
  char hash[crypto_pwhash_STRBYTES];
  // Fails chiefly when the memory asked for cannot be had; the exception then reaches the caller
  // as an internal server error.
  if (crypto_pwhash_str_alg(hash, password.data(), password.size(), config_.PasswordOpsLimit,
                            config_.PasswordMemLimit, crypto_pwhash_ALG_ARGON2ID13) != 0) {
    throw std::runtime_error("cannot hash a password");
  }
  return hash;
}

// Fills in the id and creation time, stores the player and returns the completed copy, which
// StartSession needs for its id. The id is 8 random bytes as 16 uppercase hex digits.
BackendPlayer BackendService::CreatePlayer(BackendPlayer player) {
  player.PlayFabId = RandomHex(8);
  player.Created = clock_.Now();
  std::transform(player.PlayFabId.begin(), player.PlayFabId.end(), player.PlayFabId.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  if (!store_.CreatePlayer(player)) {
    throw std::runtime_error("cannot store a new player");
  }
  return player;
}

// Issues a ticket for a player already in the store. Runs inside the caller's transaction, so a
// new account and its first ticket are written together.
LoginResult BackendService::StartSession(const BackendPlayer& player, bool newlyCreated) {
  const auto now = clock_.Now();
  LoginResult result;
  result.PlayFabId = player.PlayFabId;
  result.SessionTicket = RandomHex(32);
  result.NewlyCreated = newlyCreated;
  // Comes from the `player` read before this sign-in, so the caller is told of the previous login;
  // SetLastLoginTime below changes the store, not this copy.
  result.LastLoginTime = player.LastLoginTime;
  result.EntityToken = {RandomHex(32), now + config_.TicketLifetime, player.PlayFabId};
  store_.SaveTicket(result.SessionTicket, {player.PlayFabId, now + config_.TicketLifetime});
  store_.RemoveExpiredTickets(now, kExpiredTicketsSweptPerLogin);
  store_.SetLastLoginTime(player.PlayFabId, now);
  return result;
}

BackendOutcome<LoginResult> BackendService::LoginWithAndroidDeviceID(
    const LoginWithAndroidDeviceIDRequest& request) {
  return Answer<LoginResult>([&] {
    CheckTitle(request.TitleId);
    // The limit counts bytes: 256 pass, 257 are refused.
    if (request.AndroidDeviceId.empty() || request.AndroidDeviceId.size() > 256) {
      Refuse(kInvalidParams, "AndroidDeviceId is missing or too long");
    }
    // Looked up before CreateAccount is considered, so a known device signs in whatever that flag
    // says.
    if (auto player = store_.FindPlayerByDevice(request.AndroidDeviceId)) {
      return StartSession(*player, false);
    }
    if (!request.CreateAccount) {
      Refuse(kAccountNotFound, "User not found");
    }
    BackendPlayer player;
    player.AndroidDeviceId = request.AndroidDeviceId;
    return StartSession(CreatePlayer(std::move(player)), true);
  });
}

BackendOutcome<LoginResult> BackendService::LoginWithPlayFab(
    const LoginWithPlayFabRequest& request) {
  return Answer<LoginResult>([&] {
    CheckTitle(request.TitleId);
    if (request.Username.empty() || request.Password.empty()) {
      Refuse(kInvalidParams, "Username and Password are required");
    }
    const auto player = store_.FindPlayerByUsername(request.Username);
    if (!player) {
      Refuse(kAccountNotFound, "User not found");
    }
    // An account without a password hash is refused just like a wrong password, before the
    // verifier is given an empty string. crypto_pwhash_str_verify answers 0 for a match.
    if (player->PasswordHash.empty() ||
        crypto_pwhash_str_verify(player->PasswordHash.c_str(), request.Password.data(),
                                 request.Password.size()) != 0) {
      Refuse(kInvalidUsernameOrPassword, "Invalid username or password");
    }
    return StartSession(*player, false);
  });
}

BackendOutcome<RegisterPlayFabUserResult> BackendService::RegisterPlayFabUser(
    const RegisterPlayFabUserRequest& request) {
  return Answer<RegisterPlayFabUserResult>([&] {
    CheckTitle(request.TitleId);
    CheckCredentials(request.Username, request.Password, request.Email);
    // These two lookups give the caller the exact reason. Left to CreatePlayer, a clash it turned
    // down would come out as an internal server error.
    if (store_.FindPlayerByUsername(request.Username)) {
      Refuse(kUsernameNotAvailable, "The user name is taken");
    }
    if (store_.FindPlayerByEmail(request.Email)) {
      Refuse(kEmailAddressNotAvailable, "The e-mail address is taken");
    }
    BackendPlayer player;
    player.Username = request.Username;
    player.Email = request.Email;
    // Hashing is slow by design, so it waits until the cheaper checks have passed.
    player.PasswordHash = HashPassword(request.Password);
    const LoginResult login = StartSession(CreatePlayer(std::move(player)), true);
    return RegisterPlayFabUserResult{login.PlayFabId, login.SessionTicket, request.Username,
                                     login.EntityToken};
  });
}

BackendOutcome<SendAccountRecoveryEmailResult> BackendService::SendAccountRecoveryEmail(
    const SendAccountRecoveryEmailRequest& request) {
  return Answer<SendAccountRecoveryEmailResult>([&] {
    CheckTitle(request.TitleId);
    if (!IsValidEmail(request.Email)) {
      Refuse(kInvalidEmailAddress, "The e-mail address is not valid");
    }
    // No account, no mail, and the same answer: the call tells nobody who plays.
    if (const auto player = store_.FindPlayerByEmail(request.Email); player) {
      // The mail goes to the address and name stored with the account, not to the text of the
      // request.
      BackendOutbox(config_.Outbox)
          .WriteRecoveryMail(player->Email, player->Username, RandomHex(16), clock_.Now());
    }
    return SendAccountRecoveryEmailResult{};
  });
}

BackendOutcome<AddUsernamePasswordResult> BackendService::AddUsernamePassword(
    const std::string& ticket, const AddUsernamePasswordRequest& request) {
  return Answer<AddUsernamePasswordResult>([&] {
    const std::string me = Authenticate(ticket);
    CheckCredentials(request.Username, request.Password, request.Email);
    if (!store_.FindPlayer(me)->Username.empty()) {
      Refuse(kAccountAlreadyLinked, "This account already has a user name");
    }
    const auto named = store_.FindPlayerByUsername(request.Username);
    if (named && named->PlayFabId != me) {
      Refuse(kUsernameNotAvailable, "The user name is taken");
    }
    if (!store_.SetCredentials(me, request.Username, request.Email,
                               HashPassword(request.Password))) {
      // SetCredentials answers only yes or no; a name held by another player was ruled out above,
      // so a no is reported as a taken address.
      Refuse(kEmailAddressNotAvailable, "The e-mail address is taken");
    }
    return AddUsernamePasswordResult{request.Username};
  });
}

BackendOutcome<GetTitleDataResult> BackendService::GetTitleData(
    const std::string& ticket, const GetTitleDataRequest& request) {
  return Answer<GetTitleDataResult>([&] {
    // Called for its refusal alone: the title data is the same for every player, so the id is not
    // needed.
    Authenticate(ticket);
    return GetTitleDataResult{OnlyKeys(config_.TitleData, request.Keys)};
  });
}

BackendOutcome<GetUserDataResult> BackendService::GetUserData(const std::string& ticket,
                                                              const GetUserDataRequest& request) {
  return Answer<GetUserDataResult>([&] {
    const std::string me = Authenticate(ticket);
    // Another player's data may be asked for, so Read gets both who is asking and whose data it
    // is.
    const std::string target = request.PlayFabId.empty() ? me : request.PlayFabId;
    const auto player = store_.FindPlayer(target);
    if (!player) {
      Refuse(kAccountNotFound, "User not found");
    }
    return userData_.Read(me, *player, request.Keys);
  });
}

BackendOutcome<UpdateUserDataResult> BackendService::UpdateUserData(
    const std::string& ticket, const UpdateUserDataRequest& request) {
  return Answer<UpdateUserDataResult>([&] {
    const std::string me = Authenticate(ticket);
    return userData_.Write(me, request);
  });
}

BackendOutcome<GetUserInventoryResult> BackendService::GetUserInventory(
    const std::string& ticket, const GetUserInventoryRequest& /*request*/) {
  return Answer<GetUserInventoryResult>([&] { return wallet_.Inventory(Authenticate(ticket)); });
}

// Shared by adding and subtracting, and opens no transaction itself: both callers wrap it in
// Answer.
ModifyUserVirtualCurrencyResult BackendService::MoveCurrency(const std::string& ticket,
                                                             const std::string& code,
                                                             std::int32_t amount, bool add) {
  const std::string me = Authenticate(ticket);
  if (!wallet_.Knows(code)) {
    Refuse(kInvalidVirtualCurrency, "The title has no currency " + code);
  }
  // Keeps a negative amount from turning a subtraction into a gift, and makes the negation below
  // safe from overflow, since the lowest int32 never gets there. Subtracting 30 calls Change with
  // -30; an Amount of -30 is refused.
  if (amount <= 0) {
    Refuse(kInvalidParams, "Amount must be above zero");
  }
  return wallet_.Change(me, code, add ? amount : -amount);
}

BackendOutcome<ModifyUserVirtualCurrencyResult> BackendService::AddUserVirtualCurrency(
    const std::string& ticket, const AddUserVirtualCurrencyRequest& request) {
  return Answer<ModifyUserVirtualCurrencyResult>(
      [&] { return MoveCurrency(ticket, request.VirtualCurrency, request.Amount, true); });
}

BackendOutcome<ModifyUserVirtualCurrencyResult> BackendService::SubtractUserVirtualCurrency(
    const std::string& ticket, const SubtractUserVirtualCurrencyRequest& request) {
  return Answer<ModifyUserVirtualCurrencyResult>(
      [&] { return MoveCurrency(ticket, request.VirtualCurrency, request.Amount, false); });
}

BackendOutcome<UpdatePlayerStatisticsResult> BackendService::UpdatePlayerStatistics(
    const std::string& ticket, const UpdatePlayerStatisticsRequest& request) {
  return Answer<UpdatePlayerStatisticsResult>([&] {
    const std::string me = Authenticate(ticket);
    if (request.Statistics.empty()) {
      Refuse(kInvalidParams, "Statistics is required");
    }
    // The whole list is checked before Post is called, so one bad name refuses the request with
    // none of its statistics posted.
    for (const StatisticUpdate& update : request.Statistics) {
      if (update.StatisticName.empty() || update.StatisticName.size() > 100) {
        Refuse(kInvalidParams, "A StatisticName is missing or too long");
      }
    }
    statistics_.Post(me, request.Statistics);
    return UpdatePlayerStatisticsResult{};
  });
}

// Absent gives 10, 0 or less is refused, and a large request is cut rather than refused: 500
// becomes 100.
int BackendService::ResultCount(std::optional<std::int32_t> requested) {
  if (!requested) {
    return kDefaultResultCount;
  }
  if (*requested < 1) {
    Refuse(kInvalidParams, "MaxResultsCount must be at least 1");
  }
  return std::min(*requested, kMaxResultCount);
}

BackendOutcome<GetLeaderboardAroundPlayerResult> BackendService::GetLeaderboardAroundPlayer(
    const std::string& ticket, const GetLeaderboardAroundPlayerRequest& request) {
  return Answer<GetLeaderboardAroundPlayerResult>([&] {
    const std::string me = Authenticate(ticket);
    if (request.StatisticName.empty()) {
      Refuse(kInvalidParams, "StatisticName is required");
    }
    const int count = ResultCount(request.MaxResultsCount);
    const std::string target = request.PlayFabId.empty() ? me : request.PlayFabId;
    // The caller's own id needs no lookup, as the ticket has just vouched for it; an id taken from
    // the request does.
    if (target != me && !store_.FindPlayer(target)) {
      Refuse(kAccountNotFound, "User not found");
    }
    return statistics_.Around(target, request.StatisticName, count);
  });
}

BackendOutcome<GetLeaderboardResult> BackendService::GetLeaderboard(
    const std::string& ticket, const GetLeaderboardRequest& request) {
  return Answer<GetLeaderboardResult>([&] {
    Authenticate(ticket);
    if (request.StatisticName.empty() || request.StartPosition < 0) {
      Refuse(kInvalidParams, "StatisticName is required and StartPosition is at least 0");
    }
    // ResultCount is worked out as an argument, so a bad count is refused before FromPosition
    // starts.
    return statistics_.FromPosition(request.StatisticName, request.StartPosition,
                                    ResultCount(request.MaxResultsCount));
  });
}

BackendOutcome<UpdateUserTitleDisplayNameResult> BackendService::UpdateUserTitleDisplayName(
    const std::string& ticket, const UpdateUserTitleDisplayNameRequest& request) {
  return Answer<UpdateUserTitleDisplayNameResult>([&] {
    const std::string me = Authenticate(ticket);
    // The limits apply to what CountCharacters counts, not to size() in bytes; 3 and 25 are both
    // allowed.
    const std::size_t length = CountCharacters(request.DisplayName);
    if (length < 3 || length > 25) {
      Refuse(kInvalidParams, "DisplayName: a display name is 3 to 25 characters");
    }
    if (!store_.SetDisplayName(me, request.DisplayName)) {
      Refuse(kNameNotAvailable, "The display name is taken");
    }
    return UpdateUserTitleDisplayNameResult{request.DisplayName};
  });
}

}  // namespace torchward
