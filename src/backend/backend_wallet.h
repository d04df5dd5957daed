#pragma once

#include <cstdint>
#include <string>

#include "backend/backend_config.h"
#include "backend/backend_store.h"
#include "backend/client_api_types.h"
#include "engine/clock.h"

namespace torchward {

// The backend's virtual currencies of one title: opening balances, moves that never take a
// balance below zero or past int32, and the recharge that refills a currency (the daily
// videos) to its maximum once its period has passed. BackendService owns it.
class BackendWallet {
 public:
  // Requires all three to outlive this object.
  BackendWallet(BackendStore& store, const BackendConfig& config, const engine::Clock& clock);

  bool Knows(const std::string& code) const;
  GetUserInventoryResult Inventory(const std::string& playFabId);
  // Moves the balance by `change`; refuses (BackendRefusal) a balance below 0 or past int32.
  // Precondition: Knows(code).
  ModifyUserVirtualCurrencyResult Change(const std::string& playFabId, const std::string& code,
                                         std::int32_t change);

 private:
  // The stored balance with any recharge that is due applied (and stored).
  BackendCurrency Recharged(const std::string& playFabId, const std::string& code);

  BackendStore& store_;
  const BackendConfig& config_;
  const engine::Clock& clock_;
};

}  // namespace torchward
