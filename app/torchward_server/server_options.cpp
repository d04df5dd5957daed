/*
 * Reads the server's arguments into a ServerOptions. Name and value pairs are first gathered in a
 * map, then the required and mutually exclusive ones are checked and copied out. Whatever is wrong
 * is thrown as std::invalid_argument, which the server's main answers with the usage text and exit
 * code 2.
 */
#include "torchward_server/server_options.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <stdexcept>

namespace torchward {

namespace {

// "HOST:PORT" or "[IPv6]:PORT".
void ReadListen(const std::string& text, ServerOptions& options) {
  // The last colon parts host from port, so [::1]:8080 gives [::1] and 8080; the brackets come off
  // below.
  const std::size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) {
    throw std::invalid_argument("--listen takes HOST:PORT, not " + text);
  }
  std::string host = text.substr(0, colon);
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
    host = host.substr(1, host.size() - 2);
  }
  const std::string port = text.substr(colon + 1);
  int value = -1;
  // from_chars stops at the first character that is not a digit, so end must reach the end of the
  // text: 80x is refused. 70000 parses but fails the range check.
  const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
  if (host.empty() || port.empty() || error != std::errc() || end != port.data() + port.size() ||
      value < 0 || value > 65535) {
    throw std::invalid_argument("--listen takes HOST:PORT with a port from 0 to 65535, not " +
                                text);
  }
  options.Host = host;
  options.Port = value;
}

}  // namespace

ServerOptions ParseServerOptions(const std::vector<std::string>& arguments) {
  ServerOptions options;
  std::map<std::string, std::string> given;
  // Steps by two, so --help counts only where a name belongs; it returns at once, before the
  // required options are checked.
  for (std::size_t i = 0; i < arguments.size(); i += 2) {
    const std::string& name = arguments[i];
    if (name == "--help" || name == "-h") {
      options.Help = true;
      return options;
    }
    static const char* const kNames[] = {"--listen",   "--title-id", "--db",    "--postgres",
                                         "--tls-cert", "--tls-key",  "--config"};
    if (std::find(std::begin(kNames), std::end(kNames), name) == std::end(kNames)) {
      throw std::invalid_argument("unknown argument " + name);
    }
    if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
      throw std::invalid_argument(name + " needs a value");
    }
    if (!given.emplace(name, arguments[i + 1]).second) {
      throw std::invalid_argument(name + " is given twice");
    }
  }
  if (!given.contains("--listen")) {
    throw std::invalid_argument("--listen is required");
  }
  ReadListen(given["--listen"], options);
  if (!given.contains("--title-id")) {
    throw std::invalid_argument("--title-id is required");
  }
  options.TitleId = given["--title-id"];
  // Equal means that both or neither were given.
  if (given.contains("--db") == given.contains("--postgres")) {
    throw std::invalid_argument("exactly one of --db and --postgres is required");
  }
  // An empty string stands for not given, which is unambiguous because empty values were refused
  // above.
  options.Database = given.contains("--db") ? given["--db"] : "";
  options.PostgresUri = given.contains("--postgres") ? given["--postgres"] : "";
  if (given.contains("--tls-cert") != given.contains("--tls-key")) {
    throw std::invalid_argument("--tls-cert and --tls-key go together");
  }
  options.TlsCertificate = given.contains("--tls-cert") ? given["--tls-cert"] : "";
  options.TlsKey = given.contains("--tls-key") ? given["--tls-key"] : "";
  if (given.contains("--config")) {
    options.ConfigFile = given["--config"];
  }
  return options;
}

}  // namespace torchward
