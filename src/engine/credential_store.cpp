/*
 * Picks where secrets are kept by trying the choices in turn and returning the first that fits.
 * Callers get it as the base interface, whichever it is.
 */
#include "engine/credential_store.h"

#include "engine/file_credential_store.h"
#include "engine/log.h"
#include "engine/memory_credential_store.h"
#include "engine/memory_folder.h"
#include "engine/secret_service_credential_store.h"

namespace torchward::engine {

std::unique_ptr<CredentialStore> MakeCredentialStore(const std::filesystem::path& dataDirectory) {
  // A game that writes no file leaves the desktop's keyring alone too.
  if (MemoryFolder::Holding(dataDirectory) != nullptr) {
    return std::make_unique<MemoryCredentialStore>();
  }
  // A null pointer here means no keyring could be used; that is no failure, and control falls
  // through to the file.
  if (std::unique_ptr<CredentialStore> keyring = SecretServiceCredentialStore::TryConnect()) {
    return keyring;
  }
  const std::filesystem::path file = dataDirectory / "credentials.json";
  Log::Warning("The desktop offers no keyring (Secret Service); keeping credentials in " +
               file.string() + ", readable only by you");
  return std::make_unique<FileCredentialStore>(file);
}

}  // namespace torchward::engine
