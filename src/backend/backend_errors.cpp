/*
 * Turns a numeric error code into the complete error a caller receives, and checks the form of
 * usernames, passwords and email addresses. The status and the name are both derived from the
 * code, so callers supply only the code and a message. The checks hold no state and answer yes or
 * no, leaving the choice of error to whoever calls them.
 */
#include "backend/backend_errors.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace torchward {

namespace {

const char* ErrorName(int code) {
  using namespace backend_error;
  switch (code) {
    case kInvalidParams:
      return "InvalidParams";
    case kAccountNotFound:
      return "AccountNotFound";
    case kInvalidUsernameOrPassword:
      return "InvalidUsernameOrPassword";
    case kInvalidTitleId:
      return "InvalidTitleId";
    case kInvalidEmailAddress:
      return "InvalidEmailAddress";
    case kEmailAddressNotAvailable:
      return "EmailAddressNotAvailable";
    case kInvalidUsername:
      return "InvalidUsername";
    case kInvalidPassword:
      return "InvalidPassword";
    case kUsernameNotAvailable:
      return "UsernameNotAvailable";
    case kAccountAlreadyLinked:
      return "AccountAlreadyLinked";
    case kInvalidVirtualCurrency:
      return "InvalidVirtualCurrency";
    case kNameNotAvailable:
      return "NameNotAvailable";
    case kInsufficientFunds:
      return "InsufficientFunds";
    case kNotAuthenticated:
      return "NotAuthenticated";
    case kInvalidSessionTicket:
      return "InvalidSessionTicket";
    case kInternalServerError:
      return "InternalServerError";
    case kServiceUnavailable:
      return "ServiceUnavailable";
    case kInvalidContentType:
      return "InvalidContentType";
    case kDataLengthExceeded:
      return "DataLengthExceeded";
    case kTooManyKeys:
      return "TooManyKeys";
    case kAPIClientRequestRateLimitExceeded:
      return "APIClientRequestRateLimitExceeded";
    case kStatisticValueAggregationOverflow:
      return "StatisticValueAggregationOverflow";
    default:
      return "Unknown";
  }
}

// A code not singled out here is answered as 400, so a new code that is not the request's fault
// needs a branch here as well as a name in ErrorName.
int HttpStatus(int code) {
  using namespace backend_error;
  if (code == kNotAuthenticated || code == kInvalidSessionTicket) {
    return 401;
  }
  if (code == kAPIClientRequestRateLimitExceeded) {
    return 429;
  }
  if (code == kServiceUnavailable) {
    return 503;
  }
  return code == kInternalServerError ? 500 : 400;
}

}  // namespace

PlayFabError MakeBackendError(int code, std::string message) {
  return {HttpStatus(code), ErrorName(code), code, std::move(message)};
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx). "é" is C3 A9: C3 counts and
// A9 does not, giving 1. Malformed text is counted the same way, not rejected.
std::size_t CountCharacters(std::string_view utf8) {
  return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

bool IsValidUsername(std::string_view username) {
  return username.size() >= 3 && username.size() <= 20 &&
         std::all_of(username.begin(), username.end(), [](char c) {
           // The cast matters: passing a negative char to isalnum is undefined.
           return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
         });
}

bool IsValidPassword(std::string_view password) {
  // Six "é" take 12 bytes but count as 6, just long enough.
  const std::size_t length = CountCharacters(password);
  return length >= 6 && length <= 100;
}

bool IsValidEmail(std::string_view email) {
  const std::size_t at = email.find('@');
  if (at == 0 || at == std::string_view::npos ||
      email.find('@', at + 1) != std::string_view::npos || email.size() > 254) {
    return false;
  }
  const std::string_view domain = email.substr(at + 1);
  const std::size_t dot = domain.find('.');
  const bool spaced = std::any_of(email.begin(), email.end(), [](char c) {
    return std::isspace(static_cast<unsigned char>(c)) ||
           std::iscntrl(static_cast<unsigned char>(c));
  });
  return !spaced && dot != std::string_view::npos && dot > 0 && domain.back() != '.';
}

}  // namespace torchward
