#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "backend/backend_config.h"
#include "backend/backend_store.h"
#include "backend/client_api_types.h"
#include "engine/clock.h"

namespace torchward {

// The backend's statistics: each post folds into the player's value by the statistic's
// aggregation, a statistic with a reset period starts a new, empty version when its period
// is over, and boards are read around a player or from a position. BackendService owns it.
class BackendStatistics {
 public:
  // Requires all three to outlive this object.
  BackendStatistics(BackendStore& store, const BackendConfig& config, const engine::Clock& clock);

  // Folds every update into the player's values; a Sum past int32 throws BackendRefusal.
  // Call inside a store transaction so that a refused post changes nothing.
  void Post(const std::string& playFabId, const std::vector<StatisticUpdate>& updates);

  // Up to `count` rows centred on where the player ranks (or would rank with a first value).
  GetLeaderboardResult Around(const std::string& playFabId, const std::string& name, int count);
  GetLeaderboardResult FromPosition(const std::string& name, std::int64_t start, int count);

  // The start of the period that `moment` falls in (Monday 00:00 UTC for weeks).
  static std::chrono::sys_seconds PeriodStart(StatisticReset reset,
                                              std::chrono::sys_seconds moment);
  static std::chrono::sys_seconds NextPeriodStart(StatisticReset reset,
                                                  std::chrono::sys_seconds periodStart);

 private:
  BackendStatisticConfig ConfigOf(const std::string& name) const;
  // The statistic's current version, after any reset that is due; for one never posted, a
  // version 0 made when `create` (else only told, for a configured statistic), none otherwise.
  std::optional<BackendStatisticDefinition> Current(const std::string& name, bool create);
  GetLeaderboardResult Board(const std::string& name, const BackendStatisticDefinition& definition);

  BackendStore& store_;
  const BackendConfig& config_;
  const engine::Clock& clock_;
};

}  // namespace torchward
