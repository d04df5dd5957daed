/*
 * Asks the owner's runtime for the game's client on each call and keeps no pointer to it, so
 * callers test for null each time.
 */
#include "online/backend_link.h"

#include "engine/component.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "services/client_api.h"

namespace torchward {

ClientApi* BackendLink::Api() const {
  return GetRuntime().Services().TryGet<ClientApi>();
}

ClientApi* BackendLink::ApiTo(const std::string& purpose) const {
  ClientApi* api = Api();
  if (api == nullptr) {
    engine::Log::Error("No game service to " + purpose);
  }
  return api;
}

bool BackendLink::IsClientLoggedIn() const {
  const ClientApi* api = Api();
  // The null test comes first, so a game without a client reads as signed out.
  return api != nullptr && api->IsClientLoggedIn();
}

bool BackendLink::MenuIsOpen() const {
  return GetRuntime().Scenes().ActiveName() == "Menu";
}

engine::Runtime& BackendLink::GetRuntime() const {
  return owner_.GetRuntime();
}

}  // namespace torchward
