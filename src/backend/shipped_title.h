#pragma once

#include <filesystem>
#include <string>

#include "backend/backend_config.h"

namespace torchward {

// The title as the game ships it: the defaults, plus the version the game checks and the
// message for a player whose game is out of date. Recovery mails go to the folder "outbox" in
// `dataDirectory`. The game's embedded backend and a server without a config file both use it.
BackendConfig ShippedTitleConfig(std::string titleId, const std::filesystem::path& dataDirectory);

}  // namespace torchward
