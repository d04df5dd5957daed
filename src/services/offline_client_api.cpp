/*
 * Answers each client call by moving out its error callback, whatever the call's type, and
 * queueing it to run later with a fixed 401 error.
 */
#include "services/offline_client_api.h"

#include <utility>

namespace torchward {

PlayFabError OfflineClientApi::NotSignedIn() {
  return {401, "NotAuthenticated", kErrorNotSignedIn, "Not signed in to the game service"};
}

void OfflineClientApi::Send(AnyClientCall call) {
  ErrorCallback onError = std::visit([](auto& each) { return std::move(each.onError); }, call);
  queue_.Post([onError = std::move(onError)] {
    if (onError) {
      onError(NotSignedIn());
    }
  });
}

}  // namespace torchward
