/*
 * Keeps secrets in a map in memory, so Set always returns true and Remove returns false only for
 * an unknown key.
 */
#include "engine/memory_credential_store.h"

namespace torchward::engine {

std::optional<std::string> MemoryCredentialStore::Get(std::string_view key) {
  const auto found = secrets_.find(key);
  if (found == secrets_.end()) {
    return std::nullopt;
  }
  return found->second;
}

bool MemoryCredentialStore::Set(std::string_view key, std::string_view secret) {
  // A key already present gets the new secret; a plain insert would keep the old one.
  secrets_.insert_or_assign(std::string(key), std::string(secret));
  return true;
}

bool MemoryCredentialStore::Remove(std::string_view key) {
  const auto found = secrets_.find(key);
  if (found == secrets_.end()) {
    return false;
  }
  secrets_.erase(found);
  return true;
}

}  // namespace torchward::engine
