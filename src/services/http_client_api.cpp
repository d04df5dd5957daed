/*
 * Sends each call as a JSON POST from one worker thread and hands the answer to the main-thread
 * queue. Send wraps the typed call in a Call, whose stored function remembers the result type, and
 * Submit queues it. Work takes calls from the front, and Perform posts each one, has Judge pick
 * the result or an error, and queues the matching callback. The mutex guards the call queue and
 * the session ticket. A login's ticket is stored before the next call is taken, so a call queued
 * behind the login already carries it.
 */
#include "services/http_client_api.h"

#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <utility>
#include <variant>
#include <vector>

#include "backend/wire_requests.h"
#include "backend/wire_results.h"

namespace torchward {

using nlohmann::json;
using Task = engine::MainThreadQueue::Task;

struct HttpClientApi::Call {
  std::string operation;
  json body;
  bool sendsTicket = true;
  bool keepsTicket = false;  // a login: its ticket signs the calls after it
  // Turns the envelope's `data` into the task that answers the caller. Called once; throws a
  // json exception when the data does not have the result's shape.
  std::function<Task(const json& data)> answer;
  // Kept apart from answer, so that it is still there to call when answer throws.
  ErrorCallback onError;
};

namespace {

constexpr const char* kSdkHeader = "X-PlayFabSDK: TorchwardHttp-1.0";
constexpr std::size_t kReportedBodyLength = 200;

// Turns one call into the worker's: the body with the title of this client's settings where
// the operation wants one, and the ticket sent or kept as the operation says.
template <class Operation>
std::unique_ptr<HttpClientApi::Call> MakeCall(ClientCall<Operation> made,
                                              const std::string& titleId) {
  auto call = std::make_unique<HttpClientApi::Call>();
  call->operation = std::string(Operation::kName);
  call->body = wire::Write(made.request);
  // Only request types that have a TitleId member compile this branch, and the client's own title
  // replaces whatever the request held.
  if constexpr (requires { made.request.TitleId; }) {
    call->body["TitleId"] = titleId;
  }
  call->sendsTicket = Operation::kAccess == OperationAccess::kSigned;
  call->keepsTicket = Operation::kAccess == OperationAccess::kSignsIn;
  call->onError = std::move(made.onError);
  // The lambda is mutable because it moves onResult out into the task, which is why it can run
  // only once. Reading happens first, so malformed data throws before the callback is moved.
  call->answer = [onResult = std::move(made.onResult)](const json& data) mutable -> Task {
    typename Operation::Result result;
    wire::Read(data, result);
    return [onResult = std::move(onResult), result = std::move(result)] {
      if (onResult) {
        onResult(result);
      }
    };
  };
  return call;
}

PlayFabError ClientSideError(int httpCode, const char* name, int code, std::string message) {
  return {httpCode, name, code, std::move(message)};
}

std::string Excerpt(const std::string& body) {
  if (body.size() <= kReportedBodyLength) {
    return body;
  }
  // A body of 250 bytes is cut to its first 200 plus "...", which keeps error messages short.
  return body.substr(0, kReportedBodyLength) + "...";
}

// The service's own error from an error envelope, or none when the body is not one.
std::optional<PlayFabError> EnvelopeError(const json& envelope, long status) {
  const auto errorCode = envelope.find("errorCode");
  if (errorCode == envelope.end() || !errorCode->is_number_integer()) {
    return std::nullopt;
  }
  PlayFabError error;
  const auto code = envelope.find("code");
  // The envelope's own code wins. The status of the HTTP answer stands in when that code is
  // missing or not an integer.
  error.HttpCode = code != envelope.end() && code->is_number_integer() ? code->get<int>()
                                                                       : static_cast<int>(status);
  error.ErrorCode = errorCode->get<int>();
  const auto name = envelope.find("error");
  error.Error = name != envelope.end() && name->is_string() ? name->get<std::string>() : "";
  const auto message = envelope.find("errorMessage");
  error.ErrorMessage =
      message != envelope.end() && message->is_string() ? message->get<std::string>() : "";
  return error;
}

// Judges a body the service sent: the error it reports, or the task answering the caller.
// A login's ticket goes to `ticket`.
std::variant<Task, PlayFabError> Judge(HttpClientApi::Call& call, long status,
                                       const std::string& response, std::string& ticket) {
  const int httpCode = static_cast<int>(status);
  // With exceptions turned off, a body that is not JSON comes back as a discarded value, which the
  // next line tests.
  const json envelope = json::parse(response, nullptr, false);
  if (envelope.is_discarded() || !envelope.is_object()) {
    // A 502 with an HTML page becomes HttpFailure, while the same page with a 200 becomes
    // InvalidResponse.
    if (status != 200) {
      return ClientSideError(httpCode, "HttpFailure", kErrorHttpFailure,
                             call.operation + ": HTTP " + std::to_string(status) +
                                 " with a body that is not a service answer: " + Excerpt(response));
    }
    return ClientSideError(
        httpCode, "InvalidResponse", kErrorInvalidResponse,
        call.operation + ": the answer is not a JSON object: " + Excerpt(response));
  }
  // This comes before the status check, so a 400 with an error envelope reports the service's own
  // error and not a bare HttpFailure.
  if (std::optional<PlayFabError> error = EnvelopeError(envelope, status)) {
    return *std::move(error);
  }
  if (status != 200) {
    return ClientSideError(httpCode, "HttpFailure", kErrorHttpFailure,
                           call.operation + ": HTTP " + std::to_string(status) +
                               " without an error envelope: " + Excerpt(response));
  }
  const auto data = envelope.find("data");
  // A missing code reads as null, which differs from 200, so success has to be stated in the
  // envelope as well as in the status.
  if (data == envelope.end() || !data->is_object() || envelope.value("code", json()) != json(200)) {
    return ClientSideError(
        httpCode, "InvalidResponse", kErrorInvalidResponse,
        call.operation + ": the answer has no success envelope: " + Excerpt(response));
  }
  try {
    // The result is read before the ticket is taken, so a login whose data is malformed leaves the
    // ticket unset.
    Task answer = call.answer(*data);
    if (call.keepsTicket) {
      ticket = data->at("SessionTicket").get<std::string>();
    }
    return answer;
  } catch (const json::exception& e) {
    return ClientSideError(httpCode, "InvalidResponse", kErrorInvalidResponse,
                           call.operation + ": the answer's data is malformed: " + e.what());
  }
}

}  // namespace

HttpClientApi::HttpClientApi(engine::MainThreadQueue& queue, Options options)
    : queue_(queue),
      options_(std::move(options)),
      alive_(std::make_shared<std::atomic<bool>>(true)),
      transport_(options_.caFile, options_.timeout) {
  // Started in the body, once every member is built, because Work uses the mutex, the queue of
  // calls and the transport at once.
  worker_ = std::thread([this] { Work(); });
}

HttpClientApi::~HttpClientApi() {
  {
    // Setting the flag under the mutex keeps the worker from missing the wake-up between testing
    // its condition and going to sleep.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  // The condition variable wakes only an idle worker; one in the middle of a post is woken through
  // the transport, so join does not wait out the timeout.
  transport_.Wake();
  worker_.join();
  // Cleared after the join, when the worker can post no more, so it covers every answer still in
  // the queue.
  alive_->store(false);
}

bool HttpClientApi::IsClientLoggedIn() const {
  std::lock_guard lock(mutex_);
  return !sessionTicket_.empty();
}

void HttpClientApi::WaitUntilAnswered() {
  unanswered_.WaitUntilNone();
}

void HttpClientApi::Submit(std::unique_ptr<Call> call) {
  // Counted before the call is queued, since a quick worker could otherwise finish it before it
  // was counted.
  unanswered_.Begin();
  {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
  }
  wake_.notify_one();
}

void HttpClientApi::Work() {
  for (;;) {
    std::unique_ptr<Call> call;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_.load() || !calls_.empty(); });
      // Tested before the queue is touched, so stopping drops the waiting calls instead of sending
      // them.
      if (stopping_) {
        return;
      }
      call = std::move(calls_.front());
      calls_.pop_front();
    }
    // The mutex is free during the post, so callers can queue more calls meanwhile.
    Perform(*call);
    // Comes after Perform has posted the answer, so WaitUntilAnswered returns only once that
    // answer is in the main-thread queue.
    unanswered_.End();
  }
}

void HttpClientApi::Perform(Call& call) {
  std::string base = options_.baseUrl;
  // Drops trailing slashes so that the path added below does not begin with a double one.
  while (!base.empty() && base.back() == '/') {
    base.pop_back();
  }
  std::vector<std::string> headers = {"Content-Type: application/json", kSdkHeader};
  if (call.sendsTicket) {
    std::lock_guard lock(mutex_);
    if (!sessionTicket_.empty()) {
      headers.push_back("X-Authorization: " + sessionTicket_);
    }
  }
  HttpTransport::Response response = transport_.Post(
      base + "/Client/" + call.operation, call.body.dump(), headers, call.operation, stopping_);
  if (response.stopped) {
    return;  // the client is going: nobody is left to answer
  }
  std::variant<Task, PlayFabError> outcome;
  if (response.failure) {
    outcome = *std::move(response.failure);
  } else {
    std::string ticket;
    outcome = Judge(call, response.status, response.body, ticket);
    // Empty unless a login succeeded, so a failed login leaves the earlier ticket in use.
    if (!ticket.empty()) {
      std::lock_guard lock(mutex_);
      sessionTicket_ = std::move(ticket);
    }
  }
  Task answer;
  if (PlayFabError* error = std::get_if<PlayFabError>(&outcome)) {
    answer = [onError = std::move(call.onError), error = std::move(*error)] {
      if (onError) {
        onError(error);
      }
    };
  } else {
    answer = std::move(std::get<Task>(outcome));
  }
  // The task holds its own share of the flag, which can therefore be read after the client is
  // gone.
  queue_.Post([alive = alive_, answer = std::move(answer)] {
    if (alive->load()) {
      answer();
    }
  });
}

void HttpClientApi::Send(AnyClientCall call) {
  std::visit([this](auto& made) { Submit(MakeCall(std::move(made), options_.titleId)); }, call);
}

}  // namespace torchward
