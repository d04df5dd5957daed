/*
 * Keeps the players' currency balances and refills those that recharge. No timer runs: Inventory
 * and Change both go through Recharged, which creates a missing balance, starts a recharge or
 * completes a due one, and stores the outcome before the balance is used. A recharge is held as
 * its start time alone, and its end is worked out from the configured period.
 */
#include "backend/backend_wallet.h"

#include <limits>

#include "backend/backend_errors.h"

namespace torchward {

BackendWallet::BackendWallet(BackendStore& store, const BackendConfig& config,
                             const engine::Clock& clock)
    : store_(store), config_(config), clock_(clock) {}

bool BackendWallet::Knows(const std::string& code) const {
  return config_.Currencies.contains(code);
}

// The code must be a configured one, which Knows tells; for another, at() throws
// std::out_of_range.
BackendCurrency BackendWallet::Recharged(const std::string& playFabId, const std::string& code) {
  const BackendCurrencyConfig& currency = config_.Currencies.at(code);
  auto stored = store_.Currency(playFabId, code);
  if (!stored) {
    stored = BackendCurrency{currency.Initial, std::nullopt};
    store_.SetCurrency(playFabId, code, *stored);
  }
  const bool recharges = currency.RechargeMax > 0;
  // Catches a balance that is below the maximum with no recharge running, such as an initial
  // amount set lower than the maximum.
  if (recharges && stored->Balance < currency.RechargeMax && !stored->RechargeStarted) {
    stored->RechargeStarted = clock_.Now();
    store_.SetCurrency(playFabId, code, *stored);
  }
  if (recharges && stored->RechargeStarted &&
      clock_.Now() >= *stored->RechargeStarted + currency.RechargePeriod) {
    // One full period fills the balance in a single step, not bit by bit: with a maximum of 10, a
    // balance of 3 becomes 10. Taking the larger value keeps a balance that is already above the
    // maximum.
    stored->Balance = std::max(stored->Balance, currency.RechargeMax);
    stored->RechargeStarted.reset();
    store_.SetCurrency(playFabId, code, *stored);
  }
  return *stored;
}

GetUserInventoryResult BackendWallet::Inventory(const std::string& playFabId) {
  GetUserInventoryResult result;
  for (const auto& [code, currency] : config_.Currencies) {
    const BackendCurrency balance = Recharged(playFabId, code);
    result.VirtualCurrency[code] = balance.Balance;
    if (currency.RechargeMax > 0) {
      VirtualCurrencyRechargeTime& recharge = result.VirtualCurrencyRechargeTimes[code];
      recharge.RechargeMax = currency.RechargeMax;
      // A full balance reports the present moment as its recharge time; a running recharge
      // replaces it below.
      recharge.RechargeTime = clock_.Now();
      if (balance.RechargeStarted) {
        recharge.RechargeTime = *balance.RechargeStarted + currency.RechargePeriod;
        recharge.SecondsToRecharge =
            static_cast<std::int32_t>((recharge.RechargeTime - clock_.Now()).count());
      }
    }
  }
  return result;
}

ModifyUserVirtualCurrencyResult BackendWallet::Change(const std::string& playFabId,
                                                      const std::string& code,
                                                      std::int32_t change) {
  // A due refill lands before the change: with 3 stored, a maximum of 10 and the period over,
  // spending 4 leaves 6.
  BackendCurrency balance = Recharged(playFabId, code);
  // Widened before adding, so that a result outside int32 can be seen and refused instead of
  // overflowing.
  const std::int64_t next = std::int64_t{balance.Balance} + change;
  // A balance may go below zero: the game checks prices itself before it spends.
  if (next > std::numeric_limits<std::int32_t>::max() ||
      next < std::numeric_limits<std::int32_t>::min()) {
    throw BackendRefusal(MakeBackendError(backend_error::kInvalidParams,
                                          "The balance of " + code + " is out of range"));
  }
  balance.Balance = static_cast<std::int32_t>(next);
  const BackendCurrencyConfig& currency = config_.Currencies.at(code);
  // The recharge runs from the first drop below the maximum, and later spending does not restart
  // it: with a maximum of 10, going from 10 to 8 starts it, and going on to 5 keeps that start.
  if (currency.RechargeMax > 0 && balance.Balance < currency.RechargeMax &&
      !balance.RechargeStarted) {
    balance.RechargeStarted = clock_.Now();
  } else if (balance.Balance >= currency.RechargeMax) {
    balance.RechargeStarted.reset();
  }
  store_.SetCurrency(playFabId, code, balance);
  return {playFabId, code, change, balance.Balance};
}

}  // namespace torchward
