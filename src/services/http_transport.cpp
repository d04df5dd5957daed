/*
 * Sends one HTTP POST at a time through libcurl and returns either the answer or a failure. Post
 * sets the options on the one easy handle, RunTransfer drives it through the multi handle, and
 * TransportError turns a curl code into a PlayFabError. Both handles live as long as the object,
 * which lets a later post reuse an open connection. To cut a post short, set its stop flag first
 * and then call Wake; waking alone only makes the loop look at the flag again.
 */
#include "services/http_transport.h"

#include <curl/curl.h>

#include <cstddef>
#include <utility>

namespace torchward {
namespace {

// Curl may deliver the body in several pieces, so each is appended. Returning anything but the
// byte count would make curl fail the transfer.
std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* body) {
  static_cast<std::string*>(body)->append(data, size * count);
  return size * count;
}

PlayFabError TransportError(CURLcode code, const std::string& operation, const char* detail) {
  std::string message = operation + ": " + curl_easy_strerror(code);
  if (detail[0] != '\0') {
    message += std::string(" (") + detail + ")";
  }
  if (code == CURLE_OPERATION_TIMEDOUT) {
    return {0, "TimedOut", kErrorTimedOut, std::move(message)};
  }
  return {0, "ConnectionFailed", kErrorConnectionFailed, std::move(message)};
}

// Runs one transfer to its end, or until `stopping` is set (the multi handle is woken then).
// Returns false when it was stopped.
bool RunTransfer(CURLM* multi, CURL* curl, const std::atomic<bool>& stopping, CURLcode& result) {
  curl_multi_add_handle(multi, curl);
  int running = 1;
  // Stays in place if the loop breaks before a done message arrives, so a failing multi handle is
  // not mistaken for a success with an empty body.
  result = CURLE_FAILED_INIT;
  while (!stopping) {
    if (curl_multi_perform(multi, &running) != CURLM_OK) {
      break;
    }
    int left = 0;
    while (const CURLMsg* message = curl_multi_info_read(multi, &left)) {
      if (message->msg == CURLMSG_DONE) {
        result = message->data.result;
      }
    }
    if (running == 0) {
      break;
    }
    // Sleeps for at most a second, less when the socket has work or Wake is called.
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  // The handle must leave the multi handle on every path, or the next post could not add it again;
  // for a stopped transfer this also abandons it.
  curl_multi_remove_handle(multi, curl);
  // The flag is read once more, so a transfer that finished just as it was set still counts as
  // stopped.
  return !stopping;
}

}  // namespace

HttpTransport::HttpTransport(std::string caFile, std::chrono::milliseconds timeout)
    : caFile_(std::move(caFile)), timeout_(timeout) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  easy_ = curl_easy_init();
  multi_ = curl_multi_init();
}

HttpTransport::~HttpTransport() {
  curl_easy_cleanup(static_cast<CURL*>(easy_));
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
  curl_global_cleanup();
}

void HttpTransport::Wake() {
  if (multi_ != nullptr) {
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
  }
}

HttpTransport::Response HttpTransport::Post(const std::string& url, const std::string& body,
                                            const std::vector<std::string>& headers,
                                            const std::string& operation,
                                            const std::atomic<bool>& stopping) {
  Response response;
  auto* curl = static_cast<CURL*>(easy_);
  if (curl == nullptr || multi_ == nullptr) {
    response.failure = PlayFabError{0, "ConnectionFailed", kErrorConnectionFailed,
                                    operation + ": could not start the HTTP client"};
    return response;
  }
  curl_slist* headerList = nullptr;
  for (const std::string& header : headers) {
    headerList = curl_slist_append(headerList, header.c_str());
  }
  char detail[CURL_ERROR_SIZE] = {};
  curl_easy_reset(curl);  // the connection stays open in the multi handle
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_POST, 1L);
  // Curl keeps this pointer without copying, so `body` must stay unchanged until RunTransfer
  // returns.
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &AppendBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout_.count()));
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!caFile_.empty()) {
    curl_easy_setopt(curl, CURLOPT_CAINFO, caFile_.c_str());
  }
  CURLcode code = CURLE_OK;
  response.stopped = !RunTransfer(static_cast<CURLM*>(multi_), curl, stopping, code);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
  // `detail` dies with this call while the easy handle lives on, so the handle must let go of it.
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
  curl_slist_free_all(headerList);
  // Only transport failures are set here: a 500 answer completes with CURLE_OK, leaving `failure`
  // empty and the code in `status`.
  if (!response.stopped && code != CURLE_OK) {
    response.failure = TransportError(code, operation, detail);
  }
  return response;
}

}  // namespace torchward
