#include "online/profile_reconciliation.h"

#include <charconv>

#include "services/client_api.h"

namespace torchward {

std::optional<std::int64_t> ParseRevision(const std::string& text) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end || value < 0) {
    return std::nullopt;
  }
  return value;
}

ProfileSyncDecision ReconcileProfile(const std::map<std::string, UserDataRecord>& remote,
                                     const ProfileRevision& local, const std::string& account) {
  if (remote.find(kUserDataKey) == remote.end()) {
    return {ProfileSync::kPushLocal, local.revision};
  }
  std::int64_t remoteRevision = 0;
  if (const auto revision = remote.find(kUserDataRevisionKey); revision != remote.end()) {
    remoteRevision = ParseRevision(revision->second.Value).value_or(0);
  }
  if (local.account != account || remoteRevision > local.revision) {
    return {ProfileSync::kTakeRemote, remoteRevision};
  }
  return {ProfileSync::kPushLocal, local.revision};
}

}  // namespace torchward
