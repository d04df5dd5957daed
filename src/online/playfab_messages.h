#pragma once

#include <optional>
#include <string>

namespace torchward {

struct PlayFabError;

// What the menu's pop-up tells the player of a failed backend call, by its error code, in
// `language`; none for most codes.
std::optional<std::string> MessageForPlayer(const PlayFabError& error, int language);

// What the display-name panel tells the player of a refused name, in `language`. The Spanish
// game never shows the backend's English: a code it has no words for reads as a plain refusal.
std::string NameRefusalForPlayer(const PlayFabError& error, int language);

}  // namespace torchward
