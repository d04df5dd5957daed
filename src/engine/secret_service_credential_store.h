#pragma once

#include <memory>

#include "engine/credential_store.h"

namespace torchward::engine {

// Keeps secrets in the desktop's keyring through the Secret Service D-Bus interface
// (libsecret), as items of the schema "org.torchward.Credentials" told apart by the
// attribute "key". The calls block while the keyring answers (it may ask the player to
// unlock it), so use it from the main thread at moments the player expects a pause.
class SecretServiceCredentialStore final : public CredentialStore {
 public:
  // A store connected to the Secret Service, or null when none answers. Quick either way: it
  // never starts a session bus of its own and gives up after a few seconds.
  static std::unique_ptr<SecretServiceCredentialStore> TryConnect();

  ~SecretServiceCredentialStore() override;
  SecretServiceCredentialStore(const SecretServiceCredentialStore&) = delete;
  SecretServiceCredentialStore& operator=(const SecretServiceCredentialStore&) = delete;

  std::optional<std::string> Get(std::string_view key) override;
  bool Set(std::string_view key, std::string_view secret) override;
  bool Remove(std::string_view key) override;

 private:
  struct Connection;
  explicit SecretServiceCredentialStore(std::unique_ptr<Connection> connection);

  std::unique_ptr<Connection> connection_;
};

}  // namespace torchward::engine
