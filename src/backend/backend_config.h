#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace torchward {

enum class StatisticAggregation { kLast, kMin, kMax, kSum };
enum class StatisticReset { kNever, kHour, kDay, kWeek, kMonth };

struct BackendStatisticConfig {
  StatisticAggregation Aggregation = StatisticAggregation::kLast;
  StatisticReset Reset = StatisticReset::kNever;
};

struct BackendCurrencyConfig {
  std::int32_t Initial = 0;
  // A recharging currency goes back to RechargeMax once RechargePeriod has passed since it
  // dropped below it. A RechargeMax of 0 never recharges.
  std::int32_t RechargeMax = 0;
  std::chrono::seconds RechargePeriod{0};
};

// What a backend title is made of: its id, its title data, its currencies and statistics,
// and how the service keeps accounts. The server reads it from its config file; the embedded
// backend and tests build it in code.
struct BackendConfig {
  std::string TitleId;
  std::map<std::string, std::string> TitleData;
  std::map<std::string, BackendCurrencyConfig> Currencies;
  // Statistics not listed are made on their first post with Last and no reset.
  std::map<std::string, BackendStatisticConfig> Statistics;
  std::chrono::seconds TicketLifetime{std::chrono::hours(24)};
  // Argon2id cost; tests lower it to the library's minimum.
  unsigned long long PasswordOpsLimit = 0;
  std::size_t PasswordMemLimit = 0;
  // Where recovery mails are written, one file each.
  std::filesystem::path Outbox;

  // Gems from 0, daily videos 3 refilled every 24 hours, the four game statistics,
  // interactive Argon2id cost.
  static BackendConfig Default(std::string titleId);
};

}  // namespace torchward
