#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace torchward::engine {
class MainThreadQueue;
}

namespace torchward {

class ClientApi;
struct BackendSettings;

// The title id the game uses when the settings name none.
inline constexpr const char* kDefaultTitleId = "TORCHWARD";

// Which backend client the game talks to.
struct BackendChoice {
  enum class Kind { kEmbedded, kHttp, kOffline };

  Kind kind = Kind::kEmbedded;
  std::string titleId = kDefaultTitleId;
  // kHttp only: the server and the certificates to trust for it (empty: the system's).
  std::string url;
  std::string caFile;

  bool operator==(const BackendChoice&) const = default;
};

// No backendUrl: the backend inside the game, so a fresh machine plays signed in with no
// set-up. An http:// or https:// URL with a host: that server. Any other value is ignored
// with a warning in the log, and the game keeps its own backend. Settings that cannot say
// (`unknown`): no backend at all, so nothing signs in elsewhere. Main thread (it logs).
BackendChoice ChooseBackend(const BackendSettings& settings);

// The client of `choice`: a LocalClientApi keeping its files in `dataDirectory`, an
// HttpClientApi, or an OfflineClientApi. A relative CA file is taken from `dataDirectory`, beside
// the settings file. The queue must outlive the client.
std::unique_ptr<ClientApi> MakeClientApi(const BackendChoice& choice,
                                         engine::MainThreadQueue& queue,
                                         const std::filesystem::path& dataDirectory);

}  // namespace torchward
