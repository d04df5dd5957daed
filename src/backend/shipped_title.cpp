/*
 * Builds the stock configuration by laying a game version, an update message and an outbox path
 * over the defaults for the given title id.
 */
#include "backend/shipped_title.h"

#include <utility>

namespace torchward {

namespace {

constexpr const char* kGameVersion = "1.0";
constexpr const char* kUpdateMessage =
    "A new version of Torchward is out. Please update the game to keep playing.";
constexpr const char* kOutboxFolderName = "outbox";

}  // namespace

BackendConfig ShippedTitleConfig(std::string titleId, const std::filesystem::path& dataDirectory) {
  BackendConfig config = BackendConfig::Default(std::move(titleId));
  config.TitleData["VersionAnd"] = kGameVersion;
  config.TitleData["Problem"] = kUpdateMessage;
  // Only the path is formed here; the folder itself is not created.
  config.Outbox = dataDirectory / kOutboxFolderName;
  return config;
}

}  // namespace torchward
