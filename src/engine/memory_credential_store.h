#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/credential_store.h"

namespace torchward::engine {

// A credential store that forgets everything when it dies: for tests, and for runs that
// must leave nothing on the machine.
class MemoryCredentialStore final : public CredentialStore {
 public:
  std::optional<std::string> Get(std::string_view key) override;
  bool Set(std::string_view key, std::string_view secret) override;
  bool Remove(std::string_view key) override;

 private:
  std::map<std::string, std::string, std::less<>> secrets_;
};

}  // namespace torchward::engine
