/*
 * Reads and writes a player's key-value data, with a permission on each key. Read filters the
 * stored entries by requested key and by who is asking. Write checks the whole request before its
 * first change to the store, then applies values, then removals, and finally raises the player's
 * data version.
 */
#include "backend/backend_user_data.h"

#include <algorithm>
#include <utility>

#include "backend/backend_errors.h"

namespace torchward {

namespace {

using namespace backend_error;

constexpr std::size_t kMaxUserDataKeys = 10;
constexpr std::size_t kMaxUserDataBytes = 300000;

[[noreturn]] void Refuse(int code, std::string message) {
  throw BackendRefusal(MakeBackendError(code, std::move(message)));
}

}  // namespace

BackendUserData::BackendUserData(BackendStore& store, const engine::Clock& clock)
    : store_(store), clock_(clock) {}

GetUserDataResult BackendUserData::Read(const std::string& reader, const BackendPlayer& owner,
                                        const std::vector<std::string>& keys) {
  GetUserDataResult result;
  result.DataVersion = owner.DataVersion;
  for (auto& [key, datum] : store_.UserData(owner.PlayFabId)) {
    // An empty list of keys asks for everything; a requested key that is not stored is simply left
    // out of the result.
    const bool asked = keys.empty() || std::find(keys.begin(), keys.end(), key) != keys.end();
    // Another player sees only what its owner made public.
    if (asked && (reader == owner.PlayFabId || datum.Permission == "Public")) {
      result.Data[key] = {datum.Value, datum.LastUpdated, datum.Permission};
    }
  }
  return result;
}

UpdateUserDataResult BackendUserData::Write(const std::string& owner,
                                            const UpdateUserDataRequest& request) {
  if (request.Data.empty() && request.KeysToRemove.empty()) {
    Refuse(kInvalidParams, "Data or KeysToRemove is required");
  }
  if (request.Data.size() + request.KeysToRemove.size() > kMaxUserDataKeys) {
    Refuse(kTooManyKeys, "At most 10 keys can be written at once");
  }
  // An omitted permission means Private for every key in the request, so rewriting a public key
  // without naming one passes it on as Private.
  const std::string permission = request.Permission.empty() ? "Private" : request.Permission;
  if (permission != "Private" && permission != "Public") {
    Refuse(kInvalidParams, "Permission is Private or Public");
  }
  std::size_t bytes = 0;
  for (const auto& [key, value] : request.Data) {
    if (key.empty()) {
      Refuse(kInvalidParams, "A key is empty");
    }
    // Key names count towards the limit as well as values, and a key without a value counts its
    // name alone. Only this request is measured, not what the player already has stored.
    bytes += key.size() + (value ? value->size() : 0);
  }
  if (bytes > kMaxUserDataBytes) {
    Refuse(kDataLengthExceeded, "The data is too long");
  }
  for (const auto& [key, value] : request.Data) {
    if (value) {
      store_.SetUserDatum(owner, key, {*value, permission, clock_.Now()});
    } else {
      store_.RemoveUserDatum(owner, key);
    }
  }
  // Removals come last, so a key named in both Data and KeysToRemove ends up removed.
  for (const std::string& key : request.KeysToRemove) {
    store_.RemoveUserDatum(owner, key);
  }
  // The owner must exist, as the lookup is dereferenced unchecked. The version rises once per
  // request, however many keys it touched.
  const std::uint32_t version = store_.FindPlayer(owner)->DataVersion + 1;
  store_.SetDataVersion(owner, version);
  return UpdateUserDataResult{version};
}

}  // namespace torchward
