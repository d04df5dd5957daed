#pragma once

#include <filesystem>

namespace torchward::bench {

// How long the disk takes to make a small write durable, the floor of every committed update.
struct SyncLatency {
  double P50Ms = 0;
  double P99Ms = 0;
};

// Times `count` overwrites of one 4 KiB block of a scratch file in `folder`, each followed by
// fdatasync, as a commit's journal write is; the file is removed after. Throws
// std::system_error when the file cannot be written.
SyncLatency ProbeSync(const std::filesystem::path& folder, int count = 200);

}  // namespace torchward::bench
