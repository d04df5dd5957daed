#include "services/local_client_api.h"

#include <exception>
#include <functional>
#include <utility>
#include <variant>

#include "backend/backend_errors.h"
#include "backend/backend_operation.h"
#include "backend/backend_service.h"
#include "backend/shipped_title.h"
#include "backend/sqlite_backend_store.h"
#include "engine/log.h"
#include "engine/memory_folder.h"

namespace torchward {

using Task = engine::MainThreadQueue::Task;

struct LocalClientApi::Call {
  // Worker only: runs the operation with the session ticket (which a login replaces) and
  // returns the task that answers the caller, or the error it is told.
  std::function<std::variant<Task, PlayFabError>(BackendService& service, std::string& ticket)> run;
  ErrorCallback onError;
};

namespace {

// Turns one call into the worker's: the request goes to the service with the title this
// client plays, and a login's ticket signs the calls after it.
template <class Operation>
std::unique_ptr<LocalClientApi::Call> MakeCall(ClientCall<Operation> made,
                                               const std::string& titleId) {
  typename Operation::Request request = std::move(made.request);
  if constexpr (requires { request.TitleId; }) {
    request.TitleId = titleId;
  }
  auto call = std::make_unique<LocalClientApi::Call>();
  call->onError = std::move(made.onError);
  call->run = [request = std::move(request), onResult = std::move(made.onResult)](
                  BackendService& service,
                  std::string& ticket) mutable -> std::variant<Task, PlayFabError> {
    const auto outcome = RunOperation<Operation>(service, ticket, request);
    if (!outcome.Ok()) {
      return outcome.Error();
    }
    if constexpr (Operation::kAccess == OperationAccess::kSignsIn) {
      ticket = outcome.Value().SessionTicket;
    }
    return Task([onResult = std::move(onResult), result = outcome.Value()] {
      if (onResult) {
        onResult(result);
      }
    });
  };
  return call;
}

// SQLite's own name for a database that lives in memory, for a data directory that does.
std::filesystem::path StoreFileIn(const std::filesystem::path& dataDirectory) {
  if (engine::MemoryFolder::Holding(dataDirectory) != nullptr) {
    return ":memory:";
  }
  return dataDirectory / LocalClientApi::kStoreFileName;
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
      storeFile_(StoreFileIn(dataDirectory)),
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

void LocalClientApi::Send(AnyClientCall call) {
  std::visit([this](auto& made) { Submit(MakeCall(std::move(made), config_.TitleId)); }, call);
}

}  // namespace torchward
