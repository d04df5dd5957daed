#pragma once

#include "engine/main_thread_queue.h"
#include "services/client_api.h"

namespace torchward {

// The backend when there is none: never signed in, and every call answers, on the next
// frame, with a not-signed-in error.
class OfflineClientApi final : public ClientApi {
 public:
  // The queue is held by reference and not owned, so it must outlive this object's last call.
  explicit OfflineClientApi(engine::MainThreadQueue& queue) : queue_(queue) {}

  bool IsClientLoggedIn() const override { return false; }

  // Static, so the queued task can build the error without an instance.
  static PlayFabError NotSignedIn();

 protected:
  void Send(AnyClientCall call) override;

 private:
  engine::MainThreadQueue& queue_;
};

}  // namespace torchward
