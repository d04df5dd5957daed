#pragma once

#include <cstdint>
#include <filesystem>

namespace torchward {

// The local profile's revision, counted up at every save and kept beside the profile in
// "<dataDirectory>/profile-revision" (the profile file's own format has no room for it). A
// missing file is revision 0; a damaged one too, with a warning in the log.
std::int64_t LoadProfileRevision(const std::filesystem::path& dataDirectory);
// Writes it atomically; a failure is logged and the game goes on.
void StoreProfileRevision(const std::filesystem::path& dataDirectory, std::int64_t revision);

}  // namespace torchward
