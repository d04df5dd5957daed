// libcurl's functions that the game calls, standing in for the library's own: the library
// (and the TLS, Kerberos and LDAP libraries it brings) is opened when the first of them is
// called, when the game first talks to a backend server, instead of at the program's start.
// The game links these with --as-needed, so libcurl is not among the libraries it loads at
// start. Without the library the HTTP client cannot start and says so on each call. A libcurl
// function used without a stand-in here makes the game load libcurl at start again, which the
// start-up libraries test notices.
#define CURL_DISABLE_TYPECHECK  // these are the functions the type-checking macros would wrap
#include <curl/curl.h>

#include <cstdarg>

// The last named parameter of curl_easy_setopt and curl_easy_getinfo is an enum, which clang
// warns va_start about; libcurl's own definitions of the two take their arguments the same way.
#ifdef __clang__
#pragma clang diagnostic ignored "-Wvarargs"
#endif

#include "engine/lazy_library.h"

namespace {

using torchward::engine::RealFunction;

constexpr char kCurl[] = "libcurl.so.4";

}  // namespace

CURLcode curl_global_init(long flags) {
  auto* real = RealFunction<&curl_global_init, kCurl>("curl_global_init");
  return real ? real(flags) : CURLE_FAILED_INIT;
}

void curl_global_cleanup() {
  if (auto* real = RealFunction<&curl_global_cleanup, kCurl>("curl_global_cleanup")) {
    real();
  }
}

CURL* curl_easy_init() {
  auto* real = RealFunction<&curl_easy_init, kCurl>("curl_easy_init");
  return real ? real() : nullptr;
}

void curl_easy_cleanup(CURL* curl) {
  if (auto* real = RealFunction<&curl_easy_cleanup, kCurl>("curl_easy_cleanup")) {
    real(curl);
  }
}

void curl_easy_reset(CURL* curl) {
  if (auto* real = RealFunction<&curl_easy_reset, kCurl>("curl_easy_reset")) {
    real(curl);
  }
}

// An option's number says the type of its one argument: a long, a curl_off_t, a pointer to a
// function, or a pointer to data (or to a blob).
CURLcode curl_easy_setopt(CURL* curl, CURLoption option, ...) {
  auto* real = RealFunction<&curl_easy_setopt, kCurl>("curl_easy_setopt");
  if (real == nullptr) {
    return CURLE_FAILED_INIT;
  }
  std::va_list arguments;
  va_start(arguments, option);
  CURLcode result = CURLE_OK;
  // On 64-bit Linux a curl_off_t is a long, which makes two of the branches alike.
  if (option < CURLOPTTYPE_OBJECTPOINT) {  // NOLINT(bugprone-branch-clone)
    result = real(curl, option, va_arg(arguments, long));
  } else if (option >= CURLOPTTYPE_OFF_T && option < CURLOPTTYPE_BLOB) {
    result = real(curl, option, va_arg(arguments, curl_off_t));
  } else if (option >= CURLOPTTYPE_FUNCTIONPOINT && option < CURLOPTTYPE_OFF_T) {
    using AnyFunction = void (*)();
    result = real(curl, option, va_arg(arguments, AnyFunction));
  } else {
    result = real(curl, option, va_arg(arguments, void*));
  }
  va_end(arguments);
  return result;
}

// Every piece of information is written through the one pointer passed.
CURLcode curl_easy_getinfo(CURL* curl, CURLINFO info, ...) {
  auto* real = RealFunction<&curl_easy_getinfo, kCurl>("curl_easy_getinfo");
  if (real == nullptr) {
    return CURLE_FAILED_INIT;
  }
  std::va_list arguments;
  va_start(arguments, info);
  void* where = va_arg(arguments, void*);
  va_end(arguments);
  return real(curl, info, where);
}

const char* curl_easy_strerror(CURLcode code) {
  auto* real = RealFunction<&curl_easy_strerror, kCurl>("curl_easy_strerror");
  return real ? real(code) : "libcurl could not be loaded";
}

curl_slist* curl_slist_append(curl_slist* list, const char* text) {
  auto* real = RealFunction<&curl_slist_append, kCurl>("curl_slist_append");
  return real ? real(list, text) : list;
}

void curl_slist_free_all(curl_slist* list) {
  if (auto* real = RealFunction<&curl_slist_free_all, kCurl>("curl_slist_free_all")) {
    real(list);
  }
}

CURLM* curl_multi_init() {
  auto* real = RealFunction<&curl_multi_init, kCurl>("curl_multi_init");
  return real ? real() : nullptr;
}

CURLMcode curl_multi_cleanup(CURLM* multi) {
  auto* real = RealFunction<&curl_multi_cleanup, kCurl>("curl_multi_cleanup");
  return real ? real(multi) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_add_handle(CURLM* multi, CURL* curl) {
  auto* real = RealFunction<&curl_multi_add_handle, kCurl>("curl_multi_add_handle");
  return real ? real(multi, curl) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* curl) {
  auto* real = RealFunction<&curl_multi_remove_handle, kCurl>("curl_multi_remove_handle");
  return real ? real(multi, curl) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_perform(CURLM* multi, int* running) {
  auto* real = RealFunction<&curl_multi_perform, kCurl>("curl_multi_perform");
  return real ? real(multi, running) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_poll(CURLM* multi, curl_waitfd extra[], unsigned int extraCount, int timeoutMs,
                          int* ready) {
  auto* real = RealFunction<&curl_multi_poll, kCurl>("curl_multi_poll");
  return real ? real(multi, extra, extraCount, timeoutMs, ready) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_wakeup(CURLM* multi) {
  auto* real = RealFunction<&curl_multi_wakeup, kCurl>("curl_multi_wakeup");
  return real ? real(multi) : CURLM_BAD_HANDLE;
}

CURLMsg* curl_multi_info_read(CURLM* multi, int* left) {
  auto* real = RealFunction<&curl_multi_info_read, kCurl>("curl_multi_info_read");
  return real ? real(multi, left) : nullptr;
}
