#pragma once

#include <optional>
#include <string>
#include <vector>

#include "backend/backend_store.h"
#include "backend/client_api_types.h"
#include "engine/clock.h"

namespace torchward {

// The players' key-value data on the backend: additive writes within the key and size
// limits, a version that grows by one per accepted write, and reads that show another
// player only its public keys. BackendService owns it.
class BackendUserData {
 public:
  // Requires both to outlive this object.
  BackendUserData(BackendStore& store, const engine::Clock& clock);

  // What `reader` may see of `owner`'s data, limited to `keys` unless they are empty.
  GetUserDataResult Read(const std::string& reader, const BackendPlayer& owner,
                         const std::vector<std::string>& keys);
  // Refuses (BackendRefusal) a request outside the limits. Call inside a store transaction.
  UpdateUserDataResult Write(const std::string& owner, const UpdateUserDataRequest& request);

 private:
  BackendStore& store_;
  const engine::Clock& clock_;
};

}  // namespace torchward
