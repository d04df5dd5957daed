/*
 * Builds a title's starting configuration from its id alone, leaving the title data, outbox and
 * ticket lifetime at their member defaults for the caller to change.
 */
#include "backend/backend_config.h"

#include <sodium.h>

#include <utility>

namespace torchward {

BackendConfig BackendConfig::Default(std::string titleId) {
  BackendConfig config;
  config.TitleId = std::move(titleId);
  // The values are Initial, RechargeMax and RechargePeriod; a maximum of 0 means GM never
  // recharges.
  config.Currencies["GM"] = {0, 0, std::chrono::seconds(0)};
  config.Currencies["DV"] = {3, 3, std::chrono::hours(24)};
  config.Statistics["WeeklyCoins"] = {StatisticAggregation::kSum, StatisticReset::kWeek};
  config.Statistics["RecordCoins"] = {StatisticAggregation::kSum, StatisticReset::kNever};
  config.Statistics["RecordCoinsInMatch"] = {StatisticAggregation::kMax, StatisticReset::kNever};
  config.Statistics["RookieScore"] = {StatisticAggregation::kMax, StatisticReset::kNever};
  config.PasswordOpsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
  config.PasswordMemLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;
  return config;
}

}  // namespace torchward
