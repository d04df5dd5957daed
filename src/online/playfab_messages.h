#pragma once

#include <optional>
#include <string>

namespace torchward {

struct PlayFabError;

// What the player is told of a failed backend call, by its error code; none for most codes.
std::optional<std::string> MessageForPlayer(const PlayFabError& error);

}  // namespace torchward
