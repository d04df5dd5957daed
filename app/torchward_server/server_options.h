/*
 * Holds torchward-server's settings as plain data, declares the parser that fills them from the
 * arguments, and keeps the usage text that documents the options.
 */
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace torchward {

// torchward-server's command line.
struct ServerOptions {
  // Host and Port are the two halves of the single --listen HOST:PORT option.
  std::string Host;
  int Port = 0;  // 0: any free port
  std::string TitleId;
  std::filesystem::path Database;  // --db
  std::string PostgresUri;         // --postgres
  // The usage text pairs the certificate with its key: --tls-cert and --tls-key are given together
  // or not at all.
  std::filesystem::path TlsCertificate;
  std::filesystem::path TlsKey;
  // Optional because --config may be left out, in which case the title's settings are the
  // defaults.
  std::optional<std::filesystem::path> ConfigFile;
  bool Help = false;
};

// Being inline, this can sit in a header that several sources include and still be one definition.
inline constexpr const char* kServerUsage =
    "usage: torchward-server --listen HOST:PORT --title-id ID (--db FILE | --postgres URI)\n"
    "                        [--tls-cert FILE --tls-key FILE] [--config FILE]\n"
    "  --listen HOST:PORT  where to listen; port 0 takes a free one\n"
    "  --title-id ID       the title's id, as the clients send it\n"
    "  --db FILE           keep everything in this SQLite file (made when missing)\n"
    "  --postgres URI      keep everything in this PostgreSQL database\n"
    "  --tls-cert FILE     serve HTTPS with this PEM certificate chain ...\n"
    "  --tls-key FILE      ... and this PEM private key\n"
    "  --config FILE       the title's settings (JSON); defaults when left out\n";

// Reads argv (without the program's name). Throws std::invalid_argument saying what is wrong.
ServerOptions ParseServerOptions(const std::vector<std::string>& arguments);

}  // namespace torchward
