#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace torchward {

// The folder the backend leaves its mail in, one file per message, for whatever sends mail
// on the host to pick up. Each file appears whole (an atomic write) or not at all.
class BackendOutbox {
 public:
  explicit BackendOutbox(std::filesystem::path folder);

  // Writes a recovery mail to `email` carrying `token`; returns the file written. Throws
  // std::system_error when the file cannot be written. Precondition: `email` holds no line
  // breaks (a validated address).
  std::filesystem::path WriteRecoveryMail(const std::string& email, const std::string& username,
                                          const std::string& token,
                                          std::chrono::sys_seconds now) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace torchward
