#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "engine/credential_store.h"

namespace torchward::engine {

// The credential store of a desktop without a keyring: a JSON object of key -> secret in a
// file only its owner may read (mode 0600). The mode is set when the file is created and put
// right again when a loaded file turns out readable by others. Every change is written at once,
// atomically. A damaged file is kept aside as "<file>.damaged" and the store starts empty.
class FileCredentialStore final : public CredentialStore {
 public:
  explicit FileCredentialStore(std::filesystem::path file);

  std::optional<std::string> Get(std::string_view key) override;
  bool Set(std::string_view key, std::string_view secret) override;
  bool Remove(std::string_view key) override;

  const std::filesystem::path& File() const { return file_; }

 private:
  using Secrets = std::map<std::string, std::string, std::less<>>;

  void Load();
  void RestrictPermissions();
  // Writes `secrets` to the file; on success they become the store's content.
  bool Save(Secrets secrets);

  std::filesystem::path file_;
  Secrets secrets_;
};

}  // namespace torchward::engine
