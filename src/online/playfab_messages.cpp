#include "online/playfab_messages.h"

#include "services/playfab_error.h"

namespace torchward {

std::optional<std::string> MessageForPlayer(const PlayFabError& error) {
  switch (error.ErrorCode) {
    case 1000:  // invalid parameters
    case 1002:  // account banned
    case 1003:  // invalid user name or password
    case 1004:  // invalid title id
    case 1007:  // invalid user name
    case 1009:  // user name not available
    case 1078:  // invalid account
    case 1303:
      return error.ErrorMessage;
    case 1001:
      return "Account not found";
    case 1006:
      return "Email not avaliable";
    case 1008:
      return "Invalid password";
    case 1058:
      return "Name not avaliable";
    default:
      return std::nullopt;
  }
}

}  // namespace torchward
