#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace torchward::engine {

// Where the game keeps secrets such as the account password: never in the profile, the prefs
// or the logs. The desktop's keyring when there is one, else a file only the player can read;
// tests use the in-memory store. Implementations never write a secret to the log.
class CredentialStore {
 public:
  virtual ~CredentialStore() = default;

  // The secret stored under `key`, or nullopt when there is none (or the store cannot be read).
  virtual std::optional<std::string> Get(std::string_view key) = 0;
  // Stores `secret` under `key`, replacing any earlier one. False when it could not be stored.
  virtual bool Set(std::string_view key, std::string_view secret) = 0;
  // Forgets the secret under `key`. True when there was one and it is gone.
  virtual bool Remove(std::string_view key) = 0;
};

// The desktop's Secret Service when one answers, else the file
// "<dataDirectory>/credentials.json" and one warning in the log saying so; a memory store when
// the data directory is an open MemoryFolder.
std::unique_ptr<CredentialStore> MakeCredentialStore(const std::filesystem::path& dataDirectory);

}  // namespace torchward::engine
