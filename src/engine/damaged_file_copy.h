#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace torchward::engine {

// A file that exists but cannot be read as what it should be is never lost: before anything
// may replace it, its bytes get a second name, "<path>.damaged-<UTC time>" ("-2", "-3", ...
// after it when that name is taken), for the player or a bug report. The file itself stays
// where it is. A hard link keeps the very bytes with no moment in which neither name holds
// them; where links are not allowed, `bytes` (when known) are written there atomically.
// Returns the new name; none when neither worked, with the reason in `whyNot`.
std::optional<std::filesystem::path> KeepDamagedCopy(const std::filesystem::path& path,
                                                     const std::optional<std::string>& bytes,
                                                     std::string& whyNot);

// The name a damaged copy of `path` made now gets: the first of those names not taken.
std::filesystem::path FreeDamagedCopyName(const std::filesystem::path& path);

}  // namespace torchward::engine
