#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "backend/backend_config.h"
#include "server/server_limits.h"

namespace torchward {

// A config file that cannot be used: the message names the member at fault.
class ServerConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What torchward-server runs with: the title (title data, currencies, statistics, ticket
// lifetime, outbox), the server's own limits, and the command recovery mails are piped to.
struct ServerConfig {
  BackendConfig Backend;
  ServerLimits Limits;
  // argv of the mail command, run without a shell; empty: mails stay in the outbox only.
  std::vector<std::string> MailCommand;
  // How many PostgreSQL connections serve requests at once (never more than Limits.Threads);
  // SQLite always has one, its only writer.
  int PostgresConnections = 8;
};

// The title as the game ships it, with recovery mails in "outbox" under `dataFolder`.
ServerConfig DefaultServerConfig(std::string titleId, const std::filesystem::path& dataFolder);

// Reads a config file's JSON over `defaults`: each member given replaces that part of the
// defaults whole; members left out keep them. A relative Outbox is taken from `baseFolder`
// (the config file's folder). Throws ServerConfigError for malformed JSON, an unknown member,
// a wrong type or a value out of range.
ServerConfig ReadServerConfig(std::string_view text, const std::filesystem::path& baseFolder,
                              ServerConfig defaults);

// The same from a file; its name goes in front of any error.
ServerConfig LoadServerConfig(const std::filesystem::path& file, ServerConfig defaults);

}  // namespace torchward
