#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace torchward {

// One run that ended.
struct FinishedRun {
  std::string hero;
  std::int32_t coins = 0;
  std::int32_t turns = 0;
  std::int32_t tier = 0;
  // The enemy's name, "Spikes", or "gave up".
  std::string killedBy;
  // When it ended: UTC, ISO 8601.
  std::string date;
  bool operator==(const FinishedRun&) const = default;
};

// The player's record of finished runs, "history.json" in the data directory: the last 50
// runs, newest first, and each hero's best run ever (the most coins; of equals, the first).
// The run screen's keeper records each run as it ends; the menu's history panel shows them.
// Every save is atomic; a file that does not read is set aside with a warning and the history
// starts again empty.
class RunHistory {
 public:
  static constexpr std::size_t kKeptRuns = 50;

  // The history of the current data directory, read at once.
  RunHistory();
  explicit RunHistory(std::filesystem::path file);

  // Newest first.
  const std::vector<FinishedRun>& Runs() const { return runs_; }
  // One per hero, in the order the heroes first set a best.
  const std::vector<FinishedRun>& BestRuns() const { return best_; }

  // Adds the run, forgets the oldest beyond kKeptRuns and saves. False, with the reason in the
  // log, when the file could not be written (the run is still in this history).
  bool Record(FinishedRun run);

  static std::string ToJson(const std::vector<FinishedRun>& runs,
                            const std::vector<FinishedRun>& best);

 private:
  void Load();

  std::filesystem::path file_;
  std::vector<FinishedRun> runs_;
  std::vector<FinishedRun> best_;
};

}  // namespace torchward
