#pragma once

#include <chrono>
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

// How many transactions a second a bare program commits to a scratch SQLite file in `folder`,
// one after another, each changing one row, in WAL with synchronous=FULL as the server's store
// is: the most committed writes one SQLite writer can reach on this disk without sharing a
// commit. The file is removed after. Throws std::runtime_error when it cannot be written.
double ProbeSqliteCommits(const std::filesystem::path& folder,
                          std::chrono::milliseconds duration = std::chrono::milliseconds(1000));

}  // namespace torchward::bench
