#pragma once

#include <string>

namespace torchward {

// A failed backend call: the service's error code, the text for the player, and a report
// for the log.
struct PlayFabError {
  int HttpCode = 0;
  std::string Error;  // the code's name, e.g. "NotAuthenticated"
  int ErrorCode = 0;  // e.g. 1074
  std::string ErrorMessage;

  std::string GenerateErrorReport() const;
};

// Codes the game makes up itself for failures that never reached the service.
inline constexpr int kErrorNotSignedIn = 1074;  // NotAuthenticated

}  // namespace torchward
