/*
 * Builds a failed call's log text, such as "NotAuthenticated (1074): message"; the message part is
 * left out when empty.
 */
#include "backend/playfab_error.h"

namespace torchward {

std::string PlayFabError::GenerateErrorReport() const {
  std::string report = Error.empty() ? std::string("Unknown error") : Error;
  report += " (" + std::to_string(ErrorCode) + ")";
  if (!ErrorMessage.empty()) {
    report += ": " + ErrorMessage;
  }
  return report;
}

}  // namespace torchward
