/*
 * Finds the current runtime's listeners; callers must expect null without a runtime or a provided
 * ProfileEvents.
 */
#include "profile/profile_events.h"

#include "engine/runtime.h"

namespace torchward {

ProfileEvents* CurrentProfileEvents() {
  engine::Runtime* runtime = engine::Runtime::TryCurrent();
  return runtime != nullptr ? runtime->Services().TryGet<ProfileEvents>() : nullptr;
}

}  // namespace torchward
