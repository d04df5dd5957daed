#include "services/local_client_api.h"

#include <exception>
#include <functional>
#include <utility>
#include <variant>

#include "backend/backend_errors.h"
#include "backend/backend_service.h"
#include "backend/shipped_title.h"
#include "backend/sqlite_backend_store.h"
#include "engine/log.h"

namespace torchward {

using Task = engine::MainThreadQueue::Task;

struct LocalClientApi::Call {
  // Worker only: runs the operation with the session ticket (which a login replaces) and
  // returns the task that answers the caller, or the error it is told.
  std::function<std::variant<Task, PlayFabError>(BackendService& service, std::string& ticket)> run;
  ErrorCallback onError;
};

namespace {

// The request as the service wants it: with the title this client plays.
template <class Request>
Request WithTitle(Request request, const std::string& titleId) {
  request.TitleId = titleId;
  return request;
}

// A call that acts for the signed-in player.
template <class Request, class Outcome>
auto Signed(Outcome (BackendService::*operation)(const std::string&, const Request&),
            Request request) {
  return [operation, request = std::move(request)](BackendService& service, std::string& ticket) {
    return (service.*operation)(ticket, request);
  };
}

// A call that needs no sign-in.
template <class Request, class Outcome>
auto Unsigned(Outcome (BackendService::*operation)(const Request&), Request request) {
  return
      [operation, request = std::move(request)](BackendService& service, std::string& /*ticket*/) {
        return (service.*operation)(request);
      };
}

// A login, whose ticket signs the calls after it.
template <class Request>
auto Login(BackendOutcome<LoginResult> (BackendService::*operation)(const Request&),
           Request request) {
  return [operation, request = std::move(request)](BackendService& service, std::string& ticket) {
    auto outcome = (service.*operation)(request);
    if (outcome.Ok()) {
      ticket = outcome.Value().SessionTicket;
    }
    return outcome;
  };
}

template <class Result, class Operation>
std::unique_ptr<LocalClientApi::Call> MakeCall(Operation operation, ResultCallback<Result> onResult,
                                               ErrorCallback onError) {
  auto call = std::make_unique<LocalClientApi::Call>();
  call->onError = std::move(onError);
  call->run = [operation = std::move(operation), onResult = std::move(onResult)](
                  BackendService& service,
                  std::string& ticket) mutable -> std::variant<Task, PlayFabError> {
    const auto outcome = operation(service, ticket);
    if (!outcome.Ok()) {
      return outcome.Error();
    }
    Result result = outcome.Value();
    return Task([onResult = std::move(onResult), result = std::move(result)] {
      if (onResult) {
        onResult(result);
      }
    });
  };
  return call;
}

}  // namespace

BackendConfig LocalClientApi::Config(std::string titleId,
                                     const std::filesystem::path& dataDirectory) {
  return ShippedTitleConfig(std::move(titleId), dataDirectory);
}

LocalClientApi::LocalClientApi(engine::MainThreadQueue& queue,
                               const std::filesystem::path& dataDirectory, BackendConfig config,
                               const engine::Clock& clock)
    : queue_(queue),
      storeFile_(dataDirectory / kStoreFileName),
      config_(std::move(config)),
      clock_(clock),
      alive_(std::make_shared<std::atomic<bool>>(true)) {
  worker_ = std::thread([this] { Work(); });
}

LocalClientApi::~LocalClientApi() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
  alive_->store(false);
}

bool LocalClientApi::IsClientLoggedIn() const {
  return loggedIn_.load();
}

void LocalClientApi::WaitUntilAnswered() {
  unanswered_.WaitUntilNone();
}

void LocalClientApi::Submit(std::unique_ptr<Call> call) {
  unanswered_.Begin();
  {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
  }
  wake_.notify_one();
}

void LocalClientApi::Work() {
  Open();
  for (;;) {
    std::unique_ptr<Call> call;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !calls_.empty(); });
      if (stopping_) {
        return;
      }
      call = std::move(calls_.front());
      calls_.pop_front();
    }
    Perform(std::move(call));
    unanswered_.End();
  }
}

void LocalClientApi::Open() {
  try {
    store_ = std::make_unique<SqliteBackendStore>(storeFile_);
    service_ = std::make_unique<BackendService>(*store_, config_, clock_);
    return;
  } catch (const std::exception& failure) {
    service_.reset();
    store_.reset();
    // The log belongs to the main thread, and this line holds nothing of the client's.
    queue_.Post([line = "The game's own backend cannot use " + storeFile_.string() + " (" +
                        failure.what() + "); playing offline"] { engine::Log::Error(line); });
  }
}

void LocalClientApi::Perform(std::unique_ptr<Call> call) {
  std::variant<Task, PlayFabError> outcome;
  if (service_) {
    outcome = call->run(*service_, sessionTicket_);
  } else {
    // The player is told no more; the log has the reason.
    outcome = MakeBackendError(backend_error::kServiceUnavailable,
                               "The game's own backend is unavailable");
  }
  loggedIn_.store(!sessionTicket_.empty());
  // The call goes back with its answer, so that the caller's callbacks, whichever ran, are
  // destroyed on the main thread like the rest of what the caller owns.
  queue_.Post([alive = alive_, call = std::shared_ptr<Call>(std::move(call)),
               outcome = std::move(outcome)] {
    if (!alive->load()) {
      return;
    }
    if (const PlayFabError* error = std::get_if<PlayFabError>(&outcome)) {
      if (call->onError) {
        call->onError(*error);
      }
    } else {
      std::get<Task>(outcome)();
    }
  });
}

void LocalClientApi::LoginWithAndroidDeviceID(const LoginWithAndroidDeviceIDRequest& request,
                                              ResultCallback<LoginResult> onResult,
                                              ErrorCallback onError) {
  Submit(MakeCall(
      Login(&BackendService::LoginWithAndroidDeviceID, WithTitle(request, config_.TitleId)),
      std::move(onResult), std::move(onError)));
}

void LocalClientApi::LoginWithPlayFab(const LoginWithPlayFabRequest& request,
                                      ResultCallback<LoginResult> onResult, ErrorCallback onError) {
  Submit(MakeCall(Login(&BackendService::LoginWithPlayFab, WithTitle(request, config_.TitleId)),
                  std::move(onResult), std::move(onError)));
}

void LocalClientApi::SendAccountRecoveryEmail(
    const SendAccountRecoveryEmailRequest& request,
    ResultCallback<SendAccountRecoveryEmailResult> onResult, ErrorCallback onError) {
  Submit(MakeCall(
      Unsigned(&BackendService::SendAccountRecoveryEmail, WithTitle(request, config_.TitleId)),
      std::move(onResult), std::move(onError)));
}

void LocalClientApi::GetTitleData(const GetTitleDataRequest& request,
                                  ResultCallback<GetTitleDataResult> onResult,
                                  ErrorCallback onError) {
  Submit(MakeCall(Signed(&BackendService::GetTitleData, request), std::move(onResult),
                  std::move(onError)));
}

void LocalClientApi::GetUserData(const GetUserDataRequest& request,
                                 ResultCallback<GetUserDataResult> onResult,
                                 ErrorCallback onError) {
  Submit(MakeCall(Signed(&BackendService::GetUserData, request), std::move(onResult),
                  std::move(onError)));
}

void LocalClientApi::UpdateUserData(const UpdateUserDataRequest& request,
                                    ResultCallback<UpdateUserDataResult> onResult,
                                    ErrorCallback onError) {
  Submit(MakeCall(Signed(&BackendService::UpdateUserData, request), std::move(onResult),
                  std::move(onError)));
}

void LocalClientApi::UpdatePlayerStatistics(const UpdatePlayerStatisticsRequest& request,
                                            ResultCallback<UpdatePlayerStatisticsResult> onResult,
                                            ErrorCallback onError) {
  Submit(MakeCall(Signed(&BackendService::UpdatePlayerStatistics, request), std::move(onResult),
                  std::move(onError)));
}

void LocalClientApi::SubtractUserVirtualCurrency(
    const SubtractUserVirtualCurrencyRequest& request,
    ResultCallback<ModifyUserVirtualCurrencyResult> onResult, ErrorCallback onError) {
  Submit(MakeCall(Signed(&BackendService::SubtractUserVirtualCurrency, request),
                  std::move(onResult), std::move(onError)));
}

void LocalClientApi::AddUserVirtualCurrency(
    const AddUserVirtualCurrencyRequest& request,
    ResultCallback<ModifyUserVirtualCurrencyResult> onResult, ErrorCallback onError) {
  Submit(MakeCall(Signed(&BackendService::AddUserVirtualCurrency, request), std::move(onResult),
                  std::move(onError)));
}

void LocalClientApi::GetUserInventory(const GetUserInventoryRequest& request,
                                      ResultCallback<GetUserInventoryResult> onResult,
                                      ErrorCallback onError) {
  Submit(MakeCall(Signed(&BackendService::GetUserInventory, request), std::move(onResult),
                  std::move(onError)));
}

void LocalClientApi::AddUsernamePassword(const AddUsernamePasswordRequest& request,
                                         ResultCallback<AddUsernamePasswordResult> onResult,
                                         ErrorCallback onError) {
  Submit(MakeCall(Signed(&BackendService::AddUsernamePassword, request), std::move(onResult),
                  std::move(onError)));
}

void LocalClientApi::UpdateUserTitleDisplayName(
    const UpdateUserTitleDisplayNameRequest& request,
    ResultCallback<UpdateUserTitleDisplayNameResult> onResult, ErrorCallback onError) {
  Submit(MakeCall(Signed(&BackendService::UpdateUserTitleDisplayName, request), std::move(onResult),
                  std::move(onError)));
}

void LocalClientApi::GetLeaderboardAroundPlayer(
    const GetLeaderboardAroundPlayerRequest& request,
    ResultCallback<GetLeaderboardAroundPlayerResult> onResult, ErrorCallback onError) {
  Submit(MakeCall(Signed(&BackendService::GetLeaderboardAroundPlayer, request), std::move(onResult),
                  std::move(onError)));
}

}  // namespace torchward
