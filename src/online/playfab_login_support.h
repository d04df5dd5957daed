#pragma once

#include "backend/playfab_error.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "online/pending_backend_calls.h"
#include "online/playfab_login.h"
#include "profile/user_settings_repository.h"

// What the parts of PlayFabLogin share.
namespace torchward::playfab_login_support {

// The answers may come after the screen changed: each reaches the instance of the screen
// open then.
inline void OnError(const PlayFabError& error) {
  PlayFabLogin::Instance().OnPlayFabError(error);
}

inline void LogReport(const PlayFabError& error) {
  engine::Log::Error(error.GenerateErrorReport());
}

inline UserSettingsRepository& Profile() {
  return UserSettingsRepository::Instance();
}

// The calls kept for a later sign-in.
inline PendingBackendCalls Owed() {
  return PendingBackendCalls(engine::Paths::DataDirectory());
}

}  // namespace torchward::playfab_login_support
