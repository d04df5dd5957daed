#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace torchward {

// Moves a file of the run keeper or the run history that cannot be read out of the way, as
// "<file>.damaged-<UTC time>", and warns with the reason: the game starts afresh without it
// (the player may lose a run, never the profile) while its bytes stay for a look. Returns the
// new name; none, with an error in the log, when the file could not be moved.
std::optional<std::filesystem::path> SetDamagedFileAside(const std::filesystem::path& file,
                                                         const std::string& reason);

// The device clock's current moment in UTC, in ISO 8601 ("2025-03-14T12:00:00Z").
std::string UtcIsoNow();

}  // namespace torchward
