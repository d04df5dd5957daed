#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "backend/playfab_error.h"

namespace torchward {

// The backend's error codes, named as the Client API names them.
namespace backend_error {
inline constexpr int kInvalidParams = 1000;
inline constexpr int kAccountNotFound = 1001;
inline constexpr int kInvalidUsernameOrPassword = 1003;
inline constexpr int kInvalidTitleId = 1004;
inline constexpr int kInvalidEmailAddress = 1005;
inline constexpr int kEmailAddressNotAvailable = 1006;
inline constexpr int kInvalidUsername = 1007;
inline constexpr int kInvalidPassword = 1008;
inline constexpr int kUsernameNotAvailable = 1009;
inline constexpr int kAccountAlreadyLinked = 1011;
inline constexpr int kInvalidVirtualCurrency = 1051;
inline constexpr int kNameNotAvailable = 1058;
inline constexpr int kInsufficientFunds = 1059;
inline constexpr int kNotAuthenticated = 1074;
inline constexpr int kInvalidSessionTicket = 1100;
inline constexpr int kInternalServerError = 1110;
inline constexpr int kServiceUnavailable = 1123;
inline constexpr int kInvalidContentType = 1144;
inline constexpr int kDataLengthExceeded = 1146;
inline constexpr int kTooManyKeys = 1147;
inline constexpr int kAPIClientRequestRateLimitExceeded = 1199;
inline constexpr int kStatisticValueAggregationOverflow = 1308;
}  // namespace backend_error

// The error the caller is told for `code`, with its name and HTTP status filled in.
PlayFabError MakeBackendError(int code, std::string message);

// Thrown inside a store transaction to refuse a request and undo what it changed.
class BackendRefusal : public std::runtime_error {
 public:
  explicit BackendRefusal(PlayFabError error)
      : std::runtime_error(error.GenerateErrorReport()), error_(std::move(error)) {}
  const PlayFabError& Error() const { return error_; }

 private:
  PlayFabError error_;
};

// Lengths of names count Unicode characters, not bytes.
std::size_t CountCharacters(std::string_view utf8);
// 3-20 letters, digits, '_', '-' or '.'.
bool IsValidUsername(std::string_view username);
bool IsValidPassword(std::string_view password);
// One '@' with something before it and a dotted domain after it, no spaces.
bool IsValidEmail(std::string_view email);

}  // namespace torchward
